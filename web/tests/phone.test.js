// What a phone player meets in the page itself, in headless Chromium: a first visit fetches each
// file once and no icon; hiding the page stops the sound and pauses the run inside the event; a
// lost GL context comes back and the game draws again; Back closes a window, then leaves the
// page; someone else's address parameters leave the game's alone; and at phone, tablet and
// desktop sizes, upright and on their side, the game stands in a centred portrait column whose
// small controls still take a tap that lands a fingertip's width from their middle.
// Usage: node phone.test.js <site dir> <artefacts dir>
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { serve, launch, phone, started, until } = require('./browser.js');

const [site, artefacts] = process.argv.slice(2);
const pngCheck = path.join(__dirname, '../../tests/suites/png_check.py');

async function shot(page, name) {
  const file = path.join(artefacts, `web_${name}.png`);
  await page.screenshot({ path: file });
  execFileSync('python3', [pngCheck, file], { stdio: 'inherit' });
  console.log(`phone: ${name} picture kept as ${file}`);
}

const onScreen = (p) => hopline.rect(p) !== null;

async function tap(page, objectPath) {
  await until(page, objectPath + ' on screen', onScreen, objectPath);
  const r = await page.evaluate((p) => hopline.rect(p), objectPath);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

// A returning player (notice accepted, lessons passed) at the home menu.
async function atHome(context, url) {
  await context.addInitScript(() => {
    if (localStorage.getItem('hopline/NewPlayerSetUp_Status')) return;
    localStorage.setItem('hopline/TutorialMode', 's:False');
    localStorage.setItem('hopline/PlayCount', 'i:1');
  });
  const page = await context.newPage();
  await page.goto(url);
  await started(page);
  await until(page, 'the notice or the home menu', () => hopline.rect('Accept') || hopline.rect('Play Button'));
  if (await page.evaluate(() => hopline.rect('Accept') !== null)) await tap(page, 'Accept');
  await until(page, 'the home menu', onScreen, 'Play Button');
  await page.waitForTimeout(1000); // the curtain leaves
  return page;
}

async function firstVisit(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const fetched = {};
  page.on('request', (r) => {
    if (!/^https?:/.test(r.url())) return; // the page's own data: and blob: addresses
    const name = new URL(r.url()).pathname.replace(/^\//, '') || './';
    fetched[name] = (fetched[name] || 0) + 1;
  });
  await page.goto(url);
  await started(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1000);
  const again = Object.entries(fetched).filter(([, n]) => n > 1);
  assert.deepStrictEqual(again, [], 'every file of a first visit comes down once: ' + JSON.stringify(fetched));
  const icons = Object.keys(fetched).filter((n) => /\.png$/.test(n));
  assert.deepStrictEqual(icons, [], 'no icon is fetched before an install');
  // Offline, the worker's copy (taken from what the page downloaded) starts the game.
  await context.setOffline(true);
  await page.reload();
  await started(page);
  await context.setOffline(false);
  console.log(`phone: first visit fetched ${Object.keys(fetched).join(', ')} once each; offline start from them`);
  await context.close();
}

// The hide event is acted on in itself: by the time it returns the run is paused and the sound
// asked to stop (a hidden page gets no more frames to do it in).
async function hiddenPage(browser, url) {
  const context = await browser.newContext(phone);
  const page = await atHome(context, url);
  await tap(page, 'Play Button');
  await until(page, 'a run', () => hopline.scene() === 'GameScene' && hopline.timeScale() === 1);
  await page.waitForTimeout(300);
  const inEvent = await page.evaluate(() => {
    const asked = [];
    const suspend = AudioContext.prototype.suspend;
    AudioContext.prototype.suspend = function () { asked.push('suspend'); return suspend.call(this); };
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
    return { asked, timeScale: hopline.timeScale(), paused: hopline.active('Canvas/Pause Menu') };
  });
  assert.deepStrictEqual(inEvent.asked, ['suspend'], 'the sound is suspended inside the event');
  assert.strictEqual(inEvent.timeScale, 0, 'the run is paused inside the event');
  await until(page, 'the sound stopped', () => hopline.audioStates().every((s) => s !== 'running'), null, 5000);
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await until(page, 'the sound back', () => hopline.audioStates().includes('running'), null, 5000);
  console.log('phone: hiding the page paused the run and suspended the sound in the event itself');
  await context.close();
}

// WEBGL_lose_context takes the context away and gives it back, as a phone under memory pressure
// does: the run pauses, and once the context is back the game draws again (not the page's navy).
async function lostContext(browser, url) {
  const context = await browser.newContext(phone);
  const page = await atHome(context, url);
  await tap(page, 'Play Button');
  await until(page, 'a run', () => hopline.scene() === 'GameScene' && hopline.timeScale() === 1);
  await page.waitForTimeout(500);
  await page.evaluate(() => {
    window.hoplineLoser = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    hoplineLoser.loseContext();
  });
  await until(page, 'the run paused while the context is lost', () => hopline.timeScale() === 0, null, 5000);
  const framesLost = await page.evaluate(() => hopline.frames());
  await page.waitForTimeout(500);
  assert.strictEqual(await page.evaluate(() => hopline.frames()), framesLost, 'no frame runs without a context');
  await page.evaluate(() => hoplineLoser.restoreContext());
  await until(page, 'frames again', (n) => hopline.frames() > n + 10, framesLost, 10000);
  assert.match(await page.evaluate(() => hopline.log()), /GL context is back/);
  await shot(page, 'context_restored');
  // The picture is the game's, not an empty canvas: more than the background's one colour.
  const colours = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = 64; copy.height = 128;
    const c2d = copy.getContext('2d');
    c2d.drawImage(canvas, 0, 0, 64, 128);
    const data = c2d.getImageData(0, 0, 64, 128).data, seen = new Set();
    for (let i = 0; i < data.length; i += 4) seen.add((data[i] >> 4) + ',' + (data[i + 1] >> 4) + ',' + (data[i + 2] >> 4));
    resolve(seen.size);
  })));
  assert.ok(colours > 8, `the restored canvas draws the game (${colours} colours)`);
  await tap(page, 'Resume');
  await until(page, 'the run going on', () => hopline.timeScale() === 1, null, 10000);
  console.log(`phone: the context came back and the game drew again (${colours} colours), the run resumed`);
  await context.close();
}

// Back closes the open window; at the bare home menu it is the browser's again: the page goes
// back to where the player came from.
async function backKey(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto('about:blank');
  await context.addInitScript(() => {
    localStorage.setItem('hopline/TutorialMode', 's:False');
    localStorage.setItem('hopline/PlayCount', 'i:1');
  });
  await page.goto(url);
  await started(page);
  await until(page, 'the notice or the home menu', () => hopline.rect('Accept') || hopline.rect('Play Button'));
  if (await page.evaluate(() => hopline.rect('Accept') !== null)) await tap(page, 'Accept');
  await until(page, 'the home menu', onScreen, 'Play Button');
  await page.waitForTimeout(1000);
  await tap(page, 'Settings Button');
  await until(page, 'the settings window', (p) => hopline.active(p), 'Settings Window/Inner_panel', 5000);
  await page.waitForTimeout(800);
  await page.evaluate(() => history.back());
  await until(page, 'the settings closed by Back', (p) => !hopline.active(p), 'Settings Window/Inner_panel', 5000);
  assert.ok(page.url().startsWith(url), 'the page stays while a window takes the press');
  await page.waitForTimeout(1000);
  await page.evaluate(() => history.back());
  await page.waitForURL('about:blank', { timeout: 10000 });
  console.log('phone: Back closed the settings, then left the page from the home menu');
  await context.close();
}

async function foreignParameters(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const warnings = [];
  page.on('console', (m) => warnings.push(m.text()));
  await page.goto(url + '?utm_source=news&scene=GameScene&fbclid=x');
  await started(page);
  await until(page, 'the scene the address asked for', () => hopline.scene() === 'GameScene', null, 10000);
  const log = await page.evaluate(() => hopline.log());
  assert.doesNotMatch(log, /options are ignored/);
  assert.strictEqual((log.match(/not the game's/g) || []).length, 1, 'one line names the passed-over parameters');
  console.log("phone: utm_source and fbclid passed over, scene=GameScene taken");
  await context.close();
}

// The controls' drawn sizes, in CSS pixels.
async function drawnSizes(page, names) {
  return page.evaluate((names) => names.map((n) => [n, hopline.rect(n)]).filter(([, r]) => r)
    .map(([n, r]) => `${n} ${r.width.toFixed(0)}x${r.height.toFixed(0)}`), names);
}

// A tap beside a control drawn smaller than a fingertip, still within 44 CSS pixels of its
// middle, is taken by it; false when the control is drawn big enough not to need it.
async function tapBeside(page, objectPath) {
  const r = await page.evaluate((p) => hopline.rect(p), objectPath);
  assert.ok(r, objectPath + ' on screen');
  if (r.height >= 44) return false;
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height + (44 - r.height) / 2 - 2);
  return true;
}

async function viewports(browser, url) {
  const sizes = [[320, 568], [390, 844], [768, 1024], [844, 390], [1366, 768]];
  for (const [width, height] of sizes) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2,
      isMobile: width < 1000, hasTouch: true });
    const page = await atHome(context, url);
    const stage = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    assert.ok(stage.width <= stage.height * 0.75 + 1, `${width}x${height}: the game stands in a portrait column`);
    assert.ok(Math.abs(stage.left + stage.width / 2 - width / 2) < 2, `${width}x${height}: the column is centred`);
    await shot(page, `home_${width}x${height}`);
    const home = await drawnSizes(page, ['Play Button', 'Settings Button', 'Skin Shop Button', 'Erase Button']);
    if (await tapBeside(page, 'Settings Button')) {
      await until(page, 'the settings from a tap beside its button', (p) => hopline.active(p),
        'Settings Window/Inner_panel', 5000);
      await page.waitForTimeout(800);
      await page.evaluate(() => history.back());
      await until(page, 'the settings closed', (p) => !hopline.active(p), 'Settings Window/Inner_panel', 5000);
      await page.waitForTimeout(1000);
    }
    await tap(page, 'Play Button');
    await until(page, 'a run', () => hopline.scene() === 'GameScene');
    // A new player's first run is the tutorial: its steering buttons come with the first lesson,
    // after the starter groups have hopped by themselves.
    await page.waitForTimeout(1500);
    await until(page, 'the steering buttons',
      () => hopline.rect('Left Button') !== null && hopline.rect('Right Button') !== null);
    await page.waitForTimeout(300);
    await shot(page, `run_${width}x${height}`);
    const run = await drawnSizes(page, ['Left Button', 'Right Button', 'Pause Button']);
    for (const side of ['Left Button', 'Right Button']) {
      const r = await page.evaluate((p) => hopline.rect(p), side);
      assert.ok(r.width >= 44 && r.height >= 44, `${width}x${height}: ${side} is drawn a fingertip wide`);
    }
    if (await tapBeside(page, 'Pause Button'))
      await until(page, 'the pause from a tap beside its button', () => hopline.timeScale() === 0, null, 5000);
    console.log(`phone: ${width}x${height}: column ${stage.width.toFixed(0)}x${stage.height.toFixed(0)}, ` +
      `drawn ${home.concat(run).join(', ')}`);
    await context.close();
  }
}

(async () => {
  fs.mkdirSync(artefacts, { recursive: true });
  const { server, url } = await serve(path.resolve(site));
  const browser = await launch();
  try {
    await firstVisit(browser, url);
    await foreignParameters(browser, url);
    await hiddenPage(browser, url);
    await lostContext(browser, url);
    await backKey(browser, url);
    await viewports(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('phone: passed');
})().catch((e) => { console.error(e); process.exit(1); });
