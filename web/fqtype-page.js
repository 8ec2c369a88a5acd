// Runs inside fqtype.js before the program starts: what the browser needs around the
// same app that runs on the desktop.
//   [x] the page's address parameters as the program's options: ?dev, ?no-ads,
//       ?renderer=NAME, and ?server=URL&join=CODE&name=NAME to join a class
//   [x] the fonts, fetched from fonts/ beside fqtype.js into the folder where the app
//       looks for them
//   [x] SDL's pref path (/libsdl) on IndexedDB: read before the program starts, and
//       written at once after every committed change of the preference store (and
//       again when the page is hidden or left); the app hears when it is stored
//   [x] one tab writes: the first tab of the app holds a lock while it lives; a tab that
//       finds it held only reads, copies in the writing tab's changes when that tab says
//       it saved (a broadcast channel), and writes once the lock is its own
//   [x] fqtypeSceneDump(): the scene dump as JSON text, and fqtypeSaved(): a promise
//       that the changes made so far are in IndexedDB
//   [x] a change of the device pixel ratio (the page moved to another screen) passed
//       to SDL, which sizes the canvas's backing store at that ratio
//   [x] the download of the program and the fonts counted as it arrives, for the page's
//       progress bar
// The page itself may set Module.fqtypeNotice(text) to show a problem with the storage,
// and Module.fqtypeProgress(received, total) to show the download (bytes as stored, the
// total from the page's meta fqtype-download-bytes).

var fqtypeFontFolder = '/usr/share/fonts/truetype/dejavu';
var fqtypeFonts = ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf', 'DejaVuSansMono.ttf', 'DejaVuSansMono-Bold.ttf'];
var fqtypeStorageFolder = '/libsdl';

function fqtypeNotice(text) {
  err('fqtype: ' + text);
  if (Module['fqtypeNotice']) Module['fqtypeNotice'](text);
}

// ?dev&no-ads&renderer=opengles2 gives --dev --no-ads --renderer opengles2, and
// ?server=URL&join=CODE&name=NAME joins that class as the command line does. Only the
// options that mean something in a page are taken, their values decoded and passed as
// arguments of their own (a name may hold anything); the program reports a bad value.
Module['arguments'] = (function () {
  var taken = { 'dev': false, 'no-ads': false, 'renderer': true, 'server': true, 'join': true, 'name': true };
  var options = [];
  new URLSearchParams(location.search).forEach(function (value, name) {
    if (!(name in taken)) return;
    options.push('--' + name);
    if (taken[name]) options.push(value);
  });
  return options;
})();

// What the first visit downloads (the program and the fonts), counted as it arrives. The
// total is the files' size as stored, which the page's build writes into the page; the
// bytes counted are those of the bodies, after the network's compression is undone.
var fqtypeDownload = (function () {
  var meta = typeof document !== 'undefined' && document.querySelector('meta[name="fqtype-download-bytes"]');
  return { received: 0, total: meta ? Number(meta.content) || 0 : 0 };
})();

function fqtypeCounted(response) {
  if (!response.body || typeof TransformStream === 'undefined') return response;
  var counter = new TransformStream({
    transform: function (chunk, controller) {
      fqtypeDownload.received += chunk.byteLength;
      if (Module['fqtypeProgress']) Module['fqtypeProgress'](fqtypeDownload.received, fqtypeDownload.total);
      controller.enqueue(chunk);
    },
  });
  return new Response(response.body.pipeThrough(counter),
    { status: response.status, statusText: response.statusText, headers: response.headers });
}

// The program is compiled while it downloads, as emscripten's own loader does, through the
// counter; where the browser cannot compile a stream, from the whole file.
Module['instantiateWasm'] = function (imports, receive) {
  fetch(locateFile('fqtype.wasm'), { credentials: 'same-origin' }).then(function (response) {
    if (!response.ok) throw new Error('fqtype.wasm: ' + response.status + ' ' + response.statusText);
    var counted = fqtypeCounted(response);
    if (typeof WebAssembly.instantiateStreaming === 'function')
      return WebAssembly.instantiateStreaming(counted, imports);
    return counted.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
  }).then(function (result) {
    receive(result.instance, result.module);
  }).catch(function (error) {
    abort('fqtype.wasm: ' + error.message);
  });
  return {};
};

// The fonts are fetched from the start, beside the program's own download, and written
// into the program's files before it starts.
var fqtypeFontFetches = fqtypeFonts.map(function (font) {
  var script = typeof document !== 'undefined' && document.currentScript;
  var address = script ? new URL('fonts/' + font, script.src).href : 'fonts/' + font;
  return fetch(address).then(function (response) {
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    return fqtypeCounted(response).arrayBuffer();
  });
});
// A failed fetch is reported when the program's files are made, below.
fqtypeFontFetches.forEach(function (fetched) { fetched.catch(function () {}); });

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  // A font that cannot be fetched is reported here, and the program then says which
  // file it could not open.
  FS.mkdirTree(fqtypeFontFolder);
  fqtypeFonts.forEach(function (font, index) {
    var dependency = 'fqtype-font-' + font;
    addRunDependency(dependency);
    fqtypeFontFetches[index].then(function (bytes) {
      FS.writeFile(fqtypeFontFolder + '/' + font, new Uint8Array(bytes));
    }).catch(function (error) {
      fqtypeNotice('fonts/' + font + ' alınamadı: ' + error.message);
    }).finally(function () {
      removeRunDependency(dependency);
    });
  });

  addRunDependency('fqtype-storage');
  fqtypeStorageRead.then(function () {
    removeRunDependency('fqtype-storage');
  });
}]);

// The stored files are read from IndexedDB from the start, while the program itself is
// still being downloaded and compiled (the program's files exist once this script has
// run, before the program starts). Which tab writes is known before the files are read,
// so that a tab taking over reads what the last writer saved.
var fqtypeStorageRead = Promise.resolve().then(function () {
  FS.mkdir(fqtypeStorageFolder);
  FS.mount(IDBFS, {}, fqtypeStorageFolder);
  return new Promise(function (done) {
    fqtypeTakeStore(function () {
      fqtypeSync(true, function (error) {
        // Without IndexedDB (some private windows) the app runs on the folder in memory.
        if (error) fqtypeNotice('Tarayıcı depolaması açılamadı; ayarlar ve kelimeler sayfa kapanınca kaybolacak.');
        done();
      });
    });
  });
});

// A program that returns from main never started its loop: it could not start, or the
// options were bad. The page hears of it as of any other end.
Module['postRun'] = (Module['postRun'] || []).concat([function () {
  if (!Browser.mainLoop.func && Module['onExit']) Module['onExit'](EXITSTATUS);
}]);

// SDL reads the device pixel ratio again on the page's resize event. A zoom brings one,
// but a move to a screen of another density need not: the page raises it then.
(function followPixelRatio() {
  if (typeof matchMedia !== 'function') return;
  var query = matchMedia('(resolution: ' + devicePixelRatio + 'dppx)');
  query.addEventListener('change', function () {
    window.dispatchEvent(new Event('resize'));
    followPixelRatio();
  }, { once: true });
})();

// Two tabs that each wrote their own copy of the file would lose each other's words: only
// the tab holding the lock writes. Another tab reads, follows the writer's saves, and
// takes over when the writer closes (its lock is then released by the browser).
var fqtypeStore = { channel: null, following: false };

function fqtypeTakeStore(ready) {
  if (!navigator.locks || typeof BroadcastChannel === 'undefined') {
    ready();
    return;
  }
  fqtypeStore.channel = new BroadcastChannel('fqtype-store');
  fqtypeStore.channel.onmessage = function () {
    if (!fqtypeStore.following) return;
    fqtypeSync(true, function (error) {
      if (!error && runtimeInitialized) Module['_fqtypeStoreChanged']();
    });
  };
  var holdForever = function () { return new Promise(function () {}); };
  // A tab that is being reloaded holds the lock for a moment still: it is waited for.
  var waiting = new AbortController();
  var timer = setTimeout(function () { waiting.abort(); }, 700);
  navigator.locks.request('fqtype-store', { signal: waiting.signal }, function () {
    clearTimeout(timer);
    ready();
    return holdForever();
  }).catch(function () {
    // Another tab writes: this one reads, and takes over once that one has closed.
    Module['fqtypeStoreHeldElsewhere'] = true;
    fqtypeStore.following = true;
    ready();
    navigator.locks.request('fqtype-store', function () {
      fqtypeStore.following = false;
      Module['fqtypeStoreHeldElsewhere'] = false;
      fqtypeSync(true, function () {
        if (runtimeInitialized) Module['_fqtypeStoreFree']();
      });
      return holdForever();
    });
  });
}

// Copies between the folder and IndexedDB run one at a time: two at once may fail, or
// leave the older copy last.
var fqtypeSyncs = Promise.resolve();

function fqtypeSync(populate, done) {
  fqtypeSyncs = fqtypeSyncs.then(function () {
    return new Promise(function (next) {
      FS.syncfs(populate, function (error) {
        if (populate && !error) fqtypeStoredNow();
        next();
        done(error);
      });
    });
  });
}

// The folder is copied to IndexedDB in one transaction that is asked for at once and
// committed as soon as its writes are queued, so that the browser finishes it even when
// the tab closes right after. While one copy runs, changes made meanwhile go with one
// more copy after it; a page being hidden or closed copies them at once. Only this tab
// writes the database, so what it holds is what this tab last read or copied there.
var fqtypeSaving = { running: 0, again: false, stored: null, waiting: [] };

// The folder's paths once it has been read from IndexedDB: what the database holds.
function fqtypeStoredNow() {
  IDBFS.getLocalSet(FS.lookupPath(fqtypeStorageFolder).node.mount, function (error, local) {
    fqtypeSaving.stored = error ? {} : local.entries;
  });
}

function fqtypeCopy() {
  var db = IDBFS.dbs[fqtypeStorageFolder];
  if (!db) return false;
  var mount = FS.lookupPath(fqtypeStorageFolder).node.mount;
  var local = null;
  IDBFS.getLocalSet(mount, function (error, set) { if (!error) local = set.entries; });
  var transaction;
  fqtypeSaving.running += 1;
  try {
    transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
  } catch (error) {
    fqtypeCopied(String(error));
    return true;
  }
  var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
  var problem = null;
  var before = fqtypeSaving.stored || {};
  if (local === null) problem = 'the folder cannot be read';
  else {
    Object.keys(local).sort().forEach(function (path) {
      IDBFS.loadLocalEntry(path, function (error, entry) {
        if (error) problem = problem || String(error);
        else files.put(entry, path);
      });
    });
    Object.keys(before).forEach(function (path) {
      if (!(path in local)) files.delete(path);
    });
    // A copy asked for before this one ends deletes what this one leaves out.
    fqtypeSaving.stored = local;
  }
  transaction.oncomplete = function () {
    fqtypeCopied(problem);
  };
  transaction.onabort = function () {
    // The database may still hold any path of either copy.
    fqtypeSaving.stored = Object.assign({}, before, fqtypeSaving.stored, local || {});
    fqtypeCopied(String(transaction.error || 'aborted'));
  };
  if (problem !== null) transaction.abort();
  else if (transaction.commit) transaction.commit();
  return true;
}

// After each copy: the other tabs follow a good one, and the app hears whether all its
// changes are stored once no copy is left to run.
function fqtypeCopied(problem) {
  fqtypeSaving.running -= 1;
  if (problem !== null) {
    fqtypeNotice('Değişiklikler tarayıcıya kaydedilemedi: ' + problem);
    if (runtimeInitialized) Module['_fqtypeFilesStored'](0);
  } else if (fqtypeStore.channel) {
    fqtypeStore.channel.postMessage('saved');
  }
  if (fqtypeSaving.running > 0) return;
  if (fqtypeSaving.again) {
    fqtypeSaving.again = false;
    Module['fqtypeSaveFiles']();
    return;
  }
  if (problem === null && runtimeInitialized) Module['_fqtypeFilesStored'](1);
  var waiting = fqtypeSaving.waiting;
  fqtypeSaving.waiting = [];
  waiting.forEach(function (resolve) { resolve(); });
}

Module['fqtypeSaveFiles'] = function () {
  if (fqtypeSaving.running > 0) {
    fqtypeSaving.again = true;
    return;
  }
  if (fqtypeCopy()) return;
  // Without IndexedDB's database open the copy is left to the file system's own.
  fqtypeSaving.running += 1;
  fqtypeSync(false, function (error) { fqtypeCopied(error ? String(error) : null); });
};

// A page hidden may be closed or discarded without another word: what waits for the
// running copy is copied now, in a transaction of its own after that one.
function fqtypeSaveBeforeLeaving() {
  if (!fqtypeSaving.again) return;
  fqtypeSaving.again = false;
  if (!fqtypeCopy()) fqtypeSaving.again = true;
}
addEventListener('pagehide', fqtypeSaveBeforeLeaving);
addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') fqtypeSaveBeforeLeaving();
});

// The program commits some changes in a task of its own just after the frame that made
// them (a played level): those asked for already are waited for too.
globalThis['fqtypeSaved'] = function () {
  return new Promise(function (resolve) { setTimeout(resolve, 0); }).then(function () {
    return new Promise(function (resolve) {
      if (fqtypeSaving.running > 0) fqtypeSaving.waiting.push(resolve); else resolve();
    });
  });
};

globalThis['fqtypeSceneDump'] = function () {
  return runtimeInitialized ? UTF8ToString(Module['_fqtypeSceneDump']()) : 'null';
};
