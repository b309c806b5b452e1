// The shipped site, as a visitor gets it: the page starts and draws, and it carries none of the
// test page's hook (no window.hopline, no Module.hoplineTest, no hoplineTest* functions in its
// code), so nobody can freeze a countdown or read the saved state from the console.
// Usage: node shipped.test.js <shipped site dir> <artefacts dir>
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { serve, launch, phone } = require('./browser.js');

const [site, artefacts] = process.argv.slice(2);

(async () => {
  for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    assert(!bytes.includes('hoplineTest'), `the shipped ${name} names the test hook`);
  }
  const { server, url } = await serve(path.resolve(site));
  const browser = await launch();
  try {
    const page = await (await browser.newContext(phone)).newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push('page error: ' + (e.stack || e.message)));
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.hoplineFirstFrameTime, null, { timeout: 30000 });
    const hooks = await page.evaluate(() => ({
      window: typeof window.hopline,
      module: typeof Module.hoplineTest,
      functions: Object.keys(Module).concat(Object.keys(window)).filter((k) => /hoplineTest/.test(k)),
    }));
    assert.deepStrictEqual(hooks, { window: 'undefined', module: 'undefined', functions: [] },
      'the shipped page has a test hook');
    const file = path.join(artefacts, 'web_shipped.png');
    await page.waitForTimeout(1500);
    await page.screenshot({ path: file });
    execFileSync('python3', [path.join(__dirname, '../../tests/suites/png_check.py'), file], { stdio: 'inherit' });
    assert.deepStrictEqual(problems, []);
    console.log('shipped: the page draws and carries no test hook');
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
