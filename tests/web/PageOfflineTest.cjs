// karnwell.html asks for nothing from anywhere: opened from file:// and
// from a static web server, with typing and picking, a load set checked in
// its worker and the self-test run, the only request is the page itself,
// and its Content-Security-Policy refuses every connection, image or frame
// that script might try, in the page and in a worker it starts, to a
// server that would answer: the test's own, which is asked for nothing else.
'use strict';

const assert = require('assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { launchBrowser, pageAddress } = require('./Browser.cjs');
const { PageTyping } = require('./PageTyping.cjs');

// Opens address with every request of the page and of its frames written
// down, from the DevTools protocol's network events and from puppeteer's
// request interception, and does some work in the page.
async function requestsOfAVisit(browser, address, casesFile) {
  const page = await browser.newPage();
  const seen = [];
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  cdp.on('Network.requestWillBeSent', (event) => seen.push(`network ${event.request.url.slice(0, 80)}`));
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    seen.push(`intercepted ${request.url().slice(0, 80)}`);
    request.continue();
  });
  await page.goto(address);
  await page.waitForFunction(() => document.getElementById('VMStressEditBox').value !== '', { timeout: 20000 });
  const typing = new PageTyping(page);
  await typing.enter('AxialLoadEditBox', '5000');
  await typing.enter('AccelerationFactorEditBox', '1e6');
  await typing.pick('BoltSizeComboBox', 0);
  await page.keyboard.press('Tab');
  await page.click('#SelfTestButton');
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#OpenCasesButton')]);
  await chooser.accept([casesFile]);
  await page.click('#RunLoadSetButton');
  await page.waitForFunction(() => document.getElementById('LoadSetState').textContent.startsWith('Checked '));
  // A blob: address is bytes the page made itself (its worker's script):
  // nothing that leaves the browser.
  return { page, seen: seen.filter((request) => !request.includes(' blob:')) };
}

// What the page's own policy does to script that tries to reach out, to
// the test's own server, which would answer every request that got out
// (no-cors: an answer without CORS headers still counts as fetched).
async function refusedByThePolicy(page, server) {
  return page.evaluate(async (server) => {
    const violations = [];
    document.addEventListener('securitypolicyviolation', (event) => violations.push(event.effectiveDirective));
    const attempts = [
      fetch(`${server}/from-page`, { mode: 'no-cors' }).then(() => 'fetched', () => 'refused'),
      new Promise((resolve) => {
        const image = new Image();
        image.onload = () => resolve('loaded');
        image.onerror = () => resolve('refused');
        image.src = `${server}/pixel.png`;
      }),
      new Promise((resolve) => {
        try {
          const socket = new WebSocket(`${server.replace('http:', 'ws:')}/socket`);
          socket.onopen = () => resolve('opened');
          socket.onerror = () => resolve('refused');
        } catch (error) {
          resolve('refused');
        }
      }),
    ];
    const outcomes = await Promise.all(attempts);
    let evaluated = 'refused';
    try {
      // eslint-disable-next-line no-new-func
      evaluated = new Function('return "evaluated"')();
    } catch (error) {
      evaluated = 'refused';
    }
    // A worker from a Blob URL, as the page starts its own, is under the
    // same policy; a violation there is told on the worker's global, and
    // posted back with what the fetch gave.
    const script = `
      const violations = [];
      self.addEventListener('securitypolicyviolation', (event) => violations.push(event.effectiveDirective));
      fetch('${server}/from-worker', { mode: 'no-cors' }).then(() => 'fetched', () => 'refused')
        .then((outcome) => setTimeout(() => postMessage({ outcome, violations }), 200));`;
    const worker = new Worker(URL.createObjectURL(new Blob([script], { type: 'text/javascript' })));
    const inWorker = await new Promise((resolve) => { worker.onmessage = (event) => resolve(event.data); });
    worker.terminate();
    await new Promise((resolve) => setTimeout(resolve, 200));
    return { outcomes, evaluated, violations: [...new Set(violations)].sort(), inWorker };
  }, server);
}

async function main() {
  const file = process.env.KARNWELL_PAGE;
  // Serves the page at every address, and writes down what was asked.
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(fs.readFileSync(file));
  });
  server.on('upgrade', (request, socket) => {
    asked.push(request.url);
    socket.destroy();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const served = `${origin}/karnwell.html`;

  const browser = await launchBrowser();
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'karnwell-offline-'));
  const casesFile = path.join(scratch, 'cases.csv');
  fs.writeFileSync(casesFile, 'case,size,material,axial,shear\na,M12,Grade 8.8 (up to M16),12000,3000\nb,M99,x,1,1\n');
  try {
    for (const address of [pageAddress(), served]) {
      const { page, seen } = await requestsOfAVisit(browser, address, casesFile);
      assert.deepStrictEqual(seen, [`network ${address.slice(0, 80)}`, `intercepted ${address.slice(0, 80)}`],
        `${address}: the page itself is the only request`);
      const refused = await refusedByThePolicy(page, origin);
      assert.deepStrictEqual(refused, {
        outcomes: ['refused', 'refused', 'refused'],
        evaluated: 'refused',
        violations: ['connect-src', 'img-src', 'script-src'],
        inWorker: { outcome: 'refused', violations: ['connect-src'] },
      }, `${address}: the policy refuses connections, images and eval, in the page and in its worker`);
      await page.close();
    }
    // Nothing got out to the server but the page itself, served once.
    assert.deepStrictEqual(asked, ['/karnwell.html'], 'what the server was asked');
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  console.log('no request beyond the page, from file:// and from a web server');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
