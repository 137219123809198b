// The page for a person who does not use a mouse, who zooms, who reads on a
// phone or who listens: every list and box is named and described to a
// screen reader as the window names it, holds the window's start text and
// rows, is reached with Tab alone, and fits a 320 to 1280 pixel wide
// viewport without sideways scrolling. Screenshots of a phone's and a
// desktop's view are left in KARNWELL_SCREENSHOTS.
'use strict';

const assert = require('assert');
const path = require('path');
const { launchBrowser, openPage } = require('./Browser.cjs');
const { pageControls, windowRun } = require('./PageTyping.cjs');

const kInputs = ['AxialLoadEditBox', 'ShearLoadEditBox', 'AccelerationFactorEditBox', 'ProofFactorEditBox',
  'UltimateFactorEditBox'];
const kResults = ['AxialStressEditBox', 'ShearStressEditBox', 'P1StressEditBox', 'P2StressEditBox',
  'VMStressEditBox', 'RFyEditBox', 'RFuEditBox', 'BoltXSectEditBox', 'ProofStressEditBox', 'UltimateStressEditBox'];
const kLists = ['BoltSizeComboBox', 'BoltMaterialComboBox'];
// Check the load set stays out of reach until a cases file is chosen.
const kLoadSetControls = ['OpenCasesButton', 'MethodChoice', 'ReportTitleEditBox', 'SheetEditBox',
  'DecimalCommaCheckBox', 'LenientCheckBox'];

// What the window tells a screen reader, with its lists' rows and its
// boxes' start texts (its results after the first calculation), against the
// same of the page.
async function checkNamesAndStartTexts(page) {
  const [window] = windowRun(['controls']);
  assert.deepStrictEqual(await pageControls(page), window);
}

// Tab alone, from the top of the page, reaches every list and box and
// comes round again.
async function checkTabReachesEveryControl(page, more = []) {
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  const reached = [];
  for (let press = 0; press < 40; ++press) {
    await page.keyboard.press('Tab');
    const id = await page.evaluate(() => document.activeElement.id);
    // Past the last control the focus leaves the page for a press.
    if (id === '') continue;
    if (reached.includes(id)) break;
    reached.push(id);
  }
  assert.deepStrictEqual([...reached].sort(), [...kLists, ...kInputs, ...kResults, 'HelpButton', 'CopyButton', 'OpenDataButton', ...kLoadSetControls,
    'SelfTestButton', ...more].sort(),
    'Tab reaches every control');
}

// Nothing wider than the viewport and no control cut off at its side.
async function checkFits(page, width) {
  await page.setViewport({ width, height: 800 });
  const overflow = await page.evaluate(() => {
    const wide = document.documentElement.scrollWidth;
    const cut = [...document.querySelectorAll('input, select, textarea, label, h2')]
      .filter((element) => {
        const box = element.getBoundingClientRect();
        return box.left < 0 || box.right > document.documentElement.clientWidth + 0.5;
      })
      .map((element) => element.id || element.textContent);
    return { wide, cut };
  });
  assert.deepStrictEqual(overflow, { wide: width, cut: [] }, `fits ${width} pixels`);
}

async function main() {
  const browser = await launchBrowser();
  try {
    const { page, problems } = await openPage(browser);
    await checkNamesAndStartTexts(page);
    await checkTabReachesEveryControl(page);
    // A phone; 200 % zoom of a 1280 and of a 720 pixel wide window.
    for (const width of [1280, 640, 360, 320]) await checkFits(page, width);
    // With NASA-STD-5020B chosen, the box of values for the whole run is
    // named, reached with Tab right after the method, and fits too.
    await page.select('#MethodChoice', 'nasa-std-5020b');
    const values = await page.accessibility.snapshot({ root: await page.$('#RunValuesBox'), interestingOnly: false });
    assert.strictEqual(values.name, 'Values for the whole run, one NAME=TEXT a line, as --value takes them');
    await checkTabReachesEveryControl(page, ['RunValuesBox']);
    await page.focus('#MethodChoice');
    await page.keyboard.press('Tab');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'RunValuesBox');
    for (const width of [1280, 320]) await checkFits(page, width);
    await page.select('#MethodChoice', 'von-mises');
    const shots = process.env.KARNWELL_SCREENSHOTS;
    if (shots) {
      await page.setViewport({ width: 360, height: 740 });
      await page.screenshot({ path: path.join(shots, 'karnwell-page-360.png'), fullPage: true });
      await page.setViewport({ width: 1280, height: 800 });
      await page.screenshot({ path: path.join(shots, 'karnwell-page-desktop.png'), fullPage: true });
    }
    assert.deepStrictEqual(problems, [], 'the page reported no error or warning');
  } finally {
    await browser.close();
  }
  console.log('named, described and reachable as in the window; fits 320 to 1280 pixels');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
