// Types a table of inputs into karnwell.html in headless chromium, as a
// person types them, and compares every result text, the red of both
// reserve factors with what a screen reader is told of it, the lists'
// selection and the error message with what the window shows after the
// same keystrokes.
'use strict';

const assert = require('assert');
const { launchBrowser, openPage } = require('./Browser.cjs');
const { PageTyping, windowRun } = require('./PageTyping.cjs');

const kMegabyte = 1 << 20;
const repeat = (piece, before = '', after = '') => before + piece.repeat(Math.ceil(kMegabyte / piece.length)) + after;

// Each case changes some inputs and keeps the rest from the case before.
// [box, text] is typed key by key; [box, text, 'paste'] is pasted.
const kCases = [
  { label: 'as opened' },
  { label: 'loads typed', edits: [['AxialLoadEditBox', '5000'], ['ShearLoadEditBox', '2000']] },
  { label: 'first size, second material', lists: [['BoltSizeComboBox', 0], ['BoltMaterialComboBox', 1]] },
  { label: 'last rows', lists: [['BoltSizeComboBox', 'last'], ['BoltMaterialComboBox', 'last']] },
  { label: 'back to M10 and the first material', lists: [['BoltSizeComboBox', 4], ['BoltMaterialComboBox', 0]] },
  { label: 'negative loads', edits: [['AxialLoadEditBox', '-5000'], ['ShearLoadEditBox', '-2000']] },
  { label: 'shear 0', edits: [['ShearLoadEditBox', '0']] },
  { label: 'both loads empty', edits: [['AxialLoadEditBox', ''], ['ShearLoadEditBox', '']] },
  { label: 'RF proof exactly 1', edits: [['AxialLoadEditBox', '13920'], ['AccelerationFactorEditBox', '1'],
    ['ProofFactorEditBox', '1']] },
  { label: 'RF proof just below 1', edits: [['AxialLoadEditBox', '13921']] },
  { label: 'acceleration 0', edits: [['AccelerationFactorEditBox', '0']] },
  { label: 'negative acceleration', edits: [['AccelerationFactorEditBox', '-1.5']] },
  { label: 'proof factor 0', edits: [['AccelerationFactorEditBox', '1.5'], ['ProofFactorEditBox', '0']] },
  { label: 'abc as acceleration', edits: [['ProofFactorEditBox', '2'], ['AccelerationFactorEditBox', 'abc']] },
  { label: 'factors empty', edits: [['AccelerationFactorEditBox', ''], ['ProofFactorEditBox', ''],
    ['UltimateFactorEditBox', '']] },
  { label: 'factors back', edits: [['AccelerationFactorEditBox', '1.5'], ['ProofFactorEditBox', '2'],
    ['UltimateFactorEditBox', '3']] },
  // The lenient reading of typed text.
  { label: '12 kN', edits: [['AxialLoadEditBox', '12 kN']] },
  { label: 'spaces around', edits: [['AxialLoadEditBox', '  7 ']] },
  { label: 'plus sign', edits: [['AxialLoadEditBox', '+5']] },
  { label: 'decimal comma', edits: [['AxialLoadEditBox', '1,5']] },
  { label: 'thousands comma', edits: [['AxialLoadEditBox', '1,000.5']] },
  { label: 'currency', edits: [['AxialLoadEditBox', '$12.50']] },
  { label: 'tab then 7', edits: [['AxialLoadEditBox', '\t7', 'paste']] },
  { label: 'spaced exponent', edits: [['AxialLoadEditBox', '2 e 3']] },
  { label: '12 Newton', edits: [['AxialLoadEditBox', '12 Newton']] },
  { label: '3 meters', edits: [['AxialLoadEditBox', '3 meters']] },
  { label: 'lone point and minus point', edits: [['AxialLoadEditBox', '.'], ['ShearLoadEditBox', '-.']] },
  { label: 'empty exponent', edits: [['AxialLoadEditBox', '1e'], ['ShearLoadEditBox', '2E3']] },
  { label: 'not numbers', edits: [['AxialLoadEditBox', '--5'], ['ShearLoadEditBox', '1.2.3']] },
  { label: 'e5 and 5-', edits: [['AxialLoadEditBox', 'e5'], ['ShearLoadEditBox', '5-']] },
  { label: 'beyond the range', edits: [['AxialLoadEditBox', '1e400'], ['ShearLoadEditBox', '1e-400']] },
  { label: 'exponent of 500 and a digit left over', edits: [['AxialLoadEditBox', '1e-500'],
    ['ShearLoadEditBox', '1e-5000']] },
  { label: 'nan and inf', edits: [['AxialLoadEditBox', 'nan'], ['ShearLoadEditBox', '-infinity']] },
  { label: 'inf as a factor', edits: [['ProofFactorEditBox', 'inf'], ['UltimateFactorEditBox', 'Infinity']] },
  { label: 'smallest subnormal', edits: [['ProofFactorEditBox', '2'], ['UltimateFactorEditBox', '3'],
    ['AxialLoadEditBox', '4.9e-324'], ['ShearLoadEditBox', '1']] },
  { label: 'largest double: overflow', edits: [['AxialLoadEditBox', '1.7976931348623157e308']] },
  { label: 'after an overflow', edits: [['ShearLoadEditBox', '2']] },
  { label: 'squares overflow', edits: [['AxialLoadEditBox', '-1e300']] },
  { label: '1e160 overflows under the root', edits: [['AxialLoadEditBox', '1e160']] },
  { label: '1e150 still fits', edits: [['AxialLoadEditBox', '1e150']] },
  { label: 'smallest subnormal acceleration', edits: [['AxialLoadEditBox', '5000'],
    ['AccelerationFactorEditBox', '4.9e-324']] },
  { label: 'largest proof factor', edits: [['AccelerationFactorEditBox', '1.5'],
    ['ProofFactorEditBox', '1.7976931348623157e308']] },
  { label: 'largest negative acceleration', edits: [['ProofFactorEditBox', '2'],
    ['AccelerationFactorEditBox', '-1.7976931348623157e308', 'paste']] },
  { label: 'acceleration back', edits: [['AccelerationFactorEditBox', '1.5']] },
  // Text from beyond ASCII: no digits to the core but its own.
  { label: 'fullwidth digits', edits: [['AxialLoadEditBox', '５０００']] },
  { label: 'arabic digits', edits: [['AxialLoadEditBox', '١٢']] },
  { label: 'no-break spaces', edits: [['AxialLoadEditBox', '\u00a05\u00a0000']] },
  { label: 'umlaut and euro', edits: [['AxialLoadEditBox', 'Größe 12€']] },
  { label: 'emoji', edits: [['AxialLoadEditBox', '💥12']] },
  { label: 'zero-width space', edits: [['AxialLoadEditBox', '50\u200b00', 'paste']] },
  // Pasted megabytes.
  { label: 'megabyte of digits', edits: [['AxialLoadEditBox', repeat('1234567890'), 'paste']] },
  { label: 'megabyte of letters', edits: [['AxialLoadEditBox', repeat('abcdfghijklmnopqrstuvwxyz'), 'paste']] },
  { label: 'megabyte of prose', edits: [['ShearLoadEditBox', repeat('The bolt carries 12 kN at 1.5 g. '), 'paste']] },
  { label: 'megabyte number with a long fraction', edits: [['AxialLoadEditBox',
    '5000.' + '0'.repeat(kMegabyte - 5), 'paste'], ['ShearLoadEditBox', '2000']] },
  { label: 'megabyte of spaces then a number', edits: [['UltimateFactorEditBox', repeat(' ', '', '7'), 'paste']] },
];

async function main() {
  const browser = await launchBrowser();
  const mismatches = [];
  try {
    const { page, problems } = await openPage(browser);
    const typing = new PageTyping(page);
    const shown = [];
    for (const c of kCases) {
      for (const [list, row] of c.lists || []) {
        const last = await page.$eval(`#${list}`, (select) => select.options.length - 1);
        await typing.pick(list, row === 'last' ? last : row);
      }
      for (const [box, text, how] of c.edits || []) await typing.enter(box, text, how);
      typing.check(c.label);
      shown.push(await typing.state(c.label));
    }
    const window = windowRun(typing.steps);
    assert.strictEqual(window.length, shown.length, 'one window state per case');
    shown.forEach((pageState, i) => {
      try {
        assert.deepStrictEqual(pageState, window[i]);
      } catch (error) {
        mismatches.push(error.message);
      }
    });
    assert.deepStrictEqual(problems, [], 'the page reported no error or warning');
    console.log(`${shown.length} cases, ${typing.steps.length - shown.length} edits`);
  } finally {
    await browser.close();
  }
  if (mismatches.length > 0) {
    console.error(mismatches.join('\n\n'));
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
