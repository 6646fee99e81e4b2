// The page around the game: sizing, loading bar, first-tap fullscreen, sound and
// motion permission, back button, offline cache.
(function () {
  'use strict';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');

  // Phones report 3 or more: render at most 2 device pixels per CSS pixel (the game
  // sizes its drawable from this ratio). The real value stays readable for the tests.
  const realRatio = window.devicePixelRatio || 1;
  const cap = 2;
  Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: () => Math.min(realRatio, cap) });

  const started = performance.now();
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
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '…');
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
