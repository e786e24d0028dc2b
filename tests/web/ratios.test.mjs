// The browser build played by touch on a phone at device pixel ratios 1, 2 and 3, each in a fresh
// browser context (empty storage): level 1 won by held touches while the pointer hand follows the
// finger, NEXT touched and level 2 seen, the HUD's pieces where they belong with the upgrade cards,
// an upgrade bought by touch (one more move), the settings opened and sound switched off and on,
// then a level lost and TRY AGAIN touched. Every press goes to the button's centre as the game
// reports it, in CSS pixels, through the DevTools protocol's touch events.
//
// Run by scripts/test-web. Pictures go to CROWDBURST_WEB_OUT (default build/web-test).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  outDir, phone, startServer, startBrowser, openPage, state, waitFor, Finger, sleep, button, centreOf,
  pictureFacts,
} from './page.mjs';

let server;
let chromium;

before(async () => {
  mkdirSync(outDir, { recursive: true });
  server = await startServer();
  chromium = await startBrowser();
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.stop();
});

const near = (a, b, tolerance) => Math.abs(a - b) <= tolerance;

// Touches `name` at its centre once it is on the screen and can be pressed.
async function touchButton(page, finger, viewport, name, seconds = 15) {
  const s = await waitFor(page, `the button ${name}`, (st) => button(st, name)?.interactable, seconds);
  const at = centreOf(button(s, name), viewport);
  await finger.tap(at.x, at.y);
  return s;
}

// Holds a finger on the course for `ms`, then lifts it.
async function hold(finger, viewport, fx, fy, ms) {
  await finger.down(viewport.width * fx, viewport.height * fy);
  await sleep(ms);
  await finger.up();
}

for (const ratio of [1, 2, 3]) {
  test(`played by touch at device pixel ratio ${ratio}`, async (t) => {
    const viewport = phone(ratio);
    const context = await chromium.browser.createBrowserContext();
    const page = await openPage(chromium.browser, context, ratio);
    const finger = new Finger(page);
    const shot = (name) => page.screenshot({ path: path.join(outDir, `ratio${ratio}-${name}.png`) });
    try {
      await page.goto(server.base);
      await waitFor(page, 'the HUD at level 1', (s) => s.screen === 'hud' && s.level === 1, 30);
      const canvas = await page.$eval('#canvas', (c) => ({ width: c.width, height: c.height }));
      t.diagnostic(`canvas ${canvas.width} x ${canvas.height} for ${viewport.width} x ${viewport.height} CSS`);

      // The pointer hand's fingertip sits under the finger, wherever it moves.
      await waitFor(page, 'level 1 ready for play', (s) => s.frames > 30, 20);
      for (const [fx, fy] of [[0.5, 0.7], [0.3, 0.55], [0.75, 0.8]]) {
        await finger.down(viewport.width * fx, viewport.height * fy);
        const s = await waitFor(page, `the hand at ${fx}, ${fy}`,
                                (st) => st.hand && near(st.hand[0], fx, 0.02) && near(st.hand[1], fy, 0.02), 5);
        assert.ok(near(s.pointer[0], fx, 0.01) && near(s.pointer[1], fy, 0.01), `pointer ${s.pointer}`);
        await sleep(400);
        await finger.up();
        await sleep(1500);
      }

      // Level 1 won by held touches low in the middle of the course (below where the completed
      // panel's NEXT comes up, so a touch that lands as the panel opens cannot press it).
      let s = await state(page);
      for (let i = 0; i < 20 && s.screen === 'hud' && s.level === 1; ++i) {
        await hold(finger, viewport, 0.5, 0.8, 1200);
        s = await waitFor(page, 'the ball gone', (st) => st.balls === 0 || st.screen !== 'hud', 10);
        await sleep(1500);
        s = await state(page);
      }
      s = await waitFor(page, 'the completed panel of level 1',
                        (st) => st.screen === 'completed' && st.completed === 1, 30);
      await sleep(1500);  // the reward counts up
      await shot('1-completed');

      // NEXT by touch: level 2.
      await touchButton(page, finger, viewport, 'NextButton');
      await waitFor(page, 'the HUD of level 2 after NEXT', (st) => st.screen === 'hud' && st.level === 2, 20);
      await shot('2-level2-after-next');

      // The HUD's pieces: settings top-left, the level label at the top, the three upgrade cards along
      // the bottom edge, all inside the screen.
      s = await waitFor(page, 'the upgrade cards', (st) => ['MovesUp', 'SpeedUp', 'IncomeUp'].every(
        (n) => button(st, n)?.interactable), 20);
      // The cards slide in from the left: they settle inside the screen.
      const inside = (b) => b.x >= 0 && b.y >= 0 && b.x + b.width <= 1.001 && b.y + b.height <= 1.001;
      await waitFor(page, 'the upgrade cards settled', (st) => st.buttons.every(inside), 5);
      await sleep(300);
      s = await state(page);
      const png = await page.screenshot({ encoding: 'base64' });
      writeFileSync(path.join(outDir, `ratio${ratio}-3-hud-cards.png`), Buffer.from(png, 'base64'));
      for (const b of s.buttons) {
        assert.ok(inside(b), `${b.name} inside the screen: ${JSON.stringify(b)}`);
      }
      const settings = button(s, 'setBakground');
      assert.ok(settings.x < 0.2 && settings.y < 0.1, `settings at the top-left: ${JSON.stringify(settings)}`);
      const cards = ['MovesUp', 'SpeedUp', 'IncomeUp'].map((n) => button(s, n));
      for (const c of cards) assert.ok(c.y > 0.7 && c.y + c.height < 1, `${JSON.stringify(c)} at the bottom`);
      assert.ok(cards[0].x < cards[1].x && cards[1].x < cards[2].x, 'the cards side by side, in order');
      const facts = await pictureFacts(page, png);
      assert.ok(facts.labelWhite > 0.05 && facts.labelDark > 0.2, `the level label at the top: ${JSON.stringify(facts)}`);

      // An upgrade bought by touch: one more move.
      const moves = s.moves;
      await touchButton(page, finger, viewport, 'MovesUp');
      await waitFor(page, 'one more move', (st) => st.moves === moves + 1, 5);

      // The settings opened; sound switched off, then on again.
      await touchButton(page, finger, viewport, 'setBakground');
      await touchButton(page, finger, viewport, 'SoundBtn', 5);
      await waitFor(page, 'sound off', (st) => st.sound === false, 5);
      await sleep(300);
      await touchButton(page, finger, viewport, 'SoundBtn', 5);
      await waitFor(page, 'sound on', (st) => st.sound === true, 5);
      await touchButton(page, finger, viewport, 'setBakground');
      await waitFor(page, 'the settings closed', (st) => !button(st, 'SoundBtn'), 5);

      // A level lost: only quick taps at the course's edge (tiny balls); a level won that way anyway
      // goes on with NEXT, until a level is lost. Then TRY AGAIN by touch plays the same level again.
      let lost = null;
      for (let i = 0; i < 60 && !lost; ++i) {
        s = await state(page);
        if (s.screen === 'failed') lost = s;
        else if (s.screen === 'completed') await touchButton(page, finger, viewport, 'NextButton');
        else {
          await hold(finger, viewport, 0.12, 0.75, 40);
          await sleep(700);
        }
      }
      assert.ok(lost, 'a level lost by quick taps: ' + JSON.stringify(await state(page)));
      await sleep(800);
      await touchButton(page, finger, viewport, 'tryAgain');
      await waitFor(page, `the HUD of level ${lost.level} again`,
                    (st) => st.screen === 'hud' && st.level === lost.level, 20);
      t.diagnostic(`lost level ${lost.level} and tried again`);
    } catch (error) {
      await shot('failure').catch(() => {});
      throw error;
    } finally {
      await context.close();
    }
  });
}
