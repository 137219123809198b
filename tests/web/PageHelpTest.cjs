// "Help" opens the manual the page carries, KarnwellHelp.pdf as the native
// build renders it, with no file beside the page and no request: in a new
// tab where the browser shows PDFs (each click opens it again), else saved
// as KarnwellHelp.pdf, the same bytes. The other text the page carries,
// its licence and notices under Licences, is web/PageNotices.txt exactly,
// every line, those with characters that markup escapes too.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launchBrowser, openPage, pageAddress } = require('./Browser.cjs');

const manual = () => fs.readFileSync(process.env.KARNWELL_MANUAL);

// Waits for the tab that a click on Help opens from page.
async function tabOpenedBy(browser, page, click) {
  const opened = browser.waitForTarget((target) => target.opener() === page.target() && target.type() === 'page',
    { timeout: 10000 });
  await click();
  const target = await opened;
  const tab = await target.page();
  await tab.waitForFunction(() => document.readyState === 'complete');
  return { address: target.url(), type: await tab.evaluate(() => document.contentType), tab };
}

async function checkTabs(browser) {
  const { page, problems } = await openPage(browser);
  const first = await tabOpenedBy(browser, page, () => page.click('#HelpButton'));
  assert.match(first.address, /^blob:/, 'the manual comes from the page itself');
  assert.strictEqual(first.type, 'application/pdf');
  await first.tab.screenshot({ path: path.join(process.env.KARNWELL_SCREENSHOTS || os.tmpdir(), 'karnwell-help.png') });
  // From the keyboard, a second time: another tab of the same manual.
  await page.bringToFront();
  await page.focus('#HelpButton');
  const second = await tabOpenedBy(browser, page, () => page.keyboard.press('Enter'));
  assert.deepStrictEqual([second.address, second.type], [first.address, 'application/pdf'], 'the second click');
  assert.strictEqual(await page.$eval('#HelpNote', (note) => note.textContent), '');
  assert.deepStrictEqual(problems, []);
  await page.close();
}

// A browser that shows no PDF itself gets the file.
async function checkSaved(browser, downloads) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(Navigator.prototype, 'pdfViewerEnabled', { get: () => false });
  });
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.goto(pageAddress());
  await page.waitForFunction(() => document.getElementById('VMStressEditBox').value !== '');
  await page.click('#HelpButton');
  const saved = path.join(downloads, 'KarnwellHelp.pdf');
  for (let wait = 0; wait < 100 && !fs.existsSync(saved); ++wait) await new Promise((r) => setTimeout(r, 100));
  assert.ok(fs.existsSync(saved), 'KarnwellHelp.pdf is saved');
  assert.ok(fs.readFileSync(saved).equals(manual()), 'the saved manual is the one the native build renders');
  assert.match(await page.$eval('#HelpNote', (note) => note.textContent), /saved as KarnwellHelp\.pdf/);
  await page.close();
}

// The Licences text as a reader sees (and copies) it.
async function checkNotices(browser) {
  const { page, problems } = await openPage(browser);
  const shown = await page.$eval('#NoticesText', (text) => text.textContent);
  const notices = fs.readFileSync(path.join(__dirname, '..', '..', 'web', 'PageNotices.txt'), 'utf8');
  assert.deepStrictEqual(shown.split('\n'), notices.split('\n'), 'the Licences text is web/PageNotices.txt');
  assert.deepStrictEqual(problems, []);
  await page.close();
}

async function main() {
  const browser = await launchBrowser();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'karnwell-downloads-'));
  try {
    await checkTabs(browser);
    await checkSaved(browser, downloads);
    await checkNotices(browser);
  } finally {
    await browser.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
  console.log('Help opens the manual carried in the page, or saves it where no PDF is shown; Licences shows the notices');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
