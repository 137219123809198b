// "Open data files…" reads a user's BoltData.csv and BoltMaterial.csv from
// their disk through the core's loader: the lists, the rows they open on,
// the results and the error the files lead to are the window's when it
// starts beside the same files, and the page names the files in use with
// their SHA-256.
'use strict';

const assert = require('assert');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launchBrowser, openPage } = require('./Browser.cjs');
const { PageTyping, pageControls, windowRun } = require('./PageTyping.cjs');

const kSixSizes = '# name,area\nM4,8.78\nM5,14.2\nM6,20.1\nM8,36.6\nM10,50\nM12,84.3\n';
const kTwoMaterials = '# name,proof,ultimate\nGrade 8.8,640,800\nGrade 4.6,240,400\n';
const latin1 = (text) => Buffer.from(text, 'latin1');

// The files a user opens; a file left out keeps the shipped one.
const kCases = [
  { label: 'six sizes, two materials', sizes: kSixSizes, materials: kTwoMaterials },
  { label: 'a NUL ends the text', sizes: latin1('\x01\x02\xff,\x80\x00M12,84.3\n'), materials: kTwoMaterials },
  { label: 'quotes, tabs, Latin-1 and UTF-8 names', sizes: latin1('"M10",58\nM\t12,84.3\nM16 \xe4,157\n'),
    materials: latin1('G\xc3\xbcte 8.8,640,800\n') },
  { label: 'only line breaks', sizes: '\r\n\r\n\n', materials: '\r' },
  { label: 'a byte-order mark before a comment', sizes: latin1('\xef\xbb\xbf# sizes\nM12,84.3\n'),
    materials: kTwoMaterials },
  { label: 'odd fields', sizes: ',,M12,84.3\nM12\n M12 , 84.3\nM12,84.3,5\nM12,0\n',
    materials: 'Grade 8.8,640\n,640,800\nGrade 8.8,640,800 N/mm2\nBrass\n' },
  { label: 'a NUL first: no size rows', sizes: latin1('\x00M12,84.3\n'), materials: kTwoMaterials },
  { label: 'comments only: no material rows', sizes: kSixSizes, materials: '# none\n' },
  { label: 'a zero area', sizes: 'M0,0\n', materials: kTwoMaterials },
  { label: 'materials only', materials: kTwoMaterials },
];

function writeFiles(directory, c) {
  const chosen = [];
  for (const [name, bytes] of [['BoltData.csv', c.sizes], ['BoltMaterial.csv', c.materials]]) {
    const file = path.join(directory, name);
    if (bytes === undefined) {
      fs.copyFileSync(path.join(process.env.KARNWELL_DATA, name), file);
    } else {
      fs.writeFileSync(file, bytes);
      chosen.push(file);
    }
  }
  return chosen;
}

const sha256 = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');

async function main() {
  const browser = await launchBrowser();
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'karnwell-data-'));
  const mismatches = [];
  try {
    for (const [i, c] of kCases.entries()) {
      const directory = path.join(scratch, String(i));
      fs.mkdirSync(directory);
      const chosen = writeFiles(directory, c);
      const { page, problems } = await openPage(browser);
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#OpenDataButton')]);
      await chooser.accept(chosen);
      await page.waitForFunction(() => document.getElementById('DataInUse').textContent.includes('SHA-256'));
      const typing = new PageTyping(page);
      const shown = [await pageControls(page), await typing.state('opened')];
      typing.check('opened');
      await typing.enter('AxialLoadEditBox', '5000');
      typing.check('5000 N');
      shown.push(await typing.state('5000 N'));
      const window = windowRun(['controls', ...typing.steps], { data: directory });
      try {
        assert.deepStrictEqual(shown, window);
        const inUse = await page.$eval('#DataInUse', (note) => note.textContent);
        for (const file of chosen) assert.ok(inUse.includes(`${path.basename(file)}, SHA-256 ${sha256(file)}`), inUse);
        if (c.sizes === undefined) assert.ok(inUse.includes('BoltData.csv as shipped'), inUse);
        assert.deepStrictEqual(problems, []);
      } catch (error) {
        mismatches.push(`${c.label}: ${error.message}`);
      }
      await page.close();
    }
  } finally {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  if (mismatches.length > 0) {
    console.error(mismatches.join('\n\n'));
    process.exit(1);
  }
  console.log(`${kCases.length} sets of data files read as the window reads them`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
