// Kills Chromium with SIGKILL while the web build autoplays, on one persistent profile, and checks
// what the page reads after each restart against what it showed at the kill. Each round: start
// the browser, load the game (autoplaying), wait for a run to end (or at most a random 15-35 s
// of play, so a long run is killed mid-run), wait a random 0-2.5 s more,
// note the page's best, coins and game overs (and whether the page's store said everything was
// on the disk: hopline.storage().saved, where the build has it), kill the browser's whole process
// group, and read the values again at the next start.
// Usage: node tests/soak/web_kill_soak.js <site dir> [kills (50)] [profile dir]
// Prints one line a kill and a summary: kills that lost anything the page showed, and kills that
// lost anything the page had said was saved (must be 0).
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require(path.join(__dirname, '../../web/node_modules/playwright-core'));
const { serve, chromiumPath } = require('../../web/tests/browser.js');

const [site, killsArg, profileArg] = process.argv.slice(2);
if (!site) {
  console.error('usage: web_kill_soak.js <site dir> [kills] [profile dir]');
  process.exit(2);
}
const kills = Number(killsArg || 50);
const profile = profileArg || fs.mkdtempSync(path.join(os.tmpdir(), 'hopline-kill-'));
const fields = ['Highscore', 'iCoins_available', 'numberOfGameOver'];

function startBrowser() {
  const args = [`--user-data-dir=${profile}`, '--headless', '--remote-debugging-port=0',
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--noerrdialogs', '--disable-session-crashed-bubble', 'about:blank'];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const child = spawn(chromiumPath(), args, { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('the browser never listened:\n' + text)), 30000);
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        child.stderr.removeAllListeners('data');
        child.stderr.resume();
        resolve({ child, ws: m[1] });
      }
    });
    child.on('exit', () => reject(new Error('the browser exited at start:\n' + text)));
  });
}

const read = (page) => page.evaluate((names) => {
  const values = {};
  for (const n of names) values[n] = hopline.storeInt(n);
  const saved = typeof hopline.storage === 'function' ? hopline.storage().saved : null;
  return { values, saved };
}, fields);

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function round(url, seed) {
  const { child, ws } = await startBrowser();
  const exited = new Promise((r) => child.once('exit', r));
  const browser = await chromium.connectOverCDP(ws);
  const context = browser.contexts()[0];
  const page = context.pages()[0] || await context.newPage();
  await page.goto(`${url}?autoplay&seed=${seed}`);
  await page.waitForFunction(() => window.Module && Module.hoplineFirstFrameTime && window.hopline, null,
    { timeout: 60000 });
  const atStart = await read(page);
  // Play until a run ends (or 15-35 s: the kill then comes mid-run), then a moment more.
  let lastSaved = atStart.saved ? atStart.values : null;
  const deadline = Date.now() + 15000 + Math.random() * 20000;
  let now = atStart;
  while (Date.now() < deadline) {
    await sleep(100);
    now = await read(page);
    if (now.saved) lastSaved = now.values;
    if (now.values.numberOfGameOver > atStart.values.numberOfGameOver) break;
  }
  const wait = Date.now() + Math.random() * 2500;
  while (Date.now() < wait) {
    await sleep(50);
    now = await read(page);
    if (now.saved) lastSaved = now.values;
  }
  process.kill(-child.pid, 'SIGKILL');
  await exited;
  browser.close().catch(() => {});
  return { atStart, atKill: now, lastSaved };
}

function lost(before, after) {
  const out = {};
  let any = false;
  for (const n of fields) {
    out[n] = Math.max(0, before[n] - after[n]);
    if (out[n] > 0) any = true;
  }
  return any ? out : null;
}

(async () => {
  const { server, url } = await serve(path.resolve(site));
  const totals = { kills: 0, lostShown: 0, lostSaved: 0, savedAtKill: 0, sums: {} };
  for (const n of fields) totals.sums[n] = 0;
  let previous = null;
  try {
    for (let i = 1; i <= kills + 1; i++) {
      const r = await round(url, i);
      if (previous) {
        const shown = lost(previous.atKill.values, r.atStart.values);
        const saved = previous.lastSaved ? lost(previous.lastSaved, r.atStart.values) : null;
        totals.kills++;
        if (previous.atKill.saved) totals.savedAtKill++;
        if (shown) {
          totals.lostShown++;
          for (const n of fields) totals.sums[n] += shown[n];
        }
        if (saved) totals.lostSaved++;
        console.log(`kill ${i - 1}: page ${JSON.stringify(previous.atKill.values)} saved=${previous.atKill.saved}` +
          ` -> after restart ${JSON.stringify(r.atStart.values)}` + (shown ? ` LOST ${JSON.stringify(shown)}` : '') +
          (saved ? ` LOST-SAVED ${JSON.stringify(saved)}` : ''));
      }
      previous = r;
      if (i === kills + 1) break;
    }
  } finally {
    server.close();
  }
  console.log(`web_kill_soak: ${totals.kills} kills; ${totals.lostShown} lost something the page showed ` +
    `(best ${totals.sums.Highscore}, coins ${totals.sums.iCoins_available}, game overs ${totals.sums.numberOfGameOver} in all); ` +
    `${totals.savedAtKill} came after the page said all was saved; ${totals.lostSaved} lost something the page had said was saved`);
  process.exit(totals.lostSaved === 0 ? 0 : 1);
})().catch((e) => { console.error('web_kill_soak: FAILED: ' + (e.stack || e)); process.exit(1); });
