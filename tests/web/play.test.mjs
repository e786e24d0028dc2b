// The browser build played in Debian's chromium, headless, as a phone would: the page loads from a
// local server, the HUD comes up, a finger held on the course for 1.5 s makes a ball whose burst puts
// people on the course, the screenshot shows the game, and after a reload the level counter the game
// stored is still there.
//
// Run by scripts/test-web (it builds the page first). The page folder is CROWDBURST_WEB_PAGE
// (default build/web); pictures and timings go to CROWDBURST_WEB_OUT (default build/web-test).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = process.env.CROWDBURST_WEB_PAGE || path.join(repo, 'build/web');
const outDir = process.env.CROWDBURST_WEB_OUT || path.join(repo, 'build/web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A phone held upright: 390 x 844 CSS pixels at twice as many device pixels.
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let server;
let base;
let browser;
let profile;
const measured = {};

// python's http.server on a free port of the loopback address; resolves with the page's address.
function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', pageDir],
                   { stdio: ['ignore', 'pipe', 'pipe'] });
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const m = /port (\d+)/.exec(chunk.toString());
      if (m) resolve(`http://127.0.0.1:${m[1]}/`);
    });
    setTimeout(() => reject(new Error('the page server did not start')), 10000);
  });
}

before(async () => {
  mkdirSync(outDir, { recursive: true });
  base = await startServer();
  profile = mkdtempSync(path.join(tmpdir(), 'crowdburst-chromium-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-default-apps',
    '--disable-sync', '--disable-extensions', '--no-first-run', '--no-default-browser-check',
    '--metrics-recording-only', '--disable-domain-reliability', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium's sandbox refuses to start as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (profile) rmSync(profile, { recursive: true, force: true });
  writeFileSync(path.join(outDir, 'measurements.json'), JSON.stringify(measured, null, 2) + '\n');
});

async function openPage() {
  const page = await browser.newPage();
  await page.emulate({ userAgent: await browser.userAgent(), viewport: phone });
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push('page error: ' + e.message));
  return page;
}

// The game's own report (frames, screen, level, people, ...), or null before the program runs.
function state(page) {
  return page.evaluate(() => {
    const m = window.Module;
    if (!m || !m._crowdburst_state || !m.calledRun) return null;
    return JSON.parse(m.UTF8ToString(m._crowdburst_state()));
  });
}

async function waitFor(page, what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (s && check(s)) return s;
    if (Date.now() > end) {
      throw new Error(`no ${what} within ${seconds} s; last state ${JSON.stringify(s)}\n` +
                      page.log.slice(-20).join('\n'));
    }
    await new Promise((r) => setTimeout(r, 50));
  }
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

// What a PNG screenshot shows, worked out by the page's own 2D canvas: how many colours; the level
// label's band at the top centre (white letters on a dark backing); and crowd-coloured pixels
// (orange, blue or purple people) on the lower part of the course.
function pictureFacts(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    const label = { white: 0, dark: 0, all: 0 };
    const course = { crowd: 0, all: 0 };
    for (let y = 0; y < c.height; ++y) {
      for (let x = 0; x < c.width; ++x) {
        const i = (y * c.width + x) * 4;
        const r = px[i], gr = px[i + 1], b = px[i + 2];
        colours.add((r >> 4) << 8 | (gr >> 4) << 4 | (b >> 4));
        const fx = x / c.width, fy = y / c.height;
        if (fx > 0.36 && fx < 0.64 && fy > 0.025 && fy < 0.065) {
          ++label.all;
          if (r > 235 && gr > 235 && b > 235) ++label.white;
          if (r + gr + b < 330) ++label.dark;
        }
        if (fy > 0.45) {
          ++course.all;
          const orange = r > 180 && gr > 90 && gr < 190 && b < 110;
          const blue = b > 170 && r < 110 && gr < 170;
          const purple = r > 110 && b > 150 && gr < 100;
          if (orange || blue || purple) ++course.crowd;
        }
      }
    }
    return {
      width: c.width, height: c.height, colours: colours.size,
      labelWhite: label.white / label.all, labelDark: label.dark / label.all,
      crowd: course.crowd / course.all,
    };
  }, png);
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
