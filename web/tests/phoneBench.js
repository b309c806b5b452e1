// The web build as a phone meets it, in headless Chromium (SwiftShader), side by side with the
// floor page (bench/webFloor.c: a WebGL2 clear every frame) in one run, pages alternating, both
// served gzip-compressed by the same loopback host:
//  - a first visit: requests and bytes the host sent, the service worker's install included;
//  - navigation to the first drawn frame at 1x, 4x and 6x CPU throttle, cold (a new profile)
//    and warm (the same profile again: HTTP cache and service worker);
//  - the first frame on a simulated slow 4G link (1.6 Mbit/s down, 150 ms latency), cold;
//  - during 60 s of autoplayed play at 1x and 4x: the longest main-thread task (Chromium's own
//    trace of the page's main thread) and how many took over 8 ms, and the frame intervals
//    (requestAnimationFrame) as median, p95 and p99; the game as shipped (dynamic resolution) and
//    with its scene pinned at full scale (render_scale = 1), and the scale's steps it took.
// Usage: node phoneBench.js <site dir> <floor dir> [loads per figure, default 3] [play seconds, default 60]
// (the play runs on the test page beside the site, <site dir>-test, when there is one: its hook
// says when the autoplayed run has started and what the game logged)
// (PHONE_BENCH_ONLY=loads or =play runs only the loads or only the play; =visit only the first visit.)
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, launch, phone } = require('./browser.js');

const [site, floorSite, loadsArg, playArg] = process.argv.slice(2);
const loads = Number(loadsArg || 3);
const playSeconds = Number(playArg || 60);

const sorted = (xs) => xs.slice().sort((a, b) => a - b);
const quantile = (xs, q) => { const s = sorted(xs); return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN; };
const median = (xs) => quantile(xs, 0.5);
const ms = (x) => (Number.isFinite(x) ? x.toFixed(0) : '-');
// The page's service worker ready, or after a few seconds none (the floor registers none).
const workerReady = (page) => page.evaluate(() => Promise.race([
  navigator.serviceWorker ? navigator.serviceWorker.ready.then(() => true) : Promise.resolve(false),
  new Promise((resolve) => setTimeout(() => resolve(false), 5000))]));

async function firstFrame(context, url, { throttle = 1, network = null } = {}) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.Module && Module.hoplineFirstFrameTime, null, { timeout: 120000, polling: 50 });
  const t = await page.evaluate(() => Module.hoplineFirstFrameTime);
  return { page, cdp, t };
}

// Cold: a new profile each load; warm: that profile's second load, once its worker is ready.
async function coldAndWarm(browser, url, throttle) {
  const context = await browser.newContext(phone);
  const cold = await firstFrame(context, url, { throttle });
  await workerReady(cold.page);
  await cold.page.waitForTimeout(1500);
  await cold.page.close();
  const warm = await firstFrame(context, url, { throttle });
  await context.close();
  return { cold: cold.t, warm: warm.t };
}

async function firstVisit(browser, server, url) {
  server.sent.requests = {};
  server.sent.bytes = 0;
  const context = await browser.newContext(phone);
  const { page } = await firstFrame(context, url);
  await workerReady(page);
  await page.waitForTimeout(2000);
  const requests = Object.values(server.sent.requests).reduce((a, b) => a + b, 0);
  const result = { requests, bytes: server.sent.bytes, files: Object.keys(server.sent.requests).length };
  await context.close();
  return result;
}

// 60 s of play: the page's main-thread tasks from Chromium's trace, and the frame intervals.
// `settings` (a settings file's text) pins what the page would otherwise choose, e.g. the scale.
async function play(browser, url, throttle, seconds, settings = '') {
  const context = await browser.newContext(phone);
  if (settings) await context.addInitScript((text) => { window.hoplineSettings = text; }, settings);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.hoplineFirstFrameTime, null, { timeout: 60000 });
  if (url.includes('autoplay')) {
    await page.waitForFunction(() => window.hopline && hopline.scene() === 'GameScene', null, { timeout: 60000 });
  }
  await page.waitForTimeout(3000); // the run's first seconds
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await browser.startTracing(page, { categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
  const intervals = await page.evaluate((s) => new Promise((resolve) => {
    const out = [];
    let last = 0;
    const end = performance.now() + s * 1000;
    const step = (t) => {
      if (last) out.push(t - last);
      last = t;
      if (t < end) requestAnimationFrame(step); else resolve(out);
    };
    requestAnimationFrame(step);
  }), seconds);
  const trace = JSON.parse((await browser.stopTracing()).toString());
  // The scene scale's steps during the run, from the game's log (the test page's hook).
  const scales = await page.evaluate(() => (window.hopline && hopline.log ? hopline.log() : '').split('\n')
    .filter((l) => l.includes('the 3D scene is drawn at')).map((l) => l.replace(/.* at (\d+) %.*/, '$1')));
  await context.close();
  const events = trace.traceEvents || trace;
  const mainThreads = new Set(events.filter((e) => e.ph === 'M' && e.name === 'thread_name' &&
    e.args && e.args.name === 'CrRendererMain').map((e) => e.pid + ':' + e.tid));
  const onMain = (e) => e.ph === 'X' && mainThreads.has(e.pid + ':' + e.tid);
  const runs = events.filter((e) => onMain(e) && (e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask'));
  // A task that ran an animation frame is a frame of the game; the others are everything else
  // (messages, timers, the sound worker's answers, the page's events).
  const frameStarts = events.filter((e) => onMain(e) && e.name === 'FireAnimationFrame').map((e) => e.ts).sort((a, b) => a - b);
  const holdsFrame = (t) => {
    let lo = 0, hi = frameStarts.length;
    while (lo < hi) { const mid = (lo + hi) >> 1; if (frameStarts[mid] < t.ts) lo = mid + 1; else hi = mid; }
    return lo < frameStarts.length && frameStarts[lo] <= t.ts + t.dur;
  };
  const tasks = runs.map((e) => e.dur / 1000);
  const otherRuns = runs.filter((t) => !holdsFrame(t));
  const others = otherRuns.map((e) => e.dur / 1000);
  // What the longest of the other tasks spent their time in: the biggest events inside them.
  const inside = (t) => events.filter((e) => e.ph === 'X' && e.pid === t.pid && e.tid === t.tid && e !== t &&
    e.ts >= t.ts && e.ts + e.dur <= t.ts + t.dur && e.name !== 'RunTask' && e.name !== 'ThreadControllerImpl::RunTask')
    .sort((a, b) => b.dur - a.dur).slice(0, 2).map((e) => e.name + ' ' + (e.dur / 1000).toFixed(1)).join(' > ');
  const worstFrames = runs.filter(holdsFrame).sort((a, b) => b.dur - a.dur).slice(0, 3)
    .map((t) => (t.dur / 1000).toFixed(1) + ' ms [' + inside(t) + ']');
  const worstOthers = otherRuns.slice().sort((a, b) => b.dur - a.dur).slice(0, 3)
    .map((t) => (t.dur / 1000).toFixed(1) + ' ms [' + inside(t) + ']');
  return { intervals, longest: tasks.length ? Math.max(...tasks) : NaN, over8: tasks.filter((d) => d > 8).length,
    over50: tasks.filter((d) => d > 50).length, tasks: tasks.length, top: sorted(tasks).slice(-3).reverse(),
    longestOther: others.length ? Math.max(...others) : 0, othersOver8: others.filter((d) => d > 8).length, worstOthers,
    worstFrames, scales };
}

(async () => {
  const game = await serve(path.resolve(site), { gzip: true });
  const testSite = path.resolve(site) + '-test';
  const played = fs.existsSync(testSite) ? await serve(testSite, { gzip: true }) : game;
  const floor = await serve(path.resolve(floorSite), { gzip: true });
  const pages = [['game', game], ['floor', floor]];
  const browser = await launch();

  const only = process.env.PHONE_BENCH_ONLY || '';
  if (!only || only === 'loads' || only === 'visit') for (const [name, host] of pages) {
    const v = await firstVisit(browser, host.server, host.url);
    console.log(`first visit, ${name}: ${v.requests} requests for ${v.files} files, ${(v.bytes / 1024).toFixed(1)} KB sent (gzip)`);
  }

  if (!only || only === 'loads') for (const throttle of [1, 4, 6]) {
    const results = { game: { cold: [], warm: [] }, floor: { cold: [], warm: [] } };
    for (let i = 0; i < loads; i++) {
      for (const [name, host] of pages) {
        const r = await coldAndWarm(browser, host.url, throttle);
        results[name].cold.push(r.cold);
        results[name].warm.push(r.warm);
      }
    }
    const g = results.game, f = results.floor;
    console.log(`first frame at ${throttle}x: game cold ${ms(median(g.cold))} ms, warm ${ms(median(g.warm))} ms; ` +
      `floor cold ${ms(median(f.cold))} ms, warm ${ms(median(f.warm))} ms; game/floor cold ${(median(g.cold) / median(f.cold)).toFixed(1)}x ` +
      `(medians of ${loads}: game ${g.cold.map(ms).join('/')} cold, ${g.warm.map(ms).join('/')} warm)`);
  }

  const slow4g = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
  const slow = { game: [], floor: [] };
  if (!only || only === 'loads') for (let i = 0; i < loads; i++) {
    for (const [name, host] of pages) {
      const context = await browser.newContext(phone);
      slow[name].push((await firstFrame(context, host.url, { network: slow4g })).t);
      await context.close();
    }
  }
  if (!only || only === 'loads') console.log(`first frame on slow 4G (cold): game ${ms(median(slow.game))} ms, floor ${ms(median(slow.floor))} ms ` +
    `(game ${slow.game.map(ms).join('/')})`);

  // The game with its dynamic resolution (as shipped) and with the scene pinned at full scale.
  const players = [['game', played, ''], ['game, scale pinned at 1', played, 'render_scale = 1\n'], ['floor', floor, '']];
  if (!only || only === 'play') for (const throttle of [1, 4]) {
    for (const [name, host, settings] of players) {
      const r = await play(browser, host.url + (host === floor ? '' : '?autoplay&seed=5'), throttle, playSeconds, settings);
      console.log(`${playSeconds} s of play at ${throttle}x, ${name}: longest main-thread task ${r.longest.toFixed(1)} ms ` +
        `(next ${r.top.slice(1).map((d) => d.toFixed(1)).join(', ')}), ${r.over8} of ${r.tasks} over 8 ms, ${r.over50} over 50 ms; ` +
        `outside the frames: longest ${r.longestOther.toFixed(1)} ms, ${r.othersOver8} over 8 ms; ` +
        `frame interval median ${median(r.intervals).toFixed(1)} ms, p95 ${quantile(r.intervals, 0.95).toFixed(1)}, ` +
        `p99 ${quantile(r.intervals, 0.99).toFixed(1)} over ${r.intervals.length} frames` +
        (r.scales.length ? `; scene scale steps: ${r.scales.join(' > ')} %` : ''));
      if (r.over8) console.log(`  longest frames: ${r.worstFrames.join('; ')}`);
      if (r.othersOver8) console.log(`  longest other tasks: ${r.worstOthers.join('; ')}`);
    }
  }
  await browser.close();
  game.server.close();
  if (played !== game) played.server.close();
  floor.server.close();
})().catch((e) => { console.error(e); process.exit(1); });
