// Shared set-up of the browser tests and the benchmark: a static server on the built site and
// Debian's Chromium (headless, WebGL2 through SwiftShader) driven by playwright-core.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.json': 'application/json' };

// Serves `root` on a free port of 127.0.0.1 (no caching headers, as a plain static host). With
// `gzip`, answers compressed to a client that accepts it, as most hosts do. `server.sent` counts
// what went out: requests by path, and the bytes of every body.
function serve(root, { gzip = false } = {}) {
  return new Promise((resolve) => {
    const server = http.createServer((req, res) => {
      const record = (bytes) => {
        const name = new URL(req.url, 'http://localhost').pathname;
        server.sent.requests[name] = (server.sent.requests[name] || 0) + 1;
        server.sent.bytes += bytes;
      };
      const url = new URL(req.url, 'http://localhost');
      let file = path.join(root, decodeURIComponent(url.pathname));
      if (!file.startsWith(root)) { res.writeHead(403); res.end(); return; }
      if (file.endsWith('/')) file += 'index.html';
      fs.readFile(file, (err, data) => {
        if (err) { record(9); res.writeHead(404); res.end('not found'); return; }
        const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
        if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
          data = zlib.gzipSync(data, { level: 9 });
          headers['Content-Encoding'] = 'gzip';
        }
        headers['Content-Length'] = data.length;
        record(data.length);
        res.writeHead(200, headers);
        res.end(data);
      });
    });
    server.sent = { requests: {}, bytes: 0 };
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

function chromiumPath() {
  if (process.env.HOPLINE_CHROMIUM) return process.env.HOPLINE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (scripts/setup installs it; HOPLINE_CHROMIUM names another)');
}

function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // Browsers hold sound back until the first touch; the tests check that the game unlocks it.
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--autoplay-policy=user-gesture-required'],
  });
}

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The page has drawn its first frame and its test hook is there.
async function started(page) {
  await page.waitForFunction(() => window.Module && Module.hoplineFirstFrameTime && window.hopline, null,
    { timeout: 30000 });
}

// Waits for `fn(arg)` to hold in the page; on a timeout, says what was awaited, the scene and the
// game's log.
async function until(page, what, fn, arg, timeout = 30000) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 100 });
  } catch (e) {
    const log = await page.evaluate(() => hopline.log()).catch(() => '');
    throw new Error(`never saw ${what} (scene ${await page.evaluate(() => hopline.scene()).catch(() => '?')}; ` +
      `${e.message.split('\n')[0]})\n${log}`);
  }
}

// A phone's swipe of `dx` CSS pixels across the middle of a 390-wide page, sent as touch events
// the way a phone sends them (a start, four moves a frame apart, an end).
function swiper(cdp) {
  const from = [195, 500], point = (p) => [{ x: p[0], y: p[1], id: 1 }];
  return async (page, dx) => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
    for (let i = 1; i <= 4; i++) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point([from[0] + dx * i / 4, from[1]]) });
      await page.waitForTimeout(16);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
}

module.exports = { serve, launch, phone, chromiumPath, started, until, swiper };
