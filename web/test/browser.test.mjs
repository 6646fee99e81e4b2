// The web build in headless Chromium (SwiftShader's WebGL 2), as a phone: the menu
// draws, a tap opens a level, the thumbstick and device motion move the ball, and the
// player's settings survive a reload. Screenshots go to build/web-test/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const shots = path.join(root, 'build/web-test');
fs.mkdirSync(shots, { recursive: true });

// Debian's chromium on PATH, or wherever TILTRUN_CHROMIUM says.
function findChromium() {
  if (process.env.TILTRUN_CHROMIUM) return process.env.TILTRUN_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium or set TILTRUN_CHROMIUM)');
}

let server, browser, base;
before(async () => {
  server = await serve(path.join(root, 'build/web'), 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--enable-webgl', '--ignore-gpu-blocklist',
           '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
});

// A page of the game with its trace (JSON lines on the console) collected.
async function open(context, query = '') {
  const page = await context.newPage();
  const events = [];
  const errors = [];
  const glErrors = [];
  page.on('console', (m) => {
    const t = m.text();
    if (t.startsWith('{')) try { events.push(JSON.parse(t)); } catch { /* not a trace line */ }
    // The browser reports a refused GL call on the console only; a refused resolve once
    // left every 3D frame black while the UI still drew.
    if (/GL_INVALID|WebGL: /.test(t)) glErrors.push(t);
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(base + '?arg=--trace' + query);
  await page.waitForFunction(() => window.tiltrunReady !== undefined, null, { timeout: 30000 });
  const until = (pred, what, timeout = 20000) =>
    page.waitForFunction(() => true).then(async () => {
      const end = Date.now() + timeout;
      while (Date.now() < end) {
        const hit = events.find(pred);
        if (hit) return hit;
        await page.waitForTimeout(50);
      }
      throw new Error(`no ${what} within ${timeout} ms; errors: ${errors.join('; ')}`);
    });
  const position = (p) => page.evaluate((p) => JSON.parse(Module.ccall('TiltrunWebPosition', 'string', ['string'], [p])), p);
  return { page, events, errors, glErrors, until, position };
}

// One finger down and moved by (dx, dy) CSS pixels in steps, held until `done` says so
// (or the time runs out), lifted: through CDP, as a phone's touch screen sends it.
async function drag(page, x, y, dx, dy, done, timeoutMs = 15000) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, px, py) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: px, y: py, id: 1 }] });
  await touch('touchStart', x, y);
  for (let i = 1; i <= 5; ++i) {
    await page.waitForTimeout(30);
    await touch('touchMove', x + (dx * i) / 5, y + (dy * i) / 5);
  }
  const end = Date.now() + timeoutMs;
  while (Date.now() < end && !(await done())) await page.waitForTimeout(50);
  await touch('touchEnd', 0, 0);
}

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

// A first start on a phone asks how to steer: a tap on the Stick answers.
async function takeTheStick(game) {
  const stick = await game.page.evaluate(() => JSON.parse(Module.ccall('TiltrunWebScreenRect', 'string', ['string'], ['MenuUI/FirstStart/Phone/Card/Stick'])));
  assert.ok(stick, 'a first start shows the Stick choice');
  await game.page.touchscreen.tap(stick[0], stick[1]);
  await game.until((e) => e.event === 'publish' && e.member === 'isShowing' && e.value === false, 'the first-start question answered');
  await game.page.waitForTimeout(300);
}
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

test('phone: the menu draws, a tap opens level 1, the thumbstick rolls the ball, turning and back work', async () => {
  const context = await browser.newContext(phone);
  const { page, until, position, errors, events, glErrors } = await open(context);
  await until((e) => e.event === 'sceneLoaded' && e.scene === 'Menu', 'menu');
  await page.waitForTimeout(1000);
  const menu = await page.screenshot({ path: path.join(shots, 'phone-menu.png') });
  assert.ok(menu.length > 100000, `the menu screenshot is nearly empty (${menu.length} bytes)`);
  await takeTheStick({ page, until });
  // The first level's node, over the island in the middle of the map.
  await page.touchscreen.tap(195, 343);
  await until((e) => e.event === 'click' && /Level1/.test(e.object), 'click on level 1');
  await until((e) => e.event === 'sceneLoaded' && e.scene === 'f1', 'level f1 loaded');
  await until((e) => e.event === 'publish' && e.member === 'inPlayMode' && e.value === true, 'play mode', 30000);
  const start = await position('Ball');
  assert.ok(start, 'the level has a Ball');
  await page.waitForTimeout(500);
  const resting = await position('Ball');
  assert.ok(distance(start, resting) < 0.2, `the ball drifts on its own: ${start} -> ${resting}`);
  // The thumbstick, bottom left: pushed forward for a second.
  await drag(page, 106, 737, 0, -60, async () => (await position('Ball'))[2] - resting[2] > 0.5);
  const moved = await position('Ball');
  assert.ok(moved[2] - resting[2] > 0.5, `the thumbstick did not roll the ball: ${resting} -> ${moved}`);
  await page.screenshot({ path: path.join(shots, 'phone-level.png') });
  assert.deepEqual(glErrors.slice(0, 3), [], 'the browser refused GL calls in the menu or the level');

  // Turned to landscape: the drawable follows, at the capped ratio.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => Module.canvas.width === 1688 && Module.canvas.height === 780, null, { timeout: 5000 })
    .catch(async () => assert.fail(`canvas ${await page.evaluate(() => [Module.canvas.width, Module.canvas.height])} after turning`));
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(shots, 'phone-level-landscape.png') });

  // The browser's back button is the game's back key: the level pauses.
  const seen = events.length;
  await page.evaluate(() => history.back());
  await until((e, i) => i >= seen && e.event === 'publish' && e.member === 'paused' && e.value === true, 'pause after back');
  assert.equal(await page.evaluate(() => history.state && history.state.tiltrun), 'game', 'the page keeps an entry to go back from');
  assert.deepEqual(errors, []);
  await context.close();
});

test('phone: tilt chosen in the settings by a tap, device motion rolls the ball, the choice survives a reload', async () => {
  // A phone set to Brazilian Portuguese: the game speaks it from the first start.
  const context = await browser.newContext({ ...phone, locale: 'pt-BR' });
  let game = await open(context);
  await game.until((e) => e.event === 'sceneLoaded' && e.scene === 'Menu', 'menu');
  await game.page.waitForTimeout(500);
  await takeTheStick(game);
  await game.page.touchscreen.tap(110, 800);  // Settings
  await game.until((e) => e.event === 'click' && /Settings/.test(e.object), 'click on Settings');
  await game.until((e) => e.event === 'publish' && e.member === 'language' && e.value === 'pt-BR', 'the page language chosen');
  await game.page.waitForTimeout(800);
  await game.page.screenshot({ path: path.join(shots, 'phone-settings.png') });
  const tilt = await game.page.evaluate(() => JSON.parse(Module.ccall('TiltrunWebScreenRect', 'string', ['string'], ['MenuUI/Settings/Panel/Controls/Tilt'])));
  assert.ok(tilt, 'the settings show a Tilt choice');
  // No sensor has answered yet: Tilt is not offered, a tap on it does nothing.
  await game.page.touchscreen.tap(tilt[0], tilt[1]);
  await game.page.waitForTimeout(600);
  assert.equal(game.events.some((e) => e.event === 'click' && /Controls\/Tilt/.test(e.object)), false, 'Tilt offered before any motion');
  // The phone's sensor answers (lying flat): now it is.
  await game.page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
    accelerationIncludingGravity: { x: 0, y: 0, z: 9.81 }, interval: 16 })));
  await game.page.waitForTimeout(300);
  await game.page.touchscreen.tap(tilt[0], tilt[1]);
  await game.until((e) => e.event === 'click' && /Controls\/Tilt/.test(e.object), 'click on Tilt');
  await game.page.screenshot({ path: path.join(shots, 'phone-settings-tilt.png') });
  await game.page.waitForTimeout(500);
  const stored = await game.page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('tiltrun:')));
  assert.ok(stored.some((k) => k.endsWith('/preferences.json')), `nothing stored: ${stored}`);

  // A reload: the choice is back, and the phone's motion steers the ball.
  await game.page.close();
  game = await open(context);
  await game.until((e) => e.event === 'sceneLoaded' && e.scene === 'Menu', 'menu after reload');
  const prefs = await game.page.evaluate(() => {
    const k = Object.keys(localStorage).find((k) => k.endsWith('/preferences.json'));
    return JSON.parse(localStorage.getItem(k));
  });
  assert.deepEqual(prefs.controllerType, { type: 'int', value: 1 }, JSON.stringify(prefs));
  await game.page.waitForTimeout(500);
  await game.page.touchscreen.tap(195, 343);
  await game.until((e) => e.event === 'sceneLoaded' && e.scene === 'f1', 'level f1 loaded');
  await game.until((e) => e.event === 'publish' && e.member === 'inPlayMode' && e.value === true, 'play mode', 30000);
  await game.page.waitForTimeout(300);
  const before = await game.position('Ball');
  // The phone's top edge tipped down, away from the player: the sensor's y axis (up the
  // screen) now points partly down, so the reaction to gravity along it is negative.
  // A reloaded page has heard from no sensor yet either.
  await game.page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
    accelerationIncludingGravity: { x: 0, y: 0, z: 9.81 }, interval: 16 })));
  // Tipped until the ball has rolled forward, or the time runs out.
  const deadline = Date.now() + 15000;
  while (Date.now() < deadline && (await game.position('Ball'))[2] - before[2] <= 0.5) {
    await game.page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
      accelerationIncludingGravity: { x: 0, y: -4.5, z: 8.7 }, interval: 16 })));
    await game.page.waitForTimeout(30);
  }
  const after = await game.position('Ball');
  assert.ok(after[2] - before[2] > 0.5, `device motion did not roll the ball: ${before} -> ${after}`);
  assert.deepEqual(game.errors, []);
  await context.close();
});

test('once loaded, the game starts again with the network gone', async () => {
  const context = await browser.newContext(phone);
  let game = await open(context);
  await game.until((e) => e.event === 'sceneLoaded' && e.scene === 'Menu', 'menu');
  // The service worker has cached every file once it is active.
  await game.page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((resolve) => {
    const w = r.active;
    if (w.state === 'activated') resolve(); else w.addEventListener('statechange', () => w.state === 'activated' && resolve());
  })));
  await game.page.close();
  await context.setOffline(true);
  game = await open(context);
  await game.until((e) => e.event === 'sceneLoaded' && e.scene === 'Menu', 'menu offline');
  assert.deepEqual(game.errors, []);
  await context.close();
});
