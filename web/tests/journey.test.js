// The web build in headless Chromium on a phone-sized viewport with touch: a new player's way
// through the game, what survives a reload, an offline start, pausing when the page goes away,
// audio unlocked by the first touch, and a browser that refuses to store anything.
// Usage: node journey.test.js <site dir> <artefacts dir> <pugixml dump of the language file>
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { serve, launch, phone, started, until } = require('./browser.js');

const [site, artefacts, nativeDump] = process.argv.slice(2);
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
  page.on('pageerror', (e) => problems.push('page error: ' + (e.stack || e.message)));
  page.on('requestfailed', (r) => problems.push('request failed: ' + r.url() + ' ' + (r.failure() || {}).errorText));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  return problems;
}

const onScreen = (p) => hopline.rect(p) !== null;

async function tap(page, objectPath, timeout = 30000) {
  await until(page, objectPath + ' on screen', onScreen, objectPath, timeout);
  const r = await page.evaluate((p) => hopline.rect(p), objectPath);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  console.log(`journey: tapped ${objectPath}`);
}

// PLAY once: the run scene loads.
async function play(page, what) {
  await tap(page, 'Play Button');
  try {
    await page.waitForFunction(() => hopline.scene() === 'GameScene', null, { timeout: 20000, polling: 100 });
  } catch (e) {
    throw new Error(`PLAY never started ${what} (scene ${await page.evaluate(() => hopline.scene())})`);
  }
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

// What a reload must keep and an erase must reset.
const progressOf = (page) => page.evaluate(() => ({ best: hopline.storeInt('Highscore'),
  coins: hopline.storeInt('iCoins_available'), skin: hopline.storeInt('CurrentBall_skin'),
  skins: hopline.storeString('All_Unlocked_Ballskin_IDs'), language: hopline.storeString('current_language') }));

// Buys the third skin (250 iCoins) in the skin shop and closes the shop.
async function buySkin(page) {
  const before = await page.evaluate(() => hopline.storeInt('iCoins_available'));
  await tap(page, 'Skin Shop Button');
  await page.waitForTimeout(800); // the window opens
  await tap(page, 'Mint');
  await until(page, 'the purchase dialog', onScreen, 'Skin purchase/Card/Buy');
  await page.waitForTimeout(500);
  await shot(page, 'shop');
  await tap(page, 'Skin purchase/Card/Buy');
  await until(page, 'the skin bought', () => hopline.storeInt('CurrentBall_skin') === 2, null, 5000);
  assert.strictEqual(await page.evaluate(() => hopline.storeInt('iCoins_available')), before - 250);
  await page.waitForTimeout(500);
  await tap(page, 'Ball skin shop/Inner_panel/Close');
  await until(page, 'the shop closed', () => !hopline.active('Ball skin shop/Inner_panel'), null, 5000);
  await page.waitForTimeout(1000); // its window finishes going away
}

// Picks Spanish in the settings window; the home menu's texts follow.
async function chooseSpanish(page) {
  // Once a window starts closing it takes no touches: one tap, right after the shop, opens it.
  await tap(page, 'Settings Button');
  await until(page, 'the language drop-down', onScreen, 'Language Dropdown', 5000);
  await page.waitForTimeout(800); // the window finishes opening
  await tap(page, 'Language Dropdown');
  const options = await page.evaluate(() => hopline.dropdownOptions('Language Dropdown'));
  const index = options.findIndex((o) => /espa/i.test(o));
  assert.ok(index >= 0, 'Spanish is offered: ' + options.join(', '));
  await until(page, 'the language list open', (i) => hopline.dropdownOption('Language Dropdown', i) !== null, index, 5000);
  const r = await page.evaluate((i) => hopline.dropdownOption('Language Dropdown', i), index);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  await until(page, 'Spanish chosen', () => hopline.storeString('current_language') === 'Spanish', null, 5000);
  await page.waitForTimeout(800); // the labels are translated a moment later
  await shot(page, 'settings_spanish');
  await tap(page, 'Settings Window/Inner_panel/Close');
  await until(page, 'the settings closed', () => !hopline.active('Settings Window/Inner_panel'), null, 5000);
  await page.waitForTimeout(1000); // its window finishes going away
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
  // Written where an earlier build kept its save: the reload moves them into the page's store.
  await page.evaluate(() => {
    localStorage.setItem('hopline/TutorialMode', 's:False');
    localStorage.setItem('hopline/PlayCount', 'i:1');
    localStorage.setItem('hopline/iCoins_available', 'i:1000');
  });
  await page.reload();
  await started(page);
  await until(page, 'the home menu', onScreen, 'Play Button');
  await page.waitForTimeout(1000); // the curtain leaves
  await buySkin(page);
  await chooseSpanish(page);

  // The offer's and the advert's countdowns are held from here, so a starved machine taps what it
  // sees; they are let go where the journey needs a countdown to end something.
  await page.evaluate(() => hopline.holdCountdowns(true));
  await play(page, 'a run');
  await until(page, 'a run', () => hopline.scene() === 'GameScene' && hopline.rect('Left Button') !== null);
  await until(page, "the run's music sounding", () => hopline.soundsPlaying().looping > 0, null, 15000);
  // Hiding the page pauses the run as losing the window's focus does on the desktop (at once:
  // left alone while a picture is taken, the ball would fall first).
  await page.waitForTimeout(500);
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await until(page, 'the run paused', () => hopline.timeScale() === 0, null, 5000);
  await page.waitForTimeout(300);
  await shot(page, 'paused');
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  if (await page.evaluate(() => hopline.rect('Resume'))) await tap(page, 'Resume');
  await page.waitForTimeout(300);
  await shot(page, 'run');
  // Steering taps while the steering buttons are up (the first miss may end the flight early).
  for (const side of ['Left Button', 'Right Button', 'Left Button']) {
    const r = await page.evaluate((p) => hopline.rect(p), side);
    if (r) await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
    await page.waitForTimeout(400);
  }
  await swipe(page, cdp, [120, 600], [300, 600]);
  await page.waitForTimeout(300);
  await swipe(page, cdp, [300, 600], [100, 600]);

  // Left alone, the ball falls: the continuation offer comes and is taken by the house advert.
  await tap(page, 'Watch Ad To Continue', 90000);
  await until(page, 'the house advert', onScreen, 'Advert/Card/Close', 20000);
  await shot(page, 'advert');
  // The player chose Spanish: the house advert's card speaks it too.
  assert.strictEqual(await page.evaluate(() => hopline.text('Advert/Card/Countdown')), 'Premio en 5',
    'the held advert has not begun its five seconds, in Spanish');
  // Let go, the advert runs its five seconds and the run goes on; the countdowns are held again
  // from inside the page the moment it does, before the next fall brings the offer back. A frame
  // counts a third of a second at most, so on a starved page (a frame or two a second) a
  // countdown's five seconds take far longer in real time: the waits on them allow a minute.
  await page.evaluate(() => hopline.holdCountdowns(false));
  await until(page, 'the run going on after the advert', () => {
    const goingOn = hopline.timeScale() === 1 && !hopline.active('Advert');
    if (goingOn) hopline.holdCountdowns(true);
    return goingOn;
  }, null, 60000);
  // The offer is back without its advert button (one advert continue a run); let go, its
  // countdown ends the run.
  await until(page, 'the second offer', onScreen, 'Pay To Continue', 90000);
  assert.strictEqual(await page.evaluate(() => hopline.rect('Watch Ad To Continue')), null,
    'one advert continue a run');
  assert.strictEqual(await page.evaluate(() => hopline.text('Continuation Menu/Card/Countdown')), '5',
    'the held offer has not begun its count');
  await shot(page, 'offer');
  await page.evaluate(() => hopline.holdCountdowns(false));
  await until(page, 'the game end', onScreen, 'Game End Menu', 60000);
  await page.waitForTimeout(1000);
  await shot(page, 'gameend');

  const progress = await progressOf(page);
  console.log('journey: saved after the run', JSON.stringify(progress));
  assert.strictEqual(progress.skin, 2);
  assert.strictEqual(progress.language, 'Spanish');

  // A reload keeps it all.
  await page.reload();
  await started(page);
  await until(page, 'the home menu after a reload, without the privacy notice', onScreen, 'Play Button');
  assert.deepStrictEqual(await progressOf(page), progress, 'a reload keeps the saved progress');
  assert.strictEqual(await page.evaluate(() => hopline.rect('Accept')), null);
  await until(page, 'the home menu in Spanish', () => /JUGAR/.test(hopline.text('Play Button')), null, 5000);

  // With the network cut, the service worker's copy starts the game and it plays.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await started(page);
  await play(page, 'an offline run');
  await page.waitForTimeout(1500);
  await shot(page, 'offline_run');
  await context.setOffline(false);

  // Erasing the saved data brings back a new player's start, and a reload keeps it erased.
  await page.reload();
  await started(page);
  await until(page, 'the home menu', onScreen, 'Play Button');
  await page.waitForTimeout(1000);
  await tap(page, 'Erase Button');
  await tap(page, 'Erase Dialog/Card/Confirm');
  await until(page, 'the privacy notice after the erase', onScreen, 'Accept');
  await page.reload();
  await started(page);
  await until(page, 'the privacy notice after a reload', onScreen, 'Accept');
  assert.deepStrictEqual(await progressOf(page),
    { best: 0, coins: 0, skin: 0, skins: '0,1', language: 'English' }, 'an erase resets the progress');

  assert.deepStrictEqual(problems.filter((p) => !/ERR_INTERNET_DISCONNECTED/.test(p)), [], 'no console error, no failed request');
  await context.close();
}

// The language file as the page's reader (the browser's DOMParser) gives it, against the
// desktop's (pugixml) dump of the same file.
async function sameTexts(browser, url, nativeDump) {
  const { context, page, problems } = await newPlayer(browser);
  await page.goto(url);
  await started(page);
  const dump = await page.evaluate(() => hopline.xmlDump('/assets/language/lang.xml'));
  const native = fs.readFileSync(nativeDump, 'utf8');
  assert.ok(native.split('\n').length > 100, 'the desktop dump holds the language table');
  if (dump !== native) {
    const a = dump.split('\n'), b = native.split('\n');
    const at = a.findIndex((line, i) => line !== b[i]);
    assert.fail(`the browser reads the language file differently from pugixml at line ${at + 1}:\n` +
      `  browser: ${a[at]}\n  pugixml: ${b[at]}`);
  }
  console.log(`journey: the browser's XML reader gives the same ${native.split('\n').length - 1} elements as pugixml`);
  assert.deepStrictEqual(problems, [], 'no console error, no failed request');
  await context.close();
}

// Private modes and full disks: both of the browser's stores are refused; the game plays and says so.
async function refusedStore(browser, url) {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    for (const name of ['indexedDB', 'localStorage']) {
      Object.defineProperty(window, name, {
        get() { throw new DOMException('The storage is disabled', 'SecurityError'); } });
    }
  });
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(url);
  await started(page);
  await until(page, 'the notice that nothing is kept',
    () => getComputedStyle(document.getElementById('storeNotice')).display !== 'none', null, 10000);
  assert.match(await page.evaluate(() => hopline.log()), /refuses to keep saved state/);
  await tap(page, 'Accept');
  await play(page, 'a run without a store');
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
    await sameTexts(browser, url, nativeDump);
    await journey(browser, url);
    await refusedStore(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('journey: passed');
})().catch((e) => { console.error('journey: FAILED: ' + (e.stack || e)); process.exit(1); });
