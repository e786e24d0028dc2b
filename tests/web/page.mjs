// What the browser tests share: the page's local server, Debian's chromium started headless, the
// game's own report read from the page, fingers put down through the DevTools protocol, and what a
// screenshot shows.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const pageDir = process.env.CROWDBURST_WEB_PAGE || path.join(repo, 'build/web');
export const outDir = process.env.CROWDBURST_WEB_OUT || path.join(repo, 'build/web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

// A phone held upright: 390 x 844 CSS pixels at `ratio` device pixels each.
export function phone(ratio = 2) {
  return { width: 390, height: 844, deviceScaleFactor: ratio, isMobile: true, hasTouch: true };
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// python's http.server on a port of the loopback address (0: a free one). Resolves with
// { base, port, stop }.
export function startServer(dir = pageDir, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const m = /port (\d+)/.exec(chunk.toString());
      if (m) resolve({ base: `http://127.0.0.1:${m[1]}/`, port: Number(m[1]), stop: () => server.kill() });
    });
    setTimeout(() => reject(new Error('the page server did not start')), 10000);
  });
}

// Chromium with software WebGL and a profile of its own. Resolves with { browser, close }.
export async function startBrowser() {
  const profile = mkdtempSync(path.join(tmpdir(), 'crowdburst-chromium-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-default-apps',
    '--disable-sync', '--disable-extensions', '--no-first-run', '--no-default-browser-check',
    '--metrics-recording-only', '--disable-domain-reliability', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium's sandbox refuses to start as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new tab in `owner` (the browser or a browser context) as a phone at `ratio`; its console lines
// are kept in page.log.
export async function openPage(browser, owner, ratio = 2) {
  const page = await owner.newPage();
  await page.emulate({ userAgent: await browser.userAgent(), viewport: phone(ratio) });
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push('page error: ' + e.message));
  return page;
}

// The game's own report (frames, screen, level, people, buttons, ...), or null before it runs.
export function state(page) {
  return page.evaluate(() => {
    const m = window.Module;
    if (!m || !m._crowdburst_state || !m.calledRun) return null;
    return JSON.parse(m.UTF8ToString(m._crowdburst_state()));
  });
}

export async function waitFor(page, what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (s && check(s)) return s;
    if (Date.now() > end) {
      throw new Error(`no ${what} within ${seconds} s; last state ${JSON.stringify(s)}\n` +
                      page.log.slice(-20).join('\n'));
    }
    await sleep(50);
  }
}

// One finger, put down, moved and lifted through the DevTools protocol (CSS pixels), as a phone's
// touch screen reports it.
export class Finger {
  constructor(page) {
    this.page = page;
    this.session = null;
  }
  async send(type, points) {
    if (!this.session) this.session = await this.page.createCDPSession();
    await this.session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }
  down(x, y) {
    return this.send('touchStart', [{ x, y, id: 1 }]);
  }
  move(x, y) {
    return this.send('touchMove', [{ x, y, id: 1 }]);
  }
  up() {
    return this.send('touchEnd', []);
  }
  async tap(x, y, ms = 120) {
    await this.down(x, y);
    await sleep(ms);
    await this.up();
  }
}

// The named button of the report, or undefined.
export function button(s, name) {
  return (s.buttons || []).find((b) => b.name === name);
}

// The CSS point at a button's centre on a page of `viewport`.
export function centreOf(b, viewport) {
  return { x: (b.x + b.width / 2) * viewport.width, y: (b.y + b.height / 2) * viewport.height };
}

// What a PNG screenshot shows, worked out by the page's own 2D canvas: how many colours; the level
// label's band at the top centre (white letters on a dark backing); and crowd-coloured pixels
// (orange, blue or purple people) on the lower part of the course.
export function pictureFacts(page, png) {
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
