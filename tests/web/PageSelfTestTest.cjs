// "Run the self-test" shows, and saves, byte for byte what karnwell-batch
// --self-test prints when it lies in the page's folder beside the same data
// files: the shipped ones, and a user's edited BoltData.csv once the page
// has opened it, with the data files then named by where the page read
// them. The form goes on reading typed numbers with the user's decimal
// comma afterwards, as the window does.
'use strict';

const assert = require('assert');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launchBrowser } = require('./Browser.cjs');
const { PageTyping, windowRun } = require('./PageTyping.cjs');

const kEditedSizes = '# edited\nM12,90\nM10,58.0\n';

function nativeSelfTest(folder) {
  const result = spawnSync(path.join(folder, 'karnwell-batch'), ['--self-test']);
  assert.strictEqual(result.status, 0, 'the native self-test passes');
  return result.stdout;
}

async function openFrom(browser, folder, downloads) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') problems.push(message.text());
  });
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  // A German user: the browser formats numbers with a decimal comma.
  await session.send('Emulation.setLocaleOverride', { locale: 'de-DE' });
  await page.goto(`file://${path.join(folder, 'karnwell.html')}`);
  await page.waitForFunction(() => document.getElementById('VMStressEditBox').value !== '', { timeout: 20000 });
  return { page, problems };
}

// Runs the page's self-test; its text as shown and as saved.
async function pageSelfTest(page, downloads) {
  const saved = path.join(downloads, 'karnwell-self-test.txt');
  fs.rmSync(saved, { force: true });
  await page.click('#SelfTestButton');
  const shown = await page.$eval('#SelfTestText', (text) => text.textContent);
  const verdict = await page.$eval('#SelfTestVerdict', (text) => text.textContent);
  await page.click('#SaveSelfTestButton');
  for (let wait = 0; wait < 100 && !fs.existsSync(saved); ++wait) await new Promise((r) => setTimeout(r, 100));
  return { shown, verdict, saved: fs.readFileSync(saved) };
}

// A folder whose name is not UTF-8 (a Latin-1 "\xfc", which the address
// spells %FC): the self-test runs, and names the folder as the address
// spells it.
async function checkLatin1Folder(browser, scratch) {
  const folder = Buffer.concat([Buffer.from(`${scratch}/`), Buffer.from('Pr\xfcfung', 'latin1')]);
  fs.mkdirSync(folder);
  fs.copyFileSync(process.env.KARNWELL_PAGE, Buffer.concat([folder, Buffer.from('/karnwell.html')]));
  const page = await browser.newPage();
  await page.goto(`file://${scratch}/Pr%FCfung/karnwell.html`);
  await page.waitForFunction(() => document.getElementById('VMStressEditBox').value !== '', { timeout: 20000 });
  await page.click('#SelfTestButton');
  const shown = await page.$eval('#SelfTestText', (text) => text.textContent);
  const verdict = await page.$eval('#SelfTestVerdict', (text) => text.textContent);
  assert.strictEqual(verdict, 'Self-test PASSED: all 30 reference cases give their expected values.');
  assert.ok(shown.includes(`\nData files beside the program, in ${scratch}/Pr%FCfung\n`), shown);
  await page.close();
}

async function main() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'karnwell-self-test-'));
  // A folder name with a space and a non-ASCII letter, as an address escapes them.
  const folder = path.join(scratch, 'Prüfung 2027');
  const downloads = path.join(scratch, 'downloads');
  fs.mkdirSync(folder);
  fs.copyFileSync(process.env.KARNWELL_PAGE, path.join(folder, 'karnwell.html'));
  fs.copyFileSync(process.env.KARNWELL_BATCH, path.join(folder, 'karnwell-batch'));
  fs.chmodSync(path.join(folder, 'karnwell-batch'), 0o755);
  for (const name of ['BoltData.csv', 'BoltMaterial.csv']) {
    fs.copyFileSync(path.join(process.env.KARNWELL_DATA, name), path.join(folder, name));
  }
  const browser = await launchBrowser();
  try {
    const { page, problems } = await openFrom(browser, folder, downloads);
    const shipped = nativeSelfTest(folder);
    const first = await pageSelfTest(page, downloads);
    assert.strictEqual(first.shown, shipped.toString('utf8'), 'the text shown, on the shipped data files');
    assert.ok(first.saved.equals(shipped), 'the text saved, byte for byte');
    assert.strictEqual(first.verdict, 'Self-test PASSED: all 30 reference cases give their expected values.');

    // The form reads "2,5" with the German decimal comma, as the window does.
    const typing = new PageTyping(page);
    await typing.enter('AccelerationFactorEditBox', '2,5');
    typing.check('after the self-test');
    const [window] = windowRun(typing.steps, { locale: 'de_DE' });
    assert.deepStrictEqual(await typing.state('after the self-test'), window, 'the decimal comma after the self-test');

    // An edited BoltData.csv, opened in the page and lying beside the tool.
    const edited = path.join(scratch, 'BoltData.csv');
    fs.writeFileSync(edited, kEditedSizes);
    fs.copyFileSync(edited, path.join(folder, 'BoltData.csv'));
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#OpenDataButton')]);
    await chooser.accept([edited]);
    await page.waitForFunction(() => document.getElementById('DataInUse').textContent.includes('SHA-256'));
    // The page read it from elsewhere than its folder, and says so.
    const native = nativeSelfTest(folder).toString('utf8');
    assert.match(native, /BoltData\.csv: EDITED/);
    const beside = `\nData files beside the program, in ${folder}\n`
      + '(the window and karnwell-batch read these; the self-test does not):\n';
    assert.ok(native.includes(beside), native);
    const expected = native.replace(beside, '\nData files the page uses, by where it read them:\n'
      + '  BoltData.csv: the user\'s file BoltData.csv, opened in the page\n'
      + '  BoltMaterial.csv: carried in the page\n'
      + '(the page\'s form and load sets read these; the self-test does not):\n');
    const second = await pageSelfTest(page, downloads);
    assert.strictEqual(second.shown, expected, 'the text shown, on an edited BoltData.csv');
    assert.ok(second.saved.equals(Buffer.from(expected)), 'the text saved, on an edited BoltData.csv');
    assert.deepStrictEqual(problems, []);
    await page.close();
    await checkLatin1Folder(browser, scratch);
  } finally {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  console.log('the page\'s self-test is karnwell-batch --self-test, byte for byte');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
