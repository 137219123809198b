// A load set checked in the page gives byte for byte what karnwell-batch
// gives for the same files: the results CSV and the report saved from the
// page, the summary shown, for CSV files with error rows, a ";" file with
// decimal commas read with and without --decimal-comma, a workbook's named
// sheet, a user's opened data files read leniently (with the bytes the page
// read when they were opened, though they change on disk afterwards); and
// runs the tool cannot complete, said so, with its message and only what it
// wrote: a header it refuses (nothing), a damaged workbook (the rows before
// the damage, offered as partial results). The same for NASA-STD-5020B,
// chosen in the page, with values for the whole run typed one a line, with
// the shipped geometry file or a user's, and a line that is not NAME=TEXT
// (the tool's message, before any case). A large set moves the progress bar while the
// form still answers, and Cancel stops it and keeps nothing. A cases file
// changed on disk after it was chosen ends the run with a message.
'use strict';

const assert = require('assert');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launchBrowser, openPage } = require('./Browser.cjs');

const kMaterial = 'Grade 8.8 (up to M16)';
const kMixed = [
  'case,size,material,axial,shear',
  `flange 1,M12,${kMaterial},12000,3000`,
  `flange 2,M12,${kMaterial},30000,8000`,
  `"lid, left",M8,${kMaterial},0,0`,
  `in kN,M12,${kMaterial},12 kN,3000`,
  `decimal comma,M12,${kMaterial},"30000,5",100`,
  `unknown size,M99,${kMaterial},1,1`,
  `short row,M12,${kMaterial},1`,
  'Latin-1 \xe4,M10,Grade 4.6,100,200',
  '',
].join('\r\n');
const kSemicolons = ['case;size;material;axial [kN];shear [kN]', `a;M12;${kMaterial};12,5;3`,
  `b;M16;${kMaterial};40;0,25`, `c;M10;${kMaterial};1.5;1`, ''].join('\n');
// The user's own sizes: M12 with another area, and a row read with a default.
const kEditedSizes = '# edited\nM12,90\nM10,58.0\nM20,x\n';
const latin1 = (text) => Buffer.from(text, 'latin1');

// Fasteners for NASA-STD-5020B: the body or the threads in the shear plane,
// a case with defaults of every kind it can take, loads in kN, a
// compressive load, and ERROR rows.
const kNasaCases = [
  'case,size,material,axial [kN],shear [kN],shear_plane,shear_strength,minor_area,torque_max,torque_min,nut_factor,'
    + 'preload_variation,fs_separation,n_phi',
  `body,M12,${kMaterial},15,8,body,480,,,,,,,`,
  `threads,M12,${kMaterial},25,15,threads,480,70,,,,,,`,
  `torqued,M10,${kMaterial},10,2,body,480,,60,50,0.2,0.25,1.2,0.3`,
  `pushed,M8,${kMaterial},-5,4,threads,480,30,,,,,,`,
  `tension only,M16,${kMaterial},60,0,,,,,,,,,`,
  `no plane,M12,${kMaterial},1,1,,480,,,,,,,`,
  `unknown,M99,${kMaterial},1,1,body,480,,,,,,,`,
  '',
].join('\n');
const kNasaValues = ['fitting_factor=1.15', 'fs_ultimate=1.4', '', 'fs_yield=1.25'];
// A user's geometry: M12 with another diameter, M10 left out.
const kEditedGeometry = '# edited\nM12,12.5\nM8,8\nM16,16\n';

// Each run: the files in its folder, the cases file, the data files the
// user opens in the page, and the options.
const kRuns = [
  { label: 'mixed rows with errors', files: { 'cases.csv': latin1(kMixed) }, cases: 'cases.csv',
    title: 'Flange joint, drawing 4711 rev B' },
  { label: 'decimal commas read as plain numbers', files: { 'semicolons.csv': kSemicolons }, cases: 'semicolons.csv',
    title: 'Decimal commas, --decimal-comma off' },
  { label: 'decimal commas, the file dropped', files: { 'semicolons.csv': kSemicolons }, cases: 'semicolons.csv',
    title: 'Commas', decimalComma: true, drop: true },
  { label: 'a workbook\'s second set', files: { 'load sets.xlsx': 'calc-load-sets.xlsx' }, cases: 'load sets.xlsx',
    title: 'Workbook <Second set> & "quotes"', sheet: 'Second set' },
  { label: 'opened data files, lenient, changed on disk afterwards',
    files: { 'cases.csv': latin1(kMixed), 'BoltData.csv': kEditedSizes }, cases: 'cases.csv', sizes: 'BoltData.csv',
    title: '', lenient: true, changeDataFiles: true },
  { label: 'a header the tool refuses', files: { 'notes.csv': 'case,size,material,axial,shear,note\nx,M12,A,1,1,n\n' },
    cases: 'notes.csv', title: 'Refused' },
  { label: 'a workbook damaged after its third row', files: { 'damaged.xlsx': { damaged: 'calc-load-sets.xlsx' } },
    cases: 'damaged.xlsx', title: 'Damaged' },
  { label: 'NASA-STD-5020B with values for the run', files: { 'fasteners.csv': kNasaCases }, cases: 'fasteners.csv',
    title: 'Bracket <B-7> & "NASA"', method: 'nasa-std-5020b', values: kNasaValues },
  { label: 'NASA-STD-5020B with the user\'s geometry file, lenient',
    files: { 'fasteners.csv': kNasaCases, 'BoltGeometry.csv': kEditedGeometry }, cases: 'fasteners.csv',
    geometry: 'BoltGeometry.csv', title: 'Own geometry', method: 'nasa-std-5020b', lenient: true,
    values: ['fitting_factor=1', 'fs_ultimate=1.25', 'fs_yield=1.1'] },
  { label: 'NASA-STD-5020B with a line that is not NAME=TEXT', files: { 'fasteners.csv': kNasaCases },
    cases: 'fasteners.csv', title: 'No value', method: 'nasa-std-5020b', values: ['fs_ultimate=1.4', 'fs_yield'] },
];

// A copy of a workbook whose first sheet breaks off in its fourth row, as
// a file cut short or mangled in transit leaves it.
function writeDamagedWorkbook(source, file) {
  const script = `
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as source, zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as target:
    for item in source.infolist():
        data = source.read(item)
        if item.filename == 'xl/worksheets/sheet1.xml':
            text = data.decode()
            data = (text[:text.index('<row r="4"')] + '<row r="4"><c r="A4"><v>1</x></row></sheetData></worksheet>').encode()
        target.writestr(item, data)
`;
  const result = spawnSync('python3', ['-c', script, source, file]);
  assert.strictEqual(result.status, 0, result.stderr.toString());
}

function nativeRun(folder, run) {
  const options = [
    '--report', 'native-report.html', '--title', run.title,
    ...(run.sheet ? ['--sheet', run.sheet] : []),
    ...(run.decimalComma ? ['--decimal-comma'] : []),
    ...(run.lenient ? ['--lenient'] : []),
    ...(run.sizes ? ['--sizes', run.sizes] : []),
    ...(run.method ? ['--method', run.method] : []),
    ...(run.geometry ? ['--geometry', run.geometry] : []),
    ...(run.values || []).filter((line) => line !== '').flatMap((line) => ['--value', line]),
    '--', run.cases,
  ];
  const result = spawnSync(process.env.KARNWELL_BATCH, options, { cwd: folder, maxBuffer: 1 << 30 });
  const reportFile = path.join(folder, 'native-report.html');
  return {
    results: result.stdout,
    // A command line the tool refuses ends with its advice to read --help,
    // which the page, having no command line, does not give.
    summary: result.stderr.toString('utf8').replace(/Try "karnwell-batch --help"\.\n$/, ''),
    report: fs.existsSync(reportFile) ? fs.readFileSync(reportFile) : null,
  };
}

function writeFolder(folder, files) {
  fs.mkdirSync(folder, { recursive: true });
  for (const [name, bytes] of Object.entries(files)) {
    const file = path.join(folder, name);
    if (bytes.damaged) writeDamagedWorkbook(path.join(process.env.KARNWELL_WORKBOOKS, bytes.damaged), file);
    else if (name.endsWith('.xlsx')) fs.copyFileSync(path.join(process.env.KARNWELL_WORKBOOKS, bytes), file);
    else fs.writeFileSync(file, bytes);
  }
}

// A file edited on disk: other bytes and another time of change, as an
// editor saving it leaves it.
function changeOnDisk(file, bytes) {
  const { mtime } = fs.statSync(file);
  fs.writeFileSync(file, bytes);
  const later = new Date(mtime.getTime() + 60000);
  fs.utimesSync(file, later, later);
}

async function choose(page, button, files) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(button)]);
  await chooser.accept(files);
}

// Drops the file on the page's drop area, as a file dragged from the
// desktop arrives.
async function dropFile(page, file) {
  const bytes = fs.readFileSync(file).toString('base64');
  await page.$eval('#CasesDrop', (area, name, data) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], name));
    for (const type of ['dragenter', 'dragover', 'drop']) {
      area.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, path.basename(file), bytes);
}

async function waitForFile(file) {
  for (let wait = 0; wait < 300 && !fs.existsSync(file); ++wait) await new Promise((r) => setTimeout(r, 100));
  assert.ok(fs.existsSync(file), `${path.basename(file)} is saved`);
  return fs.readFileSync(file);
}

async function setOptions(page, run) {
  await page.select('#MethodChoice', run.method || 'von-mises');
  assert.strictEqual(await page.$eval('#RunValuesPart', (part) => part.hidden), !run.method,
    'the values for the whole run are offered with NASA-STD-5020B');
  if (run.method) {
    await page.click('#RunValuesBox');
    await page.keyboard.type(run.values.join('\n'));
  }
  await page.$eval('#ReportTitleEditBox', (box, title) => { box.value = title; }, run.title);
  await page.$eval('#SheetEditBox', (box, sheet) => { box.value = sheet; }, run.sheet || '');
  for (const [id, on] of [['DecimalCommaCheckBox', run.decimalComma], ['LenientCheckBox', run.lenient]]) {
    if (await page.$eval(`#${id}`, (box) => box.checked) !== Boolean(on)) await page.click(`#${id}`);
  }
}

// The page's worker is ended: puppeteer sees it go some time after the
// page ends it, up to 10 s given.
async function waitForNoWorker(page) {
  for (let wait = 0; wait < 1000 && page.workers().length > 0; ++wait) await new Promise((r) => setTimeout(r, 10));
  assert.strictEqual(page.workers().length, 0, 'the worker is ended');
}

// Runs the chosen cases in the page and waits for its end; the text it
// ends on.
async function runInPage(page) {
  await page.click('#RunLoadSetButton');
  await page.waitForFunction(() => !document.getElementById('LoadSetState').textContent.startsWith('Checking '),
    { timeout: 120000 });
  return page.$eval('#LoadSetState', (state) => state.textContent);
}

// The page's results, summary and report, saved into downloads, against
// what the tool did: completed (its report written), or not, when the page
// says so and offers the rows the tool wrote, if any, as partial results.
async function pageRun(browser, folder, run, downloads, native) {
  const { page, problems } = await openPage(browser);
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const opened = [run.sizes, run.geometry].filter((name) => name);
  if (opened.length > 0) {
    await choose(page, '#OpenDataButton', opened.map((name) => path.join(folder, name)));
    await page.waitForFunction(() => document.getElementById('DataInUse').textContent.includes('SHA-256'));
    if (run.changeDataFiles) changeOnDisk(path.join(folder, run.sizes), 'M12,1\n');
  }
  if (run.drop) await dropFile(page, path.join(folder, run.cases));
  else await choose(page, '#OpenCasesButton', [path.join(folder, run.cases)]);
  assert.strictEqual(await page.$eval('#CasesFileName', (name) => name.textContent), `Cases file: ${run.cases}`);
  await setOptions(page, run);
  const state = await runInPage(page);
  const completed = native.report !== null;
  const partial = !completed && native.results.length > 0;
  const saveResults = await page.$eval('#SaveResultsButton', (button) => ({ hidden: button.hidden,
    text: button.textContent }));
  assert.deepStrictEqual({ state, saveResults }, {
    state: completed ? `Checked ${run.cases}.` : `${run.cases} could not be checked${partial
      ? ': the rows checked before the tool stopped can be saved as partial results' : ''}.`,
    saveResults: { hidden: !completed && !partial,
      text: completed ? 'Save the results (CSV)' : 'Save the partial results (CSV)' },
  }, 'what the page says of the run and offers to save');
  const summary = await page.$eval('#LoadSetSummary', (pre) => pre.textContent);
  const stem = run.cases.slice(0, run.cases.lastIndexOf('.'));
  let results = Buffer.alloc(0);
  if (!saveResults.hidden) {
    await page.click('#SaveResultsButton');
    results = await waitForFile(path.join(downloads, `${stem}-${completed ? '' : 'partial-'}results.csv`));
  }
  let report = null;
  if (await page.$eval('#SaveReportButton', (button) => !button.hidden)) {
    await page.click('#SaveReportButton');
    report = await waitForFile(path.join(downloads, `${stem}-report.html`));
  }
  const tables = await page.$$eval('#LoadSetTables table', (all) => all.map((table) => table.className));
  assert.deepStrictEqual(problems, []);
  await page.close();
  return { shown: { results, summary, report }, tables };
}

// A large set: the progress bar moves while the form answers typing, and
// Cancel ends the run with nothing kept; run again, it completes. The set
// is large enough (3 million cases, some seconds of the worker's) that
// the click and the keystroke come while it is checked, however fast the
// machine: the browser's round trips speed up with the worker; and the
// progress is read below its end in the same look as the form's answer.
const kLargeSetCases = 3000000;

// Writes the large set in pieces, which is quick.
function writeLargeSet(file) {
  const out = fs.openSync(file, 'w');
  fs.writeSync(out, 'case,size,material,axial,shear\n');
  const kPiece = 100000;
  for (let first = 0; first < kLargeSetCases; first += kPiece) {
    const rows = [];
    for (let i = first; i < first + kPiece; ++i) rows.push(`${i},M12,A2-70,${1000 + (i % 50000)},${i % 7000}\n`);
    fs.writeSync(out, rows.join(''));
  }
  fs.closeSync(out);
}

async function checkLargeSet(browser, scratch) {
  const file = path.join(scratch, 'large.csv');
  writeLargeSet(file);
  const { page, problems } = await openPage(browser);
  await choose(page, '#OpenCasesButton', [file]);
  await page.click('#RunLoadSetButton');
  await page.waitForFunction(() => {
    const bar = document.getElementById('LoadSetProgress');
    return bar.value > 0 && bar.value < bar.max && document.getElementById('LoadSetProgressText').textContent !== '';
  }, { timeout: 60000, polling: 10 });
  // The form recalculates while the worker checks.
  const before = await page.$eval('#AxialStressEditBox', (box) => box.value);
  await page.click('#AxialLoadEditBox');
  await page.keyboard.type('0');
  const after = await page.evaluate(() => {
    const bar = document.getElementById('LoadSetProgress');
    return { stress: document.getElementById('AxialStressEditBox').value, belowEnd: bar.value < bar.max,
      state: document.getElementById('LoadSetState').textContent };
  });
  assert.notStrictEqual(after.stress, before, 'the form answers while the set is checked');
  assert.deepStrictEqual({ belowEnd: after.belowEnd, state: after.state },
    { belowEnd: true, state: 'Checking large.csv…' }, 'still checking');
  assert.strictEqual(page.workers().length, 1, 'the set is checked in a worker');
  await page.click('#CancelLoadSetButton');
  // Cancel ends the worker, rather than leaving it to run on unseen.
  await waitForNoWorker(page);
  const cancelled = await page.evaluate(() => ({
    state: document.getElementById('LoadSetState').textContent,
    results: document.getElementById('LoadSetResults').hidden,
    progress: document.getElementById('LoadSetProgressRow').hidden,
    run: document.getElementById('RunLoadSetButton').disabled,
    cancel: document.getElementById('CancelLoadSetButton').hidden,
    focus: document.activeElement.id,
  }));
  assert.deepStrictEqual(cancelled, {
    state: 'Cancelled: large.csv was not checked to its end, and nothing of it is kept.',
    results: true, progress: true, run: false, cancel: true, focus: 'RunLoadSetButton',
  });
  // No late message of the stopped worker brings anything back.
  await new Promise((r) => setTimeout(r, 500));
  assert.strictEqual(await page.$eval('#LoadSetResults', (results) => results.hidden), true, 'nothing comes back');
  // Again from the keyboard: Enter on Check, which has the focus again at the end.
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.getElementById('LoadSetState').textContent.startsWith('Checking '),
    { timeout: 120000 });
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'RunLoadSetButton');
  const summary = await page.$eval('#LoadSetSummary', (pre) => pre.textContent);
  const native = spawnSync(process.env.KARNWELL_BATCH, ['large.csv'], { cwd: scratch, maxBuffer: 1 << 30 });
  assert.strictEqual(summary, native.stderr.toString('utf8'), 'the large set\'s summary after Cancel and a new run');
  assert.deepStrictEqual(problems, []);
  await page.close();
}

// A cases file changed on disk after it was chosen: the browser no longer
// reads it, and the page says so and ends the run, rather than waiting on.
async function checkCasesChangedOnDisk(browser, scratch) {
  const file = path.join(scratch, 'changed.csv');
  fs.writeFileSync(file, `case,size,material,axial,shear\na,M12,${kMaterial},1000,10\n`);
  const { page, problems } = await openPage(browser);
  await choose(page, '#OpenCasesButton', [file]);
  changeOnDisk(file, `case,size,material,axial,shear\na,M12,${kMaterial},1000,10\nb,M12,${kMaterial},2000,20\n`);
  await page.click('#RunLoadSetButton');
  await page.waitForFunction(() => !document.getElementById('LoadSetState').textContent.startsWith('Checking '),
    { timeout: 30000 });
  const ended = await page.evaluate(() => ({
    state: document.getElementById('LoadSetState').textContent,
    results: document.getElementById('LoadSetResults').hidden,
    progress: document.getElementById('LoadSetProgressRow').hidden,
    run: document.getElementById('RunLoadSetButton').disabled,
    open: document.getElementById('OpenCasesButton').disabled,
    cancel: document.getElementById('CancelLoadSetButton').hidden,
  }));
  assert.deepStrictEqual(ended, {
    state: 'The check of changed.csv stopped: the browser cannot read changed.csv any more (it has changed on disk '
      + 'since it was chosen): choose it again.',
    results: true, progress: true, run: false, open: false, cancel: true,
  });
  await waitForNoWorker(page);
  assert.deepStrictEqual(problems, []);
  await page.close();
}

async function main() {
  const browser = await launchBrowser();
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'karnwell-load-sets-'));
  const mismatches = [];
  try {
    for (const [i, run] of kRuns.entries()) {
      const folder = path.join(scratch, String(i));
      writeFolder(folder, run.files);
      const native = nativeRun(folder, run);
      try {
        const { shown, tables } = await pageRun(browser, folder, run, path.join(scratch, `downloads-${i}`), native);
        assert.strictEqual(shown.summary, native.summary, 'the summary');
        assert.ok(shown.results.equals(native.results), 'the results CSV, byte for byte');
        assert.strictEqual(shown.report === null, native.report === null, 'a report where the tool writes one');
        if (native.report) {
          assert.ok(shown.report.equals(native.report), 'the report, byte for byte');
          const inReport = ['lowest', 'errors'].filter((name) => native.report.includes(`<table class="${name}">`));
          assert.deepStrictEqual(tables, inReport, 'the report\'s lowest margins and errors are shown');
          if (run.cases === 'cases.csv') assert.deepStrictEqual(inReport, ['lowest', 'errors']);
          if (run.method) {
            assert.deepStrictEqual(inReport, ['lowest', 'errors']);
            assert.ok(native.report.includes('nasa-std-5020b: the fastener check of NASA-STD-5020B'), 'its method');
          }
        }
      } catch (error) {
        mismatches.push(`${run.label}: ${error.message}`);
      }
    }
    await checkLargeSet(browser, scratch);
    await checkCasesChangedOnDisk(browser, scratch);
  } finally {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  if (mismatches.length > 0) {
    console.error(mismatches.join('\n'));
    process.exit(1);
  }
  console.log(`${kRuns.length} load sets checked in the page as karnwell-batch checks them; progress and Cancel`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
