// The web build in headless Chromium on a phone-sized viewport with touch: a new player's way
// through the game, what survives a reload, an offline start, pausing when the page goes away,
// audio unlocked by the first touch, and a browser that refuses to store anything.
// Usage: node journey.test.js <site dir> <artefacts dir>
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { serve, launch, phone } = require('./browser.js');

const [site, artefacts] = process.argv.slice(2);
const pngCheck = path.join(__dirname, '../../tests/suites/png_check.py');
let previousShot = null;

// Every picture is checked as the desktop smoke suite checks its own: not blank, not one flat
// colour, and not still the screen before it.
async function shot(page, name) {
  const file = path.join(artefacts, `web_${name}.png`);
  await page.screenshot({ path: file });
  const args = [pngCheck, file];
  if (previousShot) args.push('--differs-from', previousShot);
  execFileSync('python3', args, { stdio: 'inherit' });
  previousShot = file;
  console.log(`journey: ${name} picture kept as ${file}`);
}

// Console errors and failed requests fail the test; a page can allow expected ones.
function watch(page, allowed = []) {
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error' && !allowed.some((a) => a.test(m.text()))) problems.push('console: ' + m.text());
  });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('requestfailed', (r) => problems.push('request failed: ' + r.url() + ' ' + (r.failure() || {}).errorText));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  return problems;
}

async function started(page) {
  await page.waitForFunction(() => window.Module && Module.hoplineFirstFrameTime && window.hopline, null,
    { timeout: 30000 });
}

async function until(page, what, fn, arg, timeout = 30000) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 100 });
  } catch (e) {
    const log = await page.evaluate(() => hopline.log()).catch(() => '');
    throw new Error(`never saw ${what} (scene ${await page.evaluate(() => hopline.scene())})\n${log}`);
  }
}

const onScreen = (p) => hopline.rect(p) !== null;

async function tap(page, objectPath) {
  await until(page, objectPath + ' on screen', onScreen, objectPath);
  const r = await page.evaluate((p) => hopline.rect(p), objectPath);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  console.log(`journey: tapped ${objectPath}`);
}

// A swipe as a phone sends it: touchstart, a few moves, touchend.
async function swipe(page, cdp, from, to) {
  const point = (p) => [{ x: p[0], y: p[1], id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= 5; i++) {
    const p = [from[0] + (to[0] - from[0]) * i / 5, from[1] + (to[1] - from[1]) * i / 5];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function newPlayer(browser) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  return { context, page, problems: watch(page) };
}

async function journey(browser, url) {
  const { context, page, problems } = await newPlayer(browser);
  const cdp = await context.newCDPSession(page);
  await page.goto(url);
  await started(page);
  await until(page, 'the privacy notice', onScreen, 'Accept');
  // Headless Chromium lets sound start without a gesture, so only the state after it is checked.
  console.log('journey: audio before the first touch: ' + (await page.evaluate(() => hopline.audioStates())));
  await shot(page, 'privacy');

  await tap(page, 'Accept');
  await until(page, 'the home menu', onScreen, 'Play Button');
  await page.waitForTimeout(500);
  assert.deepStrictEqual(await page.evaluate(() => hopline.audioStates()), ['running'],
    'the first touch unlocks Web Audio');
  await shot(page, 'home');

  // As the desktop smoke suite does, the lessons are taken as passed so the run can be lost.
  await page.evaluate(() => {
    localStorage.setItem('hopline/TutorialMode', 's:False');
    localStorage.setItem('hopline/PlayCount', 'i:1');
    localStorage.setItem('hopline/iCoins_available', 'i:1000');
  });
  await page.reload();
  await started(page);

  await tap(page, 'Play Button');
  await until(page, 'a run', () => hopline.scene() === 'GameScene' && hopline.rect('Left Button') !== null);
  await page.waitForTimeout(1500);
  await shot(page, 'run');
  // Hiding the page pauses the run as losing the window's focus does on the desktop.
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await until(page, 'the run paused', () => hopline.timeScale() === 0, null, 5000);
  await page.waitForTimeout(300);
  await shot(page, 'paused');
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  if (await page.evaluate(() => hopline.rect('Resume'))) await tap(page, 'Resume');
  // Steering taps while the steering buttons are up (the first miss may end the flight early).
  for (const side of ['Left Button', 'Right Button', 'Left Button']) {
    const r = await page.evaluate((p) => hopline.rect(p), side);
    if (r) await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
    await page.waitForTimeout(400);
  }
  await swipe(page, cdp, [120, 600], [300, 600]);
  await page.waitForTimeout(300);
  await swipe(page, cdp, [300, 600], [100, 600]);

  // Hiding the page pauses the run as losing the window's focus does on the desktop.

  // Left alone, the ball falls: the continuation offer comes; it is taken by the house advert.
  await until(page, 'the continuation offer', onScreen, 'Watch Ad To Continue', 90000);
  await shot(page, 'offer');
  const watch = await page.evaluate(() => hopline.rect('Watch Ad To Continue'));
  if (watch) await page.touchscreen.tap(watch.x + watch.width / 2, watch.y + watch.height / 2);
  await page.waitForTimeout(1500);
  await shot(page, 'advert');
  // The house advert's card, or (when no advert was ready) the game end.
  await page.waitForTimeout(3000);
  previousShot = null; // the advert picture may already show the game end
  await shot(page, 'gameend');

  const progress = await page.evaluate(() => ({ best: hopline.storeInt('Highscore'),
    coins: hopline.storeInt('iCoins_available'), language: hopline.storeString('Language') }));
  console.log('journey: saved after the run', JSON.stringify(progress));

  // A reload keeps it all.
  await page.reload();
  await started(page);
  await page.waitForTimeout(1000);
  const after = await page.evaluate(() => ({ best: hopline.storeInt('Highscore'),
    coins: hopline.storeInt('iCoins_available'), language: hopline.storeString('Language') }));
  assert.deepStrictEqual(after, progress, 'a reload keeps the saved progress');
  await until(page, 'the home menu after a reload, without the privacy notice', onScreen, 'Play Button');
  assert.strictEqual(await page.evaluate(() => hopline.rect('Accept')), null);

  // With the network cut, the service worker's copy starts the game and it plays.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await started(page);
  await tap(page, 'Play Button');
  await until(page, 'an offline run', () => hopline.scene() === 'GameScene');
  await page.waitForTimeout(1500);
  await shot(page, 'offline_run');
  await context.setOffline(false);

  assert.deepStrictEqual(problems.filter((p) => !/ERR_INTERNET_DISCONNECTED/.test(p)), [], 'no console error, no failed request');
  await context.close();
}

// Private modes and full disks: the store is refused; the game plays and says so.
async function refusedStore(browser, url) {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('The storage is disabled', 'SecurityError'); } });
  });
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(url);
  await started(page);
  await until(page, 'the notice that nothing is kept',
    () => getComputedStyle(document.getElementById('storeNotice')).display !== 'none', null, 10000);
  assert.match(await page.evaluate(() => hopline.log()), /refuses to keep saved state/);
  await tap(page, 'Accept');
  await tap(page, 'Play Button');
  await until(page, 'a run without a store', () => hopline.scene() === 'GameScene');
  await page.waitForTimeout(1000);
  previousShot = null;
  await shot(page, 'store_refused');
  assert.deepStrictEqual(problems, [], 'no console error, no failed request');
  await context.close();
}

(async () => {
  fs.mkdirSync(artefacts, { recursive: true });
  const { server, url } = await serve(path.resolve(site));
  const browser = await launch();
  try {
    await journey(browser, url);
    await refusedStore(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('journey: passed');
})().catch((e) => { console.error('journey: FAILED: ' + (e.stack || e)); process.exit(1); });
