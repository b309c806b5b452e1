// The web build in a second engine, WebKitGTK (the engine of iPhones' browsers), driven through
// WebKitWebDriver with selenium-webdriver under Xvfb: the page loads, draws, takes a tap on the
// privacy notice and plays a short autoplayed run, its picture checked as the journey's are.
// Usage: node webkit.test.js <site dir> <artefacts dir>
'use strict';
const assert = require('assert');
const path = require('path');
const fs = require('fs');
const { spawn, execFileSync } = require('child_process');
const { Builder } = require('selenium-webdriver');
const { serve } = require('./browser.js');

const miniBrowser = process.env.HOPLINE_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

async function waitFor(driver, what, script, timeout = 60000) {
  const until = Date.now() + timeout;
  for (;;) {
    if (await driver.executeScript(script)) return;
    if (Date.now() > until) throw new Error('never saw ' + what + '\n' +
      (await driver.executeScript('return window.hopline && Module.hoplineFirstFrameTime ? hopline.log() : "(not started)"')));
    await driver.sleep(250);
  }
}

(async () => {
  const { server, url } = await serve(path.resolve(process.argv[2]));
  const port = 4000 + Math.floor(Math.random() * 2000);
  const webDriver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'inherit' });
  await new Promise((r) => setTimeout(r, 1500));
  let driver;
  try {
    driver = await new Builder().usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({ browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation', '--enable-webgl=true'] } })
      .build();
    await driver.get(url);
    await waitFor(driver, 'the first frame', 'return !!(window.Module && Module.hoplineFirstFrameTime && window.hopline)');
    await waitFor(driver, 'the privacy notice', 'return hopline.rect("Accept") !== null');
    const r = await driver.executeScript('return hopline.rect("Accept")');
    await driver.actions().move({ x: Math.round(r.x + r.width / 2), y: Math.round(r.y + r.height / 2) }).click().perform();
    await waitFor(driver, 'the home menu after the tap', 'return hopline.rect("Play Button") !== null');
    console.log('webkit: drew the page and took a tap');
    await driver.get(url + '?autoplay&seed=5&scene=GameScene');
    await waitFor(driver, 'a run', 'return !!(window.Module && Module.hoplineFirstFrameTime && window.hopline) && hopline.scene() === "GameScene"');
    // A software-rendered page on a busy machine may draw slowly: the run must go on, however fast.
    const f0 = await driver.executeScript('return hopline.frames()');
    const since = Date.now();
    let f1 = f0;
    while (f1 - f0 <= 10 && Date.now() - since < 20000) {
      await driver.sleep(1000);
      f1 = await driver.executeScript('return hopline.frames()');
    }
    const seconds = Math.round((Date.now() - since) / 1000);
    assert.ok(f1 - f0 > 10, `the run goes on (${f1 - f0} frames in ${seconds} s)`);
    const picture = path.join(process.argv[3], 'webkit_run.png');
    fs.writeFileSync(picture, Buffer.from(await driver.takeScreenshot(), 'base64'));
    execFileSync('python3', [path.join(__dirname, '../../tests/suites/png_check.py'), picture], { stdio: 'inherit' });
    const errors = await driver.executeScript('return hopline.log().split("\\n").filter((l) => l.startsWith("error"))');
    assert.deepStrictEqual(errors, [], 'no error in the game log');
    console.log(`webkit: passed (${f1 - f0} frames of a run in ${seconds} s)`);
  } finally {
    if (driver) await driver.quit().catch(() => {});
    webDriver.kill();
    server.close();
  }
})().catch((e) => { console.error('webkit: FAILED: ' + (e.stack || e)); process.exit(1); });
