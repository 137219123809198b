// Debian's chromium, headless, for the page's tests: nothing of the user's
// profile, no background traffic of the browser's own, so that every
// request the tests see comes from the page.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const kChromium = process.env.KARNWELL_CHROMIUM || '/usr/bin/chromium';

// Starts chromium with a fresh profile folder, removed again by close().
async function launchBrowser({ language = 'en-US' } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'karnwell-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      `--user-data-dir=${profile}`,
      `--lang=${language}`,
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}

// The page as a file:// address.
function pageAddress() {
  const page = process.env.KARNWELL_PAGE;
  if (!page || !fs.existsSync(page)) throw new Error('KARNWELL_PAGE must name the built karnwell.html');
  return 'file://' + path.resolve(page);
}

// Opens the page and waits for its first results.
async function openPage(browser, { width = 1280, height = 900 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') problems.push(message.text());
  });
  await page.goto(pageAddress());
  await page.waitForFunction(() => document.getElementById('VMStressEditBox').value !== '', { timeout: 20000 });
  return { page, problems };
}

module.exports = { launchBrowser, openPage, pageAddress };
