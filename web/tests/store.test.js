// The web build's saved state in headless Chromium: a page closed right after a group's journal
// reached the disk finishes the group at the next load; an earlier build's localStorage save is
// moved into IndexedDB whole, its one bad item kept aside alone; a second tab waits for the first
// and starts from what the first one saved.
// Usage: node store.test.js <site dir>
'use strict';
const assert = require('assert');
const path = require('path');
const { serve, launch, phone, started } = require('./browser.js');

const [site] = process.argv.slice(2);

function watch(page) {
  const problems = [];
  page.on('pageerror', (e) => problems.push('page error: ' + (e.stack || e.message)));
  page.on('console', (m) => { if (m.type() === 'error' && !/kept it aside/.test(m.text())) problems.push(m.text()); });
  return problems;
}

// Everything the page's IndexedDB holds, read apart from the game.
const databaseItems = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('hopline', 1);
  open.onsuccess = () => {
    const items = {};
    const tx = open.result.transaction('items', 'readonly');
    const cursor = tx.objectStore('items').openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) return;
      items[at.key] = at.value;
      at.continue();
    };
    tx.oncomplete = () => { open.result.close(); resolve(items); };
    tx.onerror = () => reject(tx.error);
  };
  open.onerror = () => reject(open.error);
}));

async function closedMidGroup(browser, url) {
  const context = await browser.newContext(phone);
  const first = await context.newPage();
  const problems = watch(first);
  // The first start's set-up is one group: its journal goes down, nothing after it does.
  await first.addInitScript(() => { window.hoplineStopAfterJournal = true; });
  await first.goto(url);
  await started(first);
  await first.waitForFunction(() => hopline.storage().stopped && hopline.storage().saved, null, { timeout: 10000 });
  const left = await databaseItems(first);
  assert.ok(left['hopline~journal'], 'the journal is on the disk');
  assert.strictEqual(left['hopline/NewPlayerSetUp_Status'], undefined, 'none of the group was applied');
  await first.close();

  const second = await context.newPage();
  problems.push(...watch(second));
  await second.goto(url);
  await started(second);
  assert.match(await second.evaluate(() => hopline.log()), /finished a group of \d+ writes/);
  const values = await second.evaluate(() => ({ setUp: hopline.storeInt('NewPlayerSetUp_Status'),
    skins: hopline.storeString('All_Unlocked_Ballskin_IDs'), tutorial: hopline.storeString('TutorialMode'),
    control: hopline.storeInt('ControlType') }));
  assert.deepStrictEqual(values, { setUp: 1, skins: '0,1', tutorial: 'True', control: 1 });
  await second.waitForFunction(() => hopline.storage().saved, null, { timeout: 10000 });
  const after = await databaseItems(second);
  assert.strictEqual(after['hopline~journal'], undefined, 'the journal is gone once applied');
  assert.strictEqual(after['hopline/All_Unlocked_Ballskin_IDs'], 's:0,1');
  assert.deepStrictEqual(problems, []);
  console.log('store: a page closed mid-group finishes the group at the next load');
  await context.close();
}

async function movedFromLocalStorage(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const problems = watch(page);
  // An earlier build's save, with an item no build of ours wrote (a NUL inside), and a text with
  // a NUL read first of all: it once cut the whole load short.
  await page.addInitScript(() => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    const items = { A_note: 's:one\u0000two', NewPlayerSetUp_Status: 'i:1', Accepted_privacy_policy: 'i:1',
      TutorialMode: 's:False', iCoins_available: 'i:777', Highscore: 'i:4321', current_language: 's:English',
      CurrentBall_skin: 'i:0', All_Unlocked_Ballskin_IDs: 's:0,1', unused: 'bad\u0000value' };
    for (const [key, value] of Object.entries(items)) localStorage.setItem('hopline/' + key, value);
  });
  await page.goto(url);
  await started(page);
  const storage = await page.evaluate(() => hopline.storage());
  assert.strictEqual(storage.kind, 'indexedDB');
  assert.strictEqual(storage.moved, 10);
  const progress = () => page.evaluate(() => ({ coins: hopline.storeInt('iCoins_available'),
    best: hopline.storeInt('Highscore'), unused: hopline.storeString('unused') }));
  assert.deepStrictEqual(await progress(), { coins: 777, best: 4321, unused: '' });
  assert.match(await page.evaluate(() => hopline.log()), /"hopline\/unused" .*kept it aside as "hopline-kept\/1\/hopline\/unused"/);
  assert.strictEqual(await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('hopline')).length), 0,
    'localStorage is emptied once IndexedDB has the items');
  await page.waitForFunction(() => hopline.storage().saved, null, { timeout: 10000 });
  const items = await databaseItems(page);
  assert.strictEqual(items['hopline-kept/1/hopline/unused'], 'bad\u0000value');
  assert.strictEqual(items['hopline/A_note'], 's:one\u0000two', 'a text with a NUL is a value like any other');
  await page.reload();
  await started(page);
  assert.deepStrictEqual(await progress(), { coins: 777, best: 4321, unused: '' }, 'read back from IndexedDB');
  assert.deepStrictEqual(problems, []);
  console.log('store: an earlier build\'s localStorage save is moved over whole');
  await context.close();
}

async function twoTabs(browser, url) {
  const context = await browser.newContext(phone);
  const first = await context.newPage();
  const problems = watch(first);
  await first.goto(url);
  await started(first);
  await first.waitForFunction(() => hopline.rect('Accept') !== null, null, { timeout: 30000 });

  // A second tab, or the first one's copy a player left in the background: it waits.
  const second = await context.newPage();
  problems.push(...watch(second));
  await second.goto(url);
  await second.waitForFunction(() => getComputedStyle(document.getElementById('tabNotice')).display !== 'none',
    null, { timeout: 10000 });
  await second.waitForTimeout(2000);
  assert.strictEqual(await second.evaluate(() => Boolean(window.Module && Module.hoplineFirstFrameTime)), false,
    'the second tab does not start while the first plays');

  // The first tab accepts the privacy notice, which is saved; then it is closed.
  const r = await first.evaluate(() => hopline.rect('Accept'));
  await first.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  await first.waitForFunction(() => hopline.storeInt('Accepted_privacy_policy') === 1 && hopline.storage().saved,
    null, { timeout: 10000 });
  await first.close();

  await started(second);
  assert.strictEqual(await second.evaluate(() => getComputedStyle(document.getElementById('tabNotice')).display), 'none');
  assert.strictEqual(await second.evaluate(() => hopline.storeInt('Accepted_privacy_policy')), 1,
    'the second tab starts from what the first one wrote');
  await second.waitForFunction(() => hopline.rect('Play Button') !== null, null, { timeout: 30000 });
  assert.strictEqual(await second.evaluate(() => hopline.rect('Accept')), null, 'no privacy notice again');
  assert.deepStrictEqual(problems, []);
  console.log('store: a second tab waits for the first and starts from what it saved');
  await context.close();
}

(async () => {
  const { server, url } = await serve(path.resolve(site));
  const browser = await launch();
  try {
    await closedMidGroup(browser, url);
    await movedFromLocalStorage(browser, url);
    await twoTabs(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('store: passed');
})().catch((e) => { console.error('store: FAILED: ' + (e.stack || e)); process.exit(1); });
