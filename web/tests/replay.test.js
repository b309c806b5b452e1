// Replays in the browser: a run swiped by touch on a phone-sized page is recorded
// (its replay file is kept for the desktop build to verify), then watched through a ?replay=
// link on a fresh page, whose picture is kept.
// Usage: node web/tests/replay.test.js <site> <out dir>
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { serve, launch, phone, swiper, until: untilWithin } = require('./browser.js');
// A whole run can pass before what these checks wait for.
const until = (page, what, fn, arg, timeout = 60000) => untilWithin(page, what, fn, arg, timeout);

const [site, out] = process.argv.slice(2);

async function tapRun(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url + '?scene=GameScene&seed=12');
  await until(page, 'the run', () => window.Module && Module.hoplineFirstFrameTime && window.hopline && hopline.scene() === 'GameScene' &&
    hopline.frames() > 30);
  // A new player steers by swiping (the buttons are the other control type): a swipe left or
  // right by turns, about one a second, as a phone sends it.
  const cdp = await context.newCDPSession(page);
  const swipeOnce = swiper(cdp);
  const swipe = (dx) => swipeOnce(page, dx);
  let taps = 0;
  for (let i = 0; i < 300; i++) {
    if (await page.evaluate(() => hopline.lastReplay() !== null)) break;
    await swipe(taps % 2 ? -120 : 120);
    taps++;
    await page.waitForTimeout(900);
  }
  const bytes = await page.evaluate(() => hopline.lastReplay());
  assert.ok(bytes, 'the run ended and left its replay');
  const file = path.join(out, 'browser-run-1.hlr');
  fs.writeFileSync(file, Buffer.from(bytes));
  console.log(`replay: a run of ${taps} swipes recorded in the browser, ${bytes.length} bytes, kept as ${file}`);
  await context.close();
  return Buffer.from(bytes);
}

async function watchFilm(browser, url, bytes) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const link = url + '?replay=' + bytes.toString('base64url');
  console.log(`replay: the link is ${link.length} characters`);
  await page.goto(link);
  await until(page, 'the film', () => window.Module && Module.hoplineFirstFrameTime && window.hopline && hopline.scene() === 'GameScene' &&
    hopline.frames() > 60);
  const status = await page.evaluate(() => hopline.text('Replay Film/Status'));
  assert.ok(status && status.startsWith('REPLAY'), 'the film shows its bar: ' + status);
  await page.waitForTimeout(1500);
  const shot = path.join(out, 'web_replay_film.png');
  await page.screenshot({ path: shot });
  console.log(`replay: the film on a 390 x 844 page, picture kept as ${shot} (${await page.evaluate(() => hopline.text('Replay Film/Status'))})`);
  await context.close();
}

(async () => {
  const { server, url } = await serve(path.resolve(site));
  const browser = await launch();
  try {
    const bytes = await tapRun(browser, url);
    await watchFilm(browser, url, bytes);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
