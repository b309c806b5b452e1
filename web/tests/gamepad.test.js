// A pad in the browser: a scripted stand-in for the Gamepad API (navigator.getGamepads) walks the
// privacy notice and the home menu with the d-pad and confirms with A, as a player with a pad
// connected to a phone or a laptop would; the pictures show the focus. Usage:
// node gamepad.test.js SITE_DIR ARTEFACTS_DIR [PICTURE_PREFIX]

const assert = require('assert');
const path = require('path');
const { serve, launch, phone } = require('./browser.js');

const [site, artefacts, prefix = 'web_pad'] = process.argv.slice(2);

// The stand-in: one standard-layout pad, its buttons pressed and released by window.padPress. A
// press is held long enough for a frame to see it however slowly the software renderer draws.
const fakePad = () => {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: 'scripted pad', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
    buttons, timestamp: 0 };
  navigator.getGamepads = () => [pad, null, null, null];
  window.padPress = (index) => {
    buttons[index].pressed = true;
    buttons[index].value = 1;
    pad.timestamp += 1;
    setTimeout(() => { buttons[index].pressed = false; buttons[index].value = 0; pad.timestamp += 1; }, 400);
  };
};

const A = 0;
const DOWN = 13;

async function press(page, button, times = 1) {
  for (let i = 0; i < times; ++i) {
    await page.evaluate((b) => window.padPress(b), button);
    await page.waitForTimeout(800);
  }
}

async function main() {
  const { server, url } = await serve(path.resolve(site));
  const browser = await launch();
  try {
    const context = await browser.newContext(phone);
    await context.addInitScript(fakePad);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.hoplineFirstFrameTime && window.hopline, null,
      { timeout: 30000 });
    await page.waitForFunction(() => hopline.rect('Accept') !== null, null, { timeout: 30000, polling: 100 });
    await page.waitForTimeout(2000); // the notice finishes opening
    await press(page, DOWN, 2); // PRIVACY POLICY, then ACCEPT
    await page.screenshot({ path: path.join(artefacts, `${prefix}_privacy.png`) });
    await press(page, A);
    await page.waitForFunction(() => hopline.rect('Play Button') !== null, null, { timeout: 30000, polling: 100 });
    await page.waitForTimeout(2500); // the curtain leaves
    await press(page, DOWN, 3);
    await page.screenshot({ path: path.join(artefacts, `${prefix}_home.png`) });
    await press(page, A);
    await page.waitForFunction(() => hopline.scene() === 'GameScene', null, { timeout: 30000, polling: 100 });
    assert.strictEqual(await page.evaluate(() => hopline.scene()), 'GameScene', 'A on PLAY starts the run');
    console.log('gamepad: the pad walked the notice and the home menu and started a run');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
