// Web build figures in headless Chromium (SwiftShader): download size, time from
// navigation to the first frame, and frames per second in level 1 at a phone viewport
// and at 1280x720. Not a test: numbers for the notes.
//   node web/bench.mjs [SECONDS]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from './test/node_modules/playwright-core/index.mjs';
import { serve } from './serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const web = path.join(root, 'build/web');
const seconds = Number(process.argv[2] || 5);

let raw = 0, gz = 0;
for (const f of fs.readdirSync(web)) {
  const b = fs.readFileSync(path.join(web, f));
  raw += b.length;
  gz += zlib.gzipSync(b, { level: 9 }).length;
}
console.log(`download: ${(raw / 1e6).toFixed(2)} MB, ${(gz / 1e6).toFixed(2)} MB gzip (every file of build/web)`);

const chrome = process.env.TILTRUN_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const server = await serve(web, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: chrome, headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--enable-webgl', '--ignore-gpu-blocklist',
         '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'] });

const sizes = [
  { name: 'phone 390x844 DPR 2', viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { name: 'phone landscape 844x390 DPR 2', viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { name: 'desktop 1280x720', viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 },
];
for (const size of sizes) {
  const context = await browser.newContext(size);
  const page = await context.newPage();
  // The time of the first trace line of frame 1: frame 0 is drawn by then.
  await page.addInitScript(() => {
    const log = console.log;
    console.log = (t, ...rest) => {
      if (window.firstFrameAt === undefined && typeof t === 'string' && t.includes('"frame":1')) window.firstFrameAt = performance.now();
      return log(t, ...rest);
    };
  });
  await page.goto(base + '?arg=--trace&arg=--level&arg=Level1');
  await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 60000 });
  const first = await page.evaluate(() => window.firstFrameAt);
  await page.waitForTimeout(2000);
  const fps = await page.evaluate((s) => new Promise((resolve) => {
    let n = 0;
    const t0 = performance.now();
    const tick = () => { ++n; if (performance.now() - t0 < s * 1000) requestAnimationFrame(tick); else resolve(n / ((performance.now() - t0) / 1000)); };
    requestAnimationFrame(tick);
  }), seconds);
  const shot = path.join(root, 'build/web-test', `bench-${size.viewport.width}x${size.viewport.height}.png`);
  fs.mkdirSync(path.dirname(shot), { recursive: true });
  await page.screenshot({ path: shot });
  console.log(`${size.name}: first frame ${first.toFixed(0)} ms after navigation, ${fps.toFixed(1)} fps in level 1`);
  await context.close();
}
await browser.close();
server.close();
