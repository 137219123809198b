// Typing into the page as a person does, while writing down the same edits
// as steps for WindowResultTexts, so that the window goes through the very
// texts the page went through, keystroke by keystroke.
'use strict';

const { execFileSync } = require('child_process');

class PageTyping {
  constructor(page) {
    this.page = page;
    this.steps = [];
  }

  // Replaces the box's whole text. 'type' presses one key per character,
  // so every prefix of the text is calculated in turn; 'paste' puts the
  // whole text in at once, as pasting does (for texts a keyboard cannot
  // type: tabs, a megabyte).
  async enter(box, text, how = 'type') {
    const page = this.page;
    await page.click(`#${box}`);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    const before = await page.$eval(`#${box}`, (input) => input.value);
    if (text === '') {
      if (before !== '') {
        await page.keyboard.press('Backspace');
        this.steps.push(`text ${box} `);
      }
      return;
    }
    if (how === 'paste') {
      await page.keyboard.sendCharacter(text);
      this.steps.push(`text ${box} ${Buffer.from(text, 'utf8').toString('hex')}`);
      return;
    }
    let typed = '';
    for (const character of text) {
      await page.keyboard.type(character);
      typed += character;
      this.steps.push(`text ${box} ${Buffer.from(typed, 'utf8').toString('hex')}`);
    }
  }

  // Moves a list's selection to row with the arrow keys, one row a press.
  async pick(list, row) {
    const page = this.page;
    await page.focus(`#${list}`);
    let current = await page.$eval(`#${list}`, (select) => select.selectedIndex);
    while (current !== row) {
      const key = current < row ? 'ArrowDown' : 'ArrowUp';
      await page.keyboard.press(key);
      current += current < row ? 1 : -1;
      this.steps.push(`list ${list} ${current}`);
    }
  }

  check(label) {
    this.steps.push(`check ${label}`);
  }

  // What the page shows: the same record WindowResultTexts prints.
  async state(label) {
    const shown = await this.page.evaluate((name) => {
      const byId = (id) => document.getElementById(id);
      const boxes = {};
      for (const id of ['AxialStressEditBox', 'ShearStressEditBox', 'P1StressEditBox', 'P2StressEditBox',
        'VMStressEditBox', 'RFyEditBox', 'RFuEditBox', 'BoltXSectEditBox', 'ProofStressEditBox',
        'UltimateStressEditBox']) {
        boxes[id] = byId(id).value;
      }
      const red = {};
      for (const id of ['RFyEditBox', 'RFuEditBox']) {
        red[id] = getComputedStyle(byId(id)).backgroundColor === 'rgb(255, 0, 0)';
      }
      const selected = {
        BoltSizeComboBox: byId('BoltSizeComboBox').selectedIndex,
        BoltMaterialComboBox: byId('BoltMaterialComboBox').selectedIndex,
      };
      const message = byId('ErrorBox').hidden ? '' : byId('ErrorText').textContent;
      return { label: name, boxes, red, selected, message };
    }, label);
    shown.descriptions = {};
    for (const id of ['RFyEditBox', 'RFuEditBox']) {
      shown.descriptions[id] = (await accessibleNode(this.page, id)).description || '';
    }
    return shown;
  }
}

// The lists' rows and selection and every box's name, description and text,
// as WindowResultTexts prints them for "controls".
async function pageControls(page) {
  const lists = {};
  for (const id of ['BoltSizeComboBox', 'BoltMaterialComboBox']) {
    const node = await accessibleNode(page, id);
    const list = await page.$eval(`#${id}`, (select) => ({
      rows: [...select.options].map((option) => option.textContent),
      selected: select.selectedIndex,
    }));
    lists[id] = { name: node.name, ...list };
  }
  const boxes = {};
  for (const id of ['AxialLoadEditBox', 'ShearLoadEditBox', 'AccelerationFactorEditBox', 'ProofFactorEditBox',
    'UltimateFactorEditBox', 'AxialStressEditBox', 'ShearStressEditBox', 'P1StressEditBox', 'P2StressEditBox',
    'VMStressEditBox', 'RFyEditBox', 'RFuEditBox', 'BoltXSectEditBox', 'ProofStressEditBox',
    'UltimateStressEditBox']) {
    const node = await accessibleNode(page, id);
    const text = await page.$eval(`#${id}`, (input) => input.value);
    boxes[id] = { name: node.name, description: node.description || '', text };
  }
  return { lists, boxes };
}

// The node a screen reader gets for the element with this id.
async function accessibleNode(page, id) {
  const element = await page.$(`#${id}`);
  const node = await page.accessibility.snapshot({ root: element, interestingOnly: false });
  await element.dispose();
  return node || {};
}

// Runs the window through steps; its printed lines, parsed.
function windowRun(steps, { locale = 'en_US', data = process.env.KARNWELL_DATA } = {}) {
  const program = process.env.KARNWELL_WINDOW_TEXTS;
  if (!program || !data) throw new Error('KARNWELL_WINDOW_TEXTS and KARNWELL_DATA must be set');
  const output = execFileSync(program, [data, locale], {
    input: steps.join('\n') + '\n',
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
    maxBuffer: 1 << 28,
  });
  return output.toString('utf8').split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));
}

module.exports = { PageTyping, accessibleNode, pageControls, windowRun };
