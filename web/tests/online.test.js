// The browser build against the leaderboard server: hopline-server is started on a loopback port
// (SQLite in a temporary folder, CORS for the page's origin), the page signs in and fetches its
// tickets, a run is swiped on a phone-sized page from a ticket's seed and handed in, the server's
// game verifier takes it, and the leaderboard screen shows it (picture kept).
// Both loads that play go straight into the run scene: a first visit to the start-up scene would
// make the next run the tutorial, which steers by its buttons only and waits for their presses.
// Usage: node web/tests/online.test.js <site> <out dir> <hopline-server> [settings lines file]
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const { spawn } = require('child_process');
const { serve, launch, phone, started, swiper, until: untilWithin } = require('./browser.js');
// A whole run can pass before what these checks wait for.
const until = (page, what, fn, arg, timeout = 60000) => untilWithin(page, what, fn, arg, timeout);

const [site, out, serverBinary] = process.argv.slice(2);

async function tap(page, objectPath) {
  await until(page, objectPath + ' on screen', (p) => hopline.rect(p) !== null, objectPath);
  const r = await page.evaluate((p) => hopline.rect(p), objectPath);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

function get(port, route) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: route }, (res) => {
      let body = '';
      res.on('data', (c) => (body += c));
      res.on('end', () => resolve({ status: res.statusCode, body: body ? JSON.parse(body) : null }));
    }).on('error', reject);
  });
}

async function startServer(origin, dataDir) {
  const portFile = path.join(dataDir, 'port');
  const proc = spawn(serverBinary, ['--data', path.join(dataDir, 'data'), '--port', '0', '--port-file', portFile,
    '--cors-origin', origin, '--workers', '1'], { stdio: ['ignore', 'inherit', 'inherit'] });
  for (let i = 0; i < 300 && !fs.existsSync(portFile); i++) await new Promise((r) => setTimeout(r, 100));
  assert.ok(fs.existsSync(portFile), 'the server started');
  return { proc, port: Number(fs.readFileSync(portFile, 'utf8')) };
}

async function swipeUntilTheRunEnds(context, page) {
  const cdp = await context.newCDPSession(page);
  const swipeOnce = swiper(cdp);
  const swipe = (dx) => swipeOnce(page, dx);
  // A swipe left or right by turns, about one a second; after 40 the ball is left to fall.
  for (let i = 0; i < 40; i++) {
    if (await page.evaluate(() => hopline.lastReplay() !== null)) return i;
    await swipe(i % 2 ? -120 : 120);
    await page.waitForTimeout(900);
  }
  await until(page, 'the end of the run', () => hopline.lastReplay() !== null);
  return 40;
}

(async () => {
  const { server: site_, url } = await serve(path.resolve(site));
  const origin = new URL(url).origin;
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'hopline-online-'));
  const { proc, port } = await startServer(origin, dataDir);
  const browser = await launch();
  try {
    const context = await browser.newContext(phone);
    await context.addInitScript((s) => { window.hoplineSettings = s; }, `games_service_url = http://127.0.0.1:${port}\n`);
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error' || process.env.ONLINE_DEBUG) console.log('page:', m.text()); });
    page.on('crash', () => console.log('page: crashed'));
    page.on('close', () => console.log('page: closed'));
    page.on('framenavigated', (f) => console.log('page: at', f.url()));
    const timer = Date.now();
    const seconds = () => ((Date.now() - timer) / 1000).toFixed(1);
    // The first load signs up and fetches the tickets; they are in the page's store for good
    // before the run is played from one.
    await page.goto(url + '?scene=GameScene');
    await started(page);
    await until(page, 'the sign-in and tickets', () => /games service: signed in/.test(hopline.log()) &&
      hopline.storeString('gs.online.tickets').trim() !== '' && hopline.storage().saved);
    console.log(`online: signed in with tickets after ${seconds()} s`);
    await page.goto(url + '?scene=GameScene');
    await started(page);
    await until(page, 'the run', () => hopline.scene() === 'GameScene' && hopline.frames() > 30);
    const swipes = await swipeUntilTheRunEnds(context, page);
    await until(page, 'the run handed to the games service', () => /queued for the board/.test(hopline.log()), null, 10000);
    console.log(`online: a run from a ticket ended after ${swipes} swipes, ${seconds()} s`);
    let board = null;
    for (let i = 0; i < 300; i++) {
      board = (await get(port, '/v1/boards/board_world_scores?period=all&top=10')).body;
      if (board && board.players >= 1) break;
      await page.waitForTimeout(100);
    }
    assert.ok(board && board.players === 1, 'the browser\'s run was verified onto the board: ' + JSON.stringify(board) +
      '\n' + (await page.evaluate(() => hopline.log())));
    console.log(`online: a run swiped in the browser was verified by the server: score ${board.top[0].score}, ${seconds()} s`);

    await page.goto(url);
    await started(page);
    // The privacy notice of a first visit says that runs go to the online leaderboard.
    await until(page, 'the privacy notice', (p) => hopline.rect(p) !== null, 'Accept');
    const notice = await page.evaluate(() => hopline.text('Privacy Canvas/Privacy Window/Inner Panel/Body'));
    assert.ok(/online leaderboard/.test(notice), 'the privacy notice says where runs go: ' + notice);
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(out, 'web_privacy_online.png') });
    await tap(page, 'Accept');
    // A tap while the home curtain still leaves is not taken: tapped again, up to four times.
    const row = 'OnlineGamesService/Canvas/Leaderboard/Card/Rows/Row0/Name';
    for (let attempt = 1; ; attempt++) {
      await tap(page, 'Leaderboard Button');
      try {
        await page.waitForFunction((p) => hopline.rect(p) !== null, row, { timeout: 10000, polling: 100 });
        break;
      } catch (e) {
        if (attempt === 4) await until(page, 'the board\'s rows', (p) => hopline.rect(p) !== null, row, 1000);
      }
    }
    await page.waitForTimeout(500);
    const name = await page.evaluate(() => hopline.text('OnlineGamesService/Canvas/Leaderboard/Card/Rows/Row0/Name'));
    assert.ok(name && name.startsWith('Player#'), 'the board lists the player: ' + name);
    const shot = path.join(out, 'web_leaderboard.png');
    await page.screenshot({ path: shot });
    console.log(`online: the leaderboard on a 390 x 844 page after ${seconds()} s, picture kept as ${shot}`);
    await context.close();
  } finally {
    await browser.close();
    site_.close();
    proc.kill('SIGTERM');
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
