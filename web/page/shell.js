// The page around the game: sizing, loading bar, first-tap fullscreen, sound and
// motion permission, back button, offline cache.
(function () {
  'use strict';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');

  // Phones report 3 or more: render at most 2 device pixels per CSS pixel (the game
  // sizes its drawable from this ratio, and takes it as its pixels per dp, so a phone's
  // 48 dp targets are measured in the pixels it really draws). The real value stays
  // readable for the tests.
  const realRatio = window.devicePixelRatio || 1;
  const cap = 2;
  Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: () => Math.min(realRatio, cap) });

  const started = performance.now();
  // Bytes of the two downloads (scripts/web writes them in), for one bar over both.
  const SIZES = @SIZES@;
  const progress = { wasm: 0, data: 0 };
  function showProgress() {
    const total = SIZES['tiltrun.wasm'] + SIZES['tiltrun.data'];
    fill.style.width = Math.min(100, (100 * (progress.wasm + progress.data)) / total).toFixed(1) + '%';
  }
  window.Module = {
    canvas,
    // A touch screen plays as a phone (thumbstick, jump area, tilt); else keyboard and
    // gamepad. Extra arguments for tests and tools: ?arg=--trace&arg=...
    arguments: ['--assets', '/assets']
      .concat(window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? ['--platform', 'mobile'] : [])
      .concat(new URLSearchParams(location.search).getAll('arg')),
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    // "Downloading data... (12/34)" while the data downloads.
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        progress.data = Math.min(SIZES['tiltrun.data'], (SIZES['tiltrun.data'] * Number(m[1])) / Number(m[2]));
        showProgress();
      }
    },
    // The code, fetched here rather than by the runtime so the bar can follow it.
    instantiateWasm(imports, receive) {
      fetch('tiltrun.wasm').then(async (response) => {
        if (!response.ok) throw new Error('tiltrun.wasm: ' + response.status);
        const reader = response.body.getReader();
        const parts = [];
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          parts.push(value);
          progress.wasm += value.length;
          showProgress();
        }
        const bytes = new Uint8Array(progress.wasm);
        let at = 0;
        for (const p of parts) { bytes.set(p, at); at += p.length; }
        status.textContent = 'Starting…';
        const { instance } = await WebAssembly.instantiate(bytes, imports);
        receive(instance);
      }).catch((e) => Module.onAbort(String(e)));
      return {};
    },
    onRuntimeInitialized() {
      fill.style.width = '100%';
      loading.style.display = 'none';
      window.tiltrunReady = performance.now() - started;
    },
    onAbort(what) {
      loading.style.display = 'flex';
      loading.classList.add('error');
      status.textContent = 'Tiltrun stopped: ' + what;
    },
  };

  // The game's canvas follows the window, also across orientation changes.
  function resize() { window.dispatchEvent(new Event('resize')); }
  window.addEventListener('orientationchange', () => setTimeout(resize, 100));

  // First tap: full screen on phones, sound unblocked (SDL resumes its audio context on
  // the same gesture), and the motion sensor's permission where the browser asks.
  let first = true;
  function firstGesture() {
    if (!first) return;
    first = false;
    const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    const el = document.documentElement;
    if (coarse && el.requestFullscreen && !document.fullscreenElement) el.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function')
      DeviceMotionEvent.requestPermission().catch(() => {});
  }
  for (const type of ['pointerdown', 'touchstart', 'keydown'])
    window.addEventListener(type, firstGesture, { capture: true, passive: true });

  // The browser's back button is the game's back key: keep one entry to go back from.
  history.replaceState({ tiltrun: 'base' }, '');
  history.pushState({ tiltrun: 'game' }, '');
  window.addEventListener('popstate', () => {
    if (window.Module && Module._TiltrunWebBack) Module._TiltrunWebBack();
    history.pushState({ tiltrun: 'game' }, '');
  });

  // Works offline once loaded.
  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
})();
