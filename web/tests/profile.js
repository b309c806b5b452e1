// Where a run's frame time goes in the web build: an autoplayed run in headless Chromium under
// the CDP sampling profiler, the functions with the most time of their own (build with
// --profiling-funcs for wasm names), and the engine's and the render call's medians per frame.
// Usage: node profile.js <site dir> [seconds]
'use strict';
const path = require('path');
const { serve, launch, phone } = require('./browser.js');

const median = (xs) => { const s = xs.slice().sort((a, b) => a - b); return s[Math.floor(s.length / 2)] || 0; };

(async () => {
  const { server, url } = await serve(path.resolve(process.argv[2]));
  const seconds = Number(process.argv[3] || 5);
  const browser = await launch();
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url + '?autoplay&seed=5');
  await page.waitForFunction(() => window.hopline && Module.hoplineFirstFrameTime && hopline.scene() === 'GameScene', null, { timeout: 60000 });
  await page.waitForTimeout(3000);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  const costs0 = (await page.evaluate(() => hopline.frameCosts())).length;
  await cdp.send('Profiler.start');
  await page.waitForTimeout(seconds * 1000);
  const { profile } = await cdp.send('Profiler.stop');
  const engine = (await page.evaluate(() => hopline.frameCosts())).slice(costs0);
  const render = (await page.evaluate(() => hopline.renderCosts())).slice(costs0);
  const self = new Map();
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const dt = new Map();
  for (let i = 0; i < profile.samples.length; i++)
    dt.set(profile.samples[i], (dt.get(profile.samples[i]) || 0) + (profile.timeDeltas[i] || 0));
  let total = 0;
  for (const [id, us] of dt) {
    const n = byId.get(id);
    const name = `${n.callFrame.functionName || '(anonymous)'} ${path.basename(n.callFrame.url || '')}`;
    self.set(name, (self.get(name) || 0) + us);
    total += us;
  }
  const top = [...self].sort((a, b) => b[1] - a[1]).slice(0, 30);
  console.log(`profile: ${(total / 1000).toFixed(0)} ms sampled over ${engine.length} frames`);
  for (const [name, us] of top) console.log(`${(us / 1000).toFixed(1).padStart(9)} ms  ${(100 * us / total).toFixed(1).padStart(5)} %  ${name}`);
  await page.evaluate(() => hopline.traceAllocations(true));
  await page.waitForTimeout(2000);
  const stacks = await page.evaluate(() => hopline.traceAllocations(false));
  const frames = Object.values(stacks).reduce((a, b) => a + b, 0);
  console.log(`allocations in 2 s of the run, by call stack (${frames} in all):`);
  for (const [stack, n] of Object.entries(stacks).sort((a, b) => b[1] - a[1]).slice(0, 12))
    console.log(`${String(n).padStart(6)}  ${stack}`);
  // What the page's JavaScript allocates while a run plays (the garbage behind the collector's
  // pauses): Chromium's sampling heap profiler, bytes by the allocating function.
  await cdp.send('HeapProfiler.enable');
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.send('HeapProfiler.startSampling', { samplingInterval: 256 });
  const heapFrames0 = (await page.evaluate(() => hopline.frameCosts())).length;
  await page.waitForTimeout(seconds * 1000);
  const heapFrames = (await page.evaluate(() => hopline.frameCosts())).length - heapFrames0;
  const { profile: heap } = await cdp.send('HeapProfiler.stopSampling');
  const bytes = new Map();
  let heapTotal = 0;
  const walk = (node, stack) => {
    const here = `${node.callFrame.functionName || '(anonymous)'} ${path.basename(node.callFrame.url || '')}:${node.callFrame.lineNumber}`;
    const where = stack ? `${here} < ${stack.split(' < ')[0]}` : here;
    if (node.selfSize) { bytes.set(where, (bytes.get(where) || 0) + node.selfSize); heapTotal += node.selfSize; }
    for (const child of node.children || []) walk(child, here);
  };
  walk(heap.head, '');
  console.log(`JavaScript allocations over ${seconds} s (${heapFrames} frames): ${(heapTotal / 1024).toFixed(0)} KB, ` +
    `${(heapTotal / Math.max(heapFrames, 1)).toFixed(0)} bytes a frame; by function < caller:`);
  for (const [where, b] of [...bytes].sort((a, b) => b[1] - a[1]).slice(0, 15))
    console.log(`${(b / 1024).toFixed(1).padStart(9)} KB  ${where}`);
  console.log(`engine tick without render: median ${median(engine).toFixed(2)} ms; render call: median ${median(render).toFixed(2)} ms`);
  await browser.close();
  server.close();
})().catch((e) => { console.error(e); process.exit(1); });
