// karnwell.html in Debian's headless chromium, each figure beside a
// baseline taken in the same run:
//   - the file's size, against the 2 MB it should stay within;
//   - opening it from file:// to the first results, against opening a
//     plain HTML file with the same form and no script;
//   - one keystroke's recalculation, against the 16.7 ms of a frame at
//     60 Hz;
//   - a million cases checked in the page's worker, against the CPU time of
//     karnwell-batch --report on the same file; and the worker's memory
//     after them against after ten thousand.
//   KARNWELL_PAGE=build-web/bin/karnwell.html KARNWELL_BATCH=build/bin/karnwell-batch \
//   NODE_PATH=build-web/npm/node_modules node bench/web/PageBench.cjs [cases]
'use strict';

const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launchBrowser, openPage, pageAddress } = require('../../tests/web/Browser.cjs');

const kRepetitions = 5;
const kKeystrokes = 2000;
const kFrame = 1000 / 60;
const kSizeAim = 2 * 1000 * 1000;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A load set like a real one: names with spaces, loads with one decimal,
// most factor fields empty, a few sizes and materials.
function writeCases(file, count) {
  const sizes = ['M6', 'M8', 'M10', 'M12', 'M16', 'M20'];
  const materials = ['Grade 8.8 (up to M16)', 'Grade 10.9', 'A2-70'];
  const out = fs.openSync(file, 'w');
  let chunk = 'case,size,material,axial,shear,acceleration,proof_factor,ultimate_factor\n';
  for (let i = 0; i < count; ++i) {
    const factors = i % 5 === 0 ? `,1.5,1.25,1.4` : ',,,';
    chunk += `load case ${i},${sizes[i % sizes.length]},${materials[i % materials.length]},`
      + `${(i * 37) % 40000}.${i % 10},${(i * 11) % 9000}.5${factors}\n`;
    if (chunk.length > 1 << 20) {
      fs.writeSync(out, chunk);
      chunk = '';
    }
  }
  fs.writeSync(out, chunk);
  fs.closeSync(out);
}

// The native tool's CPU time (user and system) in seconds.
function nativeSeconds(folder, name) {
  const run = spawnSync('bash', ['-c', 'TIMEFORMAT="%U %S"; { time "$0" --report native.html --title T -- "$1" '
    + '> native.csv 2> /dev/null; } 2>&1', process.env.KARNWELL_BATCH, name], { cwd: folder });
  const [user, system] = run.stdout.toString().trim().split(/\s+/).map(Number);
  return user + system;
}

// Seconds from Check to the summary in the page, and the worker's memory.
async function pageRun(browser, file) {
  const { page } = await openPage(browser);
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#OpenCasesButton')]);
  await chooser.accept([file]);
  await page.$eval('#ReportTitleEditBox', (box) => { box.value = 'T'; });
  const started = Date.now();
  await page.click('#RunLoadSetButton');
  await page.waitForFunction(() => document.getElementById('LoadSetState').textContent.startsWith('Checked '),
    { timeout: 600000, polling: 50 });
  const seconds = (Date.now() - started) / 1000;
  const memory = Number(await page.$eval('#LoadSetResults', (results) => results.dataset.memory));
  const heap = (await page.metrics()).JSHeapUsedSize;
  await page.close();
  return { seconds, memory, heap };
}

async function openingTimes(browser, plainAddress) {
  const page = await browser.newPage();
  const karnwell = [];
  const plain = [];
  for (let i = 0; i < kRepetitions; ++i) {
    await page.goto(pageAddress());
    await page.waitForFunction(() => performance.getEntriesByName('karnwell-first-result').length > 0);
    karnwell.push(await page.evaluate(() => performance.getEntriesByName('karnwell-first-result')[0].startTime));
    await page.goto(plainAddress);
    plain.push(await page.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => resolve(performance.now()));
    })));
  }
  await page.close();
  return { karnwell: median(karnwell), plain: median(plain) };
}

async function keystrokeTime(browser) {
  const { page } = await openPage(browser);
  const times = [];
  for (let i = 0; i < kRepetitions; ++i) {
    times.push(await page.evaluate((count) => {
      const box = document.getElementById('AxialLoadEditBox');
      const started = performance.now();
      for (let k = 0; k < count; ++k) {
        box.value = String(1000 + k);
        box.dispatchEvent(new Event('input'));
      }
      return (performance.now() - started) / count;
    }, kKeystrokes));
  }
  await page.close();
  return median(times);
}

async function main() {
  const cases = Number(process.argv[2] || 1000000);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'karnwell-page-bench-'));
  const browser = await launchBrowser();
  try {
    const size = fs.statSync(process.env.KARNWELL_PAGE).size;
    // The form's markup without its script: what a browser shows of a plain page.
    const html = fs.readFileSync(process.env.KARNWELL_PAGE, 'utf8');
    const plain = path.join(scratch, 'plain.html');
    fs.writeFileSync(plain, html.slice(0, html.indexOf('<script id="KarnwellWasm"')) + '</body></html>\n');
    const opening = await openingTimes(browser, `file://${plain}`);
    const keystroke = await keystrokeTime(browser);

    const small = path.join(scratch, 'small.csv');
    const large = path.join(scratch, 'large.csv');
    writeCases(small, 10000);
    writeCases(large, cases);
    const pageSmall = await pageRun(browser, small);
    const pageLarge = [];
    const native = [];
    for (let i = 0; i < 3; ++i) {
      native.push(nativeSeconds(scratch, 'large.csv'));
      pageLarge.push(await pageRun(browser, large));
    }
    const pageSeconds = median(pageLarge.map((run) => run.seconds));
    const nativeCpu = median(native);
    const lines = [
      ['karnwell.html size', `${(size / 1e6).toFixed(3)} MB`, 'aim 2 MB', size / kSizeAim, 'at most 1'],
      ['open to first result', `${opening.karnwell.toFixed(1)} ms`, `plain page ${opening.plain.toFixed(1)} ms`,
        opening.karnwell / opening.plain, ''],
      ['one keystroke', `${keystroke.toFixed(3)} ms`, `frame ${kFrame.toFixed(1)} ms`, keystroke / kFrame,
        'well below 1'],
      [`${cases} cases in the worker`, `${pageSeconds.toFixed(2)} s`, `karnwell-batch CPU ${nativeCpu.toFixed(2)} s`,
        pageSeconds / nativeCpu, 'at most 3'],
      ['worker memory, large / 10 000 cases', `${(pageLarge[0].memory / 1048576).toFixed(1)} MiB`,
        `${(pageSmall.memory / 1048576).toFixed(1)} MiB`, pageLarge[0].memory / pageSmall.memory, 'about 1'],
      ['page heap, large / 10 000 cases', `${(pageLarge[0].heap / 1048576).toFixed(1)} MiB`,
        `${(pageSmall.heap / 1048576).toFixed(1)} MiB`, pageLarge[0].heap / pageSmall.heap, 'about 1'],
    ];
    for (const [what, figure, baseline, ratio, target] of lines) {
      console.log(`${what.padEnd(38)} ${figure.padStart(12)}  ${baseline.padEnd(30)} ratio ${ratio.toFixed(3)}  ${target}`);
    }
  } finally {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
