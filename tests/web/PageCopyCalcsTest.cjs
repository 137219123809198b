// "Copy Calcs" puts a picture of the form on the clipboard, 608 by 376
// pixels as the window's client area, with a reserve factor below 1 on red;
// where the browser gives the page no clipboard, it saves the picture as
// karnwell-calcs.png instead.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launchBrowser, openPage } = require('./Browser.cjs');
const { PageTyping } = require('./PageTyping.cjs');

// Size of a PNG and the colour of the pixel inside the RF Proof box, read
// by the page from the bytes.
async function pictureFacts(page, base64) {
  return page.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height, rfProof: [...context.getImageData(550, 304, 1, 1).data] };
  }, base64);
}

async function clipboardPicture(page) {
  return page.evaluate(async () => {
    const items = await navigator.clipboard.read();
    const bytes = new Uint8Array(await (await items[0].getType('image/png')).arrayBuffer());
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  });
}

async function main() {
  const browser = await launchBrowser();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'karnwell-downloads-'));
  try {
    const { page, problems } = await openPage(browser);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.grantPermissions', { permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
    const typing = new PageTyping(page);
    await typing.enter('AccelerationFactorEditBox', '1e6');
    await page.click('#CopyButton');
    await page.waitForFunction(() => document.getElementById('CopyNote').textContent !== '');
    const red = await pictureFacts(page, await clipboardPicture(page));
    assert.deepStrictEqual(red, { width: 608, height: 376, rfProof: [255, 0, 0, 255] }, 'picture with RF Proof red');
    assert.strictEqual(await page.$eval('#CopyButton', (button) => document.activeElement === button), true,
      'the button keeps the focus');

    await typing.enter('AccelerationFactorEditBox', '1.5');
    await page.focus('#CopyButton');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('CopyNote').textContent !== '');
    const grey = await pictureFacts(page, await clipboardPicture(page));
    assert.deepStrictEqual(grey.rfProof, [240, 240, 240, 255], 'RF Proof on grey again, the picture taken anew');
    assert.deepStrictEqual(problems, []);
    await page.close();

    // A browser that gives the page no clipboard.
    const withoutClipboard = await browser.newPage();
    await withoutClipboard.evaluateOnNewDocument(() => {
      Object.defineProperty(Navigator.prototype, 'clipboard', { get: () => undefined });
    });
    const session = await withoutClipboard.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await withoutClipboard.goto(require('./Browser.cjs').pageAddress());
    await withoutClipboard.waitForFunction(() => document.getElementById('VMStressEditBox').value !== '');
    await withoutClipboard.click('#CopyButton');
    const saved = path.join(downloads, 'karnwell-calcs.png');
    for (let wait = 0; wait < 100 && !fs.existsSync(saved); ++wait) await new Promise((r) => setTimeout(r, 100));
    const facts = await pictureFacts(withoutClipboard, fs.readFileSync(saved).toString('base64'));
    assert.deepStrictEqual({ width: facts.width, height: facts.height }, { width: 608, height: 376 }, 'saved PNG');
    assert.match(await withoutClipboard.$eval('#CopyNote', (note) => note.textContent), /saved as karnwell-calcs\.png/);
  } finally {
    await browser.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
  console.log('the picture reaches the clipboard, or a PNG file where there is none');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
