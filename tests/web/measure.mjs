// Measures a built page as a phone would see it (no assertions: numbers for a before/after table).
// For each device pixel ratio given: the first HUD's time (median of 5 fresh browser contexts), and
// frames a second over 5 s with about 30 people on level 1's course. With --peak LEVEL: that level
// played by the built-in player at ratio 3, and the game's own frame (update and physics, without
// drawing, as the page's report times it) when the most people are on the course.
//
//   node measure.mjs [PAGE_DIR] [RATIOS, default 1,3]
//   node measure.mjs [PAGE_DIR] --peak 15
import path from 'node:path';
import { pageDir, startServer, startBrowser, openPage, state, waitFor, Finger, sleep, phone } from './page.mjs';

const dir = process.argv[2] ? path.resolve(process.argv[2]) : pageDir;
const peakLevel = process.argv[3] === '--peak' ? Number(process.argv[4]) : 0;
const ratios = peakLevel ? [] : (process.argv[3] || '1,3').split(',').map(Number);
const server = await startServer(dir);
const chromium = await startBrowser();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

if (peakLevel) {
  const context = await chromium.browser.createBrowserContext();
  const page = await openPage(chromium.browser, context, 3);
  await page.goto(`${server.base}?level=${peakLevel}&autoplay`);
  await waitFor(page, 'HUD', (s) => s.screen === 'hud' && s.level === peakLevel, 30);
  let peak = null;
  const end = Date.now() + 90000;
  while (Date.now() < end) {
    const s = await state(page);
    if (s.level !== peakLevel || s.screen !== 'hud') break;
    if (s.frameMs && (!peak || s.people > peak.people)) peak = { people: s.people, frames: s.frames, ...s.frameMs };
    await sleep(250);
  }
  console.log(JSON.stringify({ level: peakLevel, peak }));
}

for (const ratio of ratios) {
  const firstHud = [];
  for (let i = 0; i < 5; ++i) {
    const context = await chromium.browser.createBrowserContext();
    const page = await openPage(chromium.browser, context, ratio);
    const start = Date.now();
    await page.goto(server.base);
    await waitFor(page, 'HUD', (s) => s.screen === 'hud', 30);
    firstHud.push((Date.now() - start) / 1000);
    await context.close();
  }

  const context = await chromium.browser.createBrowserContext();
  const page = await openPage(chromium.browser, context, ratio);
  await page.goto(server.base);
  await waitFor(page, 'HUD', (s) => s.screen === 'hud' && s.frames > 30, 30);
  const viewport = phone(ratio);
  const finger = new Finger(page);
  let s = await state(page);
  for (let i = 0; i < 6 && s.people < 30; ++i) {
    await finger.down(viewport.width * 0.5, viewport.height * 0.75);
    await sleep(1500);
    await finger.up();
    await sleep(400);
    s = await state(page);
  }
  const a = await state(page);
  const t0 = Date.now();
  await sleep(5000);
  const b = await state(page);
  const fps = (b.frames - a.frames) / ((Date.now() - t0) / 1000);
  const canvas = await page.$eval('#canvas', (c) => `${c.width}x${c.height}`);
  console.log(JSON.stringify({ ratio, canvas, firstHudMedian: median(firstHud), firstHud, people: a.people, fps: +fps.toFixed(1) }));
  await context.close();
}
await chromium.close();
server.stop();
