// Preferences in the browser's storage. The game writes its preferences file in the
// in-memory file system exactly as on the desktop (temporary file, rename; a damaged
// file moved aside); each file of that folder is mirrored into localStorage, one key a
// file, so a stored copy is always a whole file. Restored before the game starts.
(function () {
  const PREFIX = 'tiltrun:file:';
  const storage = (() => {
    try { return typeof localStorage !== 'undefined' ? localStorage : null; } catch (e) { return null; }
  })();
  const seen = {};  // path -> what was last mirrored (inode, size, time)

  const toText = (bytes) => { let s = ''; for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)); return s; };
  const toBytes = (text) => { const b = new Uint8Array(text.length); for (let i = 0; i < text.length; ++i) b[i] = text.charCodeAt(i) & 255; return b; };

  Module.preRun = [].concat(Module.preRun || [], [function restore() {
    if (!storage) return;
    for (let i = 0; i < storage.length; ++i) {
      const key = storage.key(i);
      if (!key || !key.startsWith(PREFIX)) continue;
      const path = key.slice(PREFIX.length);
      try {
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, toBytes(storage.getItem(key)));
        const st = FS.stat(path);
        seen[path] = st.ino + ':' + st.size + ':' + st.mtime.getTime();
      } catch (e) { console.warn('tiltrun: cannot restore ' + path + ': ' + e); }
    }
  }]);

  // Called by the game after each frame with its preferences folder: cheap when nothing
  // changed (a stat per file of an in-memory folder).
  Module.tiltrunMirror = function (dir) {
    if (!storage) return;
    let names;
    try { names = FS.readdir(dir); } catch (e) { return; }
    const present = {};
    for (const name of names) {
      if (name === '.' || name === '..') continue;
      const path = dir + '/' + name;
      let st;
      try { st = FS.stat(path); } catch (e) { continue; }
      if (!FS.isFile(st.mode)) continue;
      present[path] = true;
      const mark = st.ino + ':' + st.size + ':' + st.mtime.getTime();
      if (seen[path] === mark) continue;
      try {
        storage.setItem(PREFIX + path, toText(FS.readFile(path)));
        seen[path] = mark;
      } catch (e) { console.warn('tiltrun: cannot store ' + path + ': ' + e); }
    }
    for (const path of Object.keys(seen))
      if (path.startsWith(dir + '/') && !present[path]) { storage.removeItem(PREFIX + path); delete seen[path]; }
  };
})();
