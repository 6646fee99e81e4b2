// The web build under node: the autopilot plays every level of the database to its
// last gate, with the desktop build's results where that build is at hand (the float
// differences of wasm allow a frame's worth on the clocks).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const web = path.join(root, 'build/web');

function results(command, args, cwd) {
  const out = execFileSync(command, args, { cwd, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 64 << 20 });
  return out.split('\n').filter((l) => l.startsWith('{"level"')).map((l) => JSON.parse(l));
}

test('the autopilot finishes every level in the web build, as on the desktop', () => {
  const database = JSON.parse(fs.readFileSync(path.join(root, 'assets/resources/Database.json'), 'utf8'));
  const levels = database.fields.LevelConfigs;
  assert.ok(levels.length >= 9, `levels in the database: ${levels}`);
  // The data file is found next to the script, from the current folder.
  const got = results(process.execPath, ['--no-experimental-fetch', 'tiltrun.js', '--assets', '/assets', '--headless', '--autoplay'], web);
  assert.deepEqual(got.map((r) => r.level), levels);
  for (const r of got) assert.equal(r.finalized, true, `${r.level} not finished`);

  const desktop = path.join(root, 'build/debug/tiltrun');
  if (!fs.existsSync(desktop)) return;
  const want = results(desktop, ['--headless', '--autoplay'], root);
  assert.equal(got.length, want.length);
  for (let i = 0; i < got.length; ++i) {
    assert.equal(got[i].level, want[i].level);
    assert.ok(Math.abs(got[i].clock - want[i].clock) <= 0.05, `${got[i].level}: clock ${got[i].clock} on the web, ${want[i].clock} on the desktop`);
    assert.ok(Math.abs(got[i].timeLeft - want[i].timeLeft) <= 0.05, `${got[i].level}: ${got[i].timeLeft} s left on the web, ${want[i].timeLeft} on the desktop`);
  }
});
