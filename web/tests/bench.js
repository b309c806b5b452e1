// Times the web build in headless Chromium: navigation to the first drawn frame (median of five
// fresh loads), then an autoplayed run: the median CPU time of a frame in wasm (no GPU wait:
// WebGL only queues the draws), the engine's tick and the render call apart, and the heap
// allocations (operator new) per frame.
'use strict';
const path = require('path');
const { serve, launch, phone } = require('./browser.js');

const median = (xs) => { const s = xs.slice().sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

(async () => {
  const { server, url } = await serve(path.resolve(process.argv[2]));
  const browser = await launch();
  const firsts = [];
  for (let i = 0; i < 5; i++) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.hoplineFirstFrameTime, null, { timeout: 30000 });
    firsts.push(await page.evaluate(() => Module.hoplineFirstFrameTime));
    await context.close();
  }
  console.log(`navigation to first drawn frame: median ${median(firsts).toFixed(0)} ms (${firsts.map((t) => t.toFixed(0)).join(', ')}; target <= 1500)`);

  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url + '?autoplay&seed=5');
  await page.waitForFunction(() => window.hopline && Module.hoplineFirstFrameTime && hopline.scene() === 'GameScene', null, { timeout: 60000 });
  await page.waitForTimeout(4000);
  const sample = await page.evaluate(() => new Promise((resolve) => {
    const costs0 = hopline.frameCosts().length, renders0 = hopline.renderCosts().length, a0 = hopline.allocations(), f0 = hopline.frames();
    const perFrame = [];
    let last = a0;
    const step = () => {
      const now = hopline.allocations();
      perFrame.push(now - last);
      last = now;
      if (perFrame.length < 300) requestAnimationFrame(step);
      else resolve({ costs: hopline.frameCosts().slice(costs0), renders: hopline.renderCosts().slice(renders0), allocations: now - a0,
        frames: hopline.frames() - f0, perFrame, scene: hopline.scene() });
    };
    requestAnimationFrame(step);
  }));
  const quiet = sample.perFrame.filter((n) => n === 0).length;
  const totals = sample.costs.map((c, i) => c + (sample.renders[i] || 0));
  console.log(`run frame in wasm (CPU): median ${median(totals).toFixed(2)} ms over ${totals.length} frames (target <= 2): ` +
    `engine tick ${median(sample.costs).toFixed(2)} ms + render call (draws handed to WebGL) ${median(sample.renders).toFixed(2)} ms`);
  console.log(`heap allocations: ${sample.allocations} in ${sample.frames} frames of ${sample.scene}; ` +
    `${(100 * quiet / sample.perFrame.length).toFixed(0)} % of frames made none (median ${median(sample.perFrame)})`);
  await browser.close();
  server.close();
})().catch((e) => { console.error(e); process.exit(1); });
