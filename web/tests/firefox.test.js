// The web build in a third engine, Firefox (Gecko), driven over WebDriver BiDi by puppeteer-core
// under Xvfb (headless Firefox offers no WebGL2 here; with a display it draws through Mesa's
// llvmpipe): the page loads, draws, takes a tap on the privacy notice and plays a short
// autoplayed run, its picture checked as the journey's are.
// Usage: node firefox.test.js <site dir> <artefacts dir>   (needs DISPLAY)
'use strict';
const assert = require('assert');
const path = require('path');
const fs = require('fs');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('./browser.js');

const firefox = process.env.HOPLINE_FIREFOX || '/usr/bin/firefox-esr';
const started = 'window.Module && Module.hoplineFirstFrameTime && window.hopline';

async function waitFor(page, what, condition, timeout = 60000) {
  try {
    await page.waitForFunction(condition, { timeout, polling: 250 });
  } catch (e) {
    const log = await page.evaluate(`${started} ? hopline.log() : "(not started)"`).catch(() => '(no page)');
    throw new Error(`never saw ${what}\n${log}`);
  }
}

(async () => {
  const { server, url } = await serve(path.resolve(process.argv[2]));
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: 'firefox', executablePath: firefox, protocol: 'webDriverBiDi', headless: false,
      extraPrefsFirefox: { 'webgl.force-enabled': true, 'media.autoplay.blocking_policy': 2 },
    });
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.setViewport({ width: 390, height: 844 });
    await page.goto(url);
    await waitFor(page, 'the first frame', `!!(${started})`);
    await waitFor(page, 'the privacy notice', 'hopline.rect("Accept") !== null');
    const r = await page.evaluate('hopline.rect("Accept")');
    await page.mouse.click(Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2));
    await waitFor(page, 'the home menu after the tap', 'hopline.rect("Play Button") !== null');
    console.log('firefox: drew the page and took a tap');
    await page.goto(url + '?autoplay&seed=5&scene=GameScene');
    await waitFor(page, 'a run', `!!(${started}) && hopline.scene() === "GameScene"`);
    // A software-rendered page on a busy machine may draw slowly: the run must go on, however fast.
    const f0 = await page.evaluate('hopline.frames()');
    const since = Date.now();
    let f1 = f0;
    while (f1 - f0 <= 10 && Date.now() - since < 20000) {
      await new Promise((r) => setTimeout(r, 1000));
      f1 = await page.evaluate('hopline.frames()');
    }
    const seconds = Math.round((Date.now() - since) / 1000);
    assert.ok(f1 - f0 > 10, `the run goes on (${f1 - f0} frames in ${seconds} s)`);
    const picture = path.join(process.argv[3], 'firefox_run.png');
    await page.screenshot({ path: picture });
    execFileSync('python3', [path.join(__dirname, '../../tests/suites/png_check.py'), picture], { stdio: 'inherit' });
    const logged = await page.evaluate('hopline.log().split("\\n").filter((l) => l.startsWith("error"))');
    assert.deepStrictEqual(logged, [], 'no error in the game log');
    assert.deepStrictEqual(errors, [], 'no uncaught error in the page');
    console.log(`firefox: passed (${f1 - f0} frames of a run in ${seconds} s)`);
  } finally {
    if (browser) await browser.close().catch(() => {});
    server.close();
  }
})().catch((e) => { console.error('firefox: FAILED: ' + (e.stack || e)); process.exit(1); });
