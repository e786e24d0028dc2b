// The browser build played in Debian's chromium, headless, as a phone would: the page loads from a
// local server, the HUD comes up, a finger held on the course for 1.5 s makes a ball whose burst puts
// people on the course, the screenshot shows the game, and after a reload the level counter the game
// stored is still there.
//
// Run by scripts/test-web (it builds the page first). The page folder is CROWDBURST_WEB_PAGE
// (default build/web); pictures and timings go to CROWDBURST_WEB_OUT (default build/web-test).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  outDir, pageDir, phone as phoneAt, startServer, startBrowser, openPage as openPhone, state, waitFor, pictureFacts,
} from './page.mjs';

// A phone held upright at twice as many device pixels as CSS pixels.
const phone = phoneAt(2);

let server;
let base;
let browser;
let chromium;
const measured = {};

before(async () => {
  mkdirSync(outDir, { recursive: true });
  server = await startServer();
  base = server.base;
  chromium = await startBrowser();
  browser = chromium.browser;
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.stop();
  writeFileSync(path.join(outDir, 'measurements.json'), JSON.stringify(measured, null, 2) + '\n');
});

function openPage() {
  return openPhone(browser, browser, phone.deviceScaleFactor);
}

// What IndexedDB holds for the settings file (IDBFS: one database per mount, one record per file).
function storedSettings(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/save');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/settings.json');
      get.onerror = () => resolve(null);
      get.onsuccess = () => {
        const record = get.result;
        db.close();
        resolve(record && record.contents ? JSON.parse(new TextDecoder().decode(record.contents)) : null);
      };
    };
  }));
}

test('the browser build loads, plays a held tap and keeps its level counter across a reload', async (t) => {
  const page = await openPage();

  // A first visit (empty storage) that starts at level counter 3.
  const start = Date.now();
  await page.goto(base + '?level=3');
  await waitFor(page, 'HUD', (s) => s.screen === 'hud', 20);
  measured.firstHudSeconds = (Date.now() - start) / 1000;
  t.diagnostic(`first HUD frame after ${measured.firstHudSeconds.toFixed(2)} s`);
  // The level's own first frame reads the counter (the HUD can show a frame before it).
  await waitFor(page, 'the HUD at level 3', (s) => s.screen === 'hud' && s.level === 3, 5);
  assert.equal(await page.$eval('#loading', (e) => e.hidden), true, 'the loading screen is gone');

  // The canvas fills the phone's screen, drawn at its pixel ratio.
  const canvas = await page.$eval('#canvas', (c) => ({
    width: c.width, height: c.height, css: c.getBoundingClientRect().toJSON(),
  }));
  assert.equal(Math.round(canvas.css.width), phone.width);
  assert.equal(Math.round(canvas.css.height), phone.height);
  assert.equal(canvas.width, phone.width * phone.deviceScaleFactor);
  assert.equal(canvas.height, phone.height * phone.deviceScaleFactor);
  await page.screenshot({ path: path.join(outDir, '1-hud.png') });

  // A finger held on the course for 1.5 s, then lifted: the ball bursts into people. A tap during the
  // level's opening camera move only starts the level (the camera is not over the course yet), so
  // the finger tries again, as a player would, until a ball makes people.
  const x = canvas.css.x + canvas.css.width * 0.5;
  const y = canvas.css.y + canvas.css.height * 0.75;
  let crowd = null;
  for (let attempt = 1; attempt <= 5 && !crowd; ++attempt) {
    await page.touchscreen.touchStart(x, y);
    await new Promise((r) => setTimeout(r, 1500));
    await page.touchscreen.touchEnd();
    crowd = await waitFor(page, 'people', (s) => s.people > 0, 3).catch(() => null);
    if (crowd) t.diagnostic(`${crowd.people} people on the course after ${attempt} held taps`);
  }
  assert.ok(crowd, 'people on the course after a held tap: ' + JSON.stringify(await state(page)));
  await new Promise((r) => setTimeout(r, 700));  // let them walk out a little

  const shot = await page.screenshot({ encoding: 'base64' });
  writeFileSync(path.join(outDir, '2-crowd.png'), Buffer.from(shot, 'base64'));
  const facts = await pictureFacts(page, shot);
  t.diagnostic(`screenshot: ${JSON.stringify(facts)}`);
  assert.ok(facts.colours > 100, 'the picture has the course, the crowd and the HUD, not a flat fill');
  assert.ok(facts.labelWhite > 0.05 && facts.labelDark > 0.2, 'the HUD\'s level label is drawn at the top');
  assert.ok(facts.crowd > 0.005, 'crowd-coloured people stand on the course');

  // The counter is in IndexedDB, then a plain visit to the page (no address flags) shows it.
  const end = Date.now() + 5000;
  let stored = await storedSettings(page);
  while ((!stored || stored.level !== 3) && Date.now() < end) {
    await new Promise((r) => setTimeout(r, 100));
    stored = await storedSettings(page);
  }
  assert.equal(stored && stored.level, 3, 'IndexedDB holds the level counter');

  const atStoredLevel = (s) => s.screen === 'hud' && s.level === 3;
  await page.goto(base);
  await waitFor(page, 'the stored level 3 on a plain visit', atStoredLevel, 20);
  await page.reload();
  await waitFor(page, 'the stored level 3 after a reload', atStoredLevel, 20);
  await page.screenshot({ path: path.join(outDir, '3-reloaded.png') });

  // A closed tab: a new one in the same browser profile still finds it.
  await page.close();
  const again = await openPage();
  await again.goto(base);
  await waitFor(again, 'the stored level 3 in a new tab', atStoredLevel, 20);
  await again.close();
});

test('a refused address flag shows the reason and a way into the game, never a blank page', async (t) => {
  const cases = [
    { search: '?level=0', reason: /level: expected a whole number from 1 up, got '0'/ },
    { search: '?level=2&level=3', reason: /"level" twice/ },
    { search: '?seed=seven', reason: /"seed" must be a whole number/ },
  ];
  const page = await openPage();
  for (const c of cases) {
    await page.goto(base + c.search);
    await page.waitForSelector('#refused:not([hidden])', { timeout: 20000 });
    const shown = await page.$eval('#refused', (e) => ({
      reason: e.querySelector('#refused-reason').textContent,
      link: e.querySelector('#refused-play').getAttribute('href'),
      linkBox: e.querySelector('#refused-play').getBoundingClientRect().toJSON(),
    }));
    t.diagnostic(`${c.search}: ${shown.reason}`);
    assert.match(shown.reason, c.reason);
    assert.equal(new URL(shown.link, base).search, '', 'the link starts the game without flags');
    assert.ok(shown.linkBox.width > 100 && shown.linkBox.height > 40, 'a link a thumb can press');
    assert.equal(await page.$eval('#loading', (e) => e.hidden), true, 'no loading bar left hanging');
  }
  await page.screenshot({ path: path.join(outDir, 'refused.png') });

  // The link, touched, starts the game.
  const box = await page.$eval('#refused-play', (e) => e.getBoundingClientRect().toJSON());
  await Promise.all([page.waitForNavigation(), page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2)]);
  assert.equal(new URL(page.url()).search, '');
  await waitFor(page, 'the HUD after the link', (s) => s.screen === 'hud', 20);
  await page.close();
});

test('installable: a manifest with its icons, and after one visit the game starts with no network', async (t) => {
  // A copy of the page on a server of its own: the test stands in for a new build by changing it.
  const copy = mkdtempSync(path.join(tmpdir(), 'crowdburst-page-'));
  cpSync(pageDir, copy, { recursive: true });
  let own = await startServer(copy);
  const context = await browser.createBrowserContext();
  try {
    const page = await openPhone(browser, context, 3);
    await page.goto(own.base);
    await waitFor(page, 'the HUD on the first visit', (s) => s.screen === 'hud', 30);

    // The manifest, its icons and the favicon.
    const installable = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const sizes = [];
      for (const icon of manifest.icons) {
        const image = new Image();
        image.src = icon.src;
        await image.decode();
        sizes.push(`${icon.sizes}=${image.width}x${image.height}`);
      }
      const favicon = await fetch(document.querySelector('link[rel=icon]').href);
      return { manifest, sizes, favicon: favicon.status };
    });
    const m = installable.manifest;
    assert.deepEqual([m.name, m.short_name, m.display, m.orientation, m.theme_color],
                     ['Crowdburst', 'Crowdburst', 'standalone', 'portrait', '#1b2a3a']);
    assert.deepEqual(installable.sizes, ['192x192=192x192', '512x512=512x512']);
    assert.equal(installable.favicon, 200);

    // The service worker has cached the game's files.
    const cached = () => page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      const counts = {};
      for (const name of names) counts[name] = (await (await caches.open(name)).keys()).length;
      return counts;
    });
    let caches = await cached();
    t.diagnostic(`caches after the first visit: ${JSON.stringify(caches)}`);
    const first = Object.keys(caches);
    assert.equal(first.length, 1);
    assert.ok(caches[first[0]] >= 9, 'every file of the game is cached');

    // No network, and no server either: a reload still brings the HUD.
    await page.setOfflineMode(true);
    own.stop();
    await page.reload();
    await waitFor(page, 'the HUD with no network', (s) => s.screen === 'hud', 30);
    await page.setOfflineMode(false);
    own = await startServer(copy, own.port);

    // A new build (a new version in sw.js): its worker takes over and the old cache is gone.
    const sw = path.join(copy, 'sw.js');
    writeFileSync(sw, readFileSync(sw, 'utf8').replace(/var version = '[^']*'/, "var version = 'next-build'"));
    await page.reload();
    // The browser looks for a new worker on navigations; asking now makes the test's timing its own.
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    const end = Date.now() + 20000;
    do {
      await new Promise((r) => setTimeout(r, 250));
      caches = await cached();
    } while (Object.keys(caches).join() !== 'crowdburst-next-build' && Date.now() < end);
    assert.deepEqual(Object.keys(caches), ['crowdburst-next-build'], 'the new build replaced the old cache');
    await page.close();
  } finally {
    await context.close();
    own.stop();
    rmSync(copy, { recursive: true, force: true });
  }
});

test('a phone on its side is asked to turn upright; a wide desktop window keeps the upright column', async () => {
  const page = await browser.newPage();
  await page.emulate({
    userAgent: await browser.userAgent(),
    viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  });
  await page.goto(base);
  await waitFor(page, 'the game running behind the hint', (s) => s.frames > 10, 30);
  const turn = () => page.$eval('#turn', (e) => getComputedStyle(e).display);
  assert.equal(await turn(), 'flex', 'the hint covers the screen');
  await page.screenshot({ path: path.join(outDir, 'landscape.png') });

  // Upright again: the hint goes and the game fills the screen.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  assert.equal(await turn(), 'none');

  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
  assert.equal(await turn(), 'none', 'no hint on a desktop window');
  const column = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
  assert.equal(Math.round(column.height), 800);
  assert.equal(Math.round(column.width), 450, 'a 9:16 column');
  await page.close();
});
