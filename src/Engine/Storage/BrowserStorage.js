// The browser build's data dir: $XDG_DATA_HOME is /data, an IDBFS folder, so the game's store, its
// log and the SDK sinks live in memory over the page's IndexedDB. Loaded from IndexedDB before the
// game starts; copied back after each frame in which the store committed (Durability.cpp calls
// persistAfterFrame), one copy at a time, each in one IndexedDB transaction. A copy is durable when
// that transaction completes.
//
// Each copy reads every changed file in one go, so the store's database and its WAL always travel
// as a pair. IDBFS copies a changed file whole: the log and the SDK sinks (*.log, *.log.N, *.jsonl),
// which change all the time, go along at most once a minute, or when whenDurable asks for
// everything.
//
// One page of the game per browser storage, as one game per data dir on the desktop: a Web Lock
// held for the page's life, taken before IndexedDB is read. A page that does not get it touches
// nothing and waits (Module.onStorageBusy says so) until the other page is gone.
//
// Where the storage fails, nothing of what it holds is lost: when it cannot be read at the start
// (private mode without storage) nothing is ever copied back over it, and a copy that is refused
// (quota exceeded) leaves the last completed one in place. Module.onStorageTrouble(text) shows
// what is wrong on the page, and '' once copies get through again; the error lines and
// tendril.storage() say why.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var root = '/data';
  var lockName = 'tendril-data';
  var rarely = /\.(log(\.\d+)?|jsonl)$/;
  var rareInterval = 60000; // ms between copies of the rarely copied files
  var state = {
    locked: false, // this page holds the lock (or the browser has no locks)
    loaded: false, // IndexedDB answered before the start
    unsaved: null, // why nothing is copied to IndexedDB in this run
    error: null, // its last failure, as text
    persisted: null, // what navigator.storage.persist() answered
    copies: 0, // copies completed
    scheduled: false,
    running: false,
    again: false,
    everything: false, // the next copy takes the rarely copied files too
    waiting: [], // callbacks of whenDurable, for the next copy
  };
  var mount = null;
  var remote = null; // IndexedDB's entries as the last copy left them (this page is its one writer)
  var rareCopiedAt = 0;

  function say(text) {
    if (Module['onStorageTrouble']) {
      Module['onStorageTrouble'](text);
    }
  }

  function copy() {
    state.running = true;
    state.again = false;
    var callbacks = state.waiting;
    state.waiting = [];
    var withRare = state.everything || Date.now() - rareCopiedAt >= rareInterval;
    state.everything = false;

    function finish(failure) {
      if (failure) {
        remote = null; // read IndexedDB's entries again next time
        var first = !state.error;
        state.error = String(failure);
        err('tendril: could not copy the data dir to the browser storage: ' + state.error);
        if (first) {
          say('The browser refused to store the game: it keeps the progress of the last save that got through.');
        }
      } else {
        if (state.error) {
          state.error = null;
          say('');
        }
        state.copies++;
        if (withRare) {
          rareCopiedAt = Date.now();
        }
      }
      callbacks.forEach(function (f) { f(!failure); });
      // Commits made while this copy ran go in the next one.
      if (state.again) {
        copy();
      } else {
        state.running = false;
      }
    }

    function reconcile() {
      IDBFS.getLocalSet(mount, function (failure, local) {
        if (failure) {
          return finish(failure);
        }
        if (!withRare) {
          // Left as IndexedDB has them: neither written nor removed.
          Object.keys(local.entries).forEach(function (path) {
            if (rarely.test(path)) {
              if (remote.entries[path]) {
                local.entries[path] = remote.entries[path];
              } else {
                delete local.entries[path];
              }
            }
          });
        }
        // Reads every file to copy now, in this task, and writes them in one transaction.
        IDBFS.reconcile(local, remote, function (failure) {
          if (!failure) {
            remote = { type: 'remote', db: remote.db, entries: local.entries };
          }
          finish(failure);
        });
      });
    }

    if (remote) {
      reconcile();
    } else {
      IDBFS.getRemoteSet(mount, function (failure, set) {
        if (failure) {
          return finish(failure);
        }
        remote = set;
        reconcile();
      });
    }
  }

  function request() {
    if (!state.loaded || state.unsaved) {
      return;
    }
    if (state.running) {
      state.again = true;
      return;
    }
    if (state.scheduled) {
      return;
    }
    state.scheduled = true;
    // A microtask runs once the frame callback has returned, so a frame's commits copy together.
    queueMicrotask(function () {
      state.scheduled = false;
      if (state.running) {
        state.again = true;
      } else {
        copy();
      }
    });
  }

  state.persistAfterFrame = request;
  // Copies everything (the rarely copied files too) and calls `callback(ok)` once it is in
  // IndexedDB: for the page's own saves, as it is hidden or closed.
  state.whenDurable = function (callback) {
    if (!state.loaded || state.unsaved) {
      return callback(false);
    }
    state.waiting.push(callback);
    state.everything = true;
    request();
  };
  // The game's store could not be opened (Durability::RunWithoutSaving): the run plays from
  // memory, and IndexedDB keeps what it had.
  state.runWithoutSaving = function (why) {
    state.unsaved = why;
    err('tendril: ' + why + ': nothing of this run is copied to the browser storage');
    say('The game cannot open its saves: this time it plays without saving.');
  };
  Module['tendrilStorage'] = state;

  function load() {
    if (navigator.storage && navigator.storage.persist) {
      // So the browser does not clear the store when space runs short; a refusal changes nothing.
      navigator.storage.persist().then(function (granted) { state.persisted = granted; },
                                       function () { state.persisted = false; });
    }
    FS.syncfs(true, function (failure) {
      if (failure) {
        state.error = String(failure);
        state.unsaved = state.error;
        err('tendril: the browser storage cannot be read; progress is kept for this page only: ' + state.error);
        say('The browser gives the game no storage: this time it plays without saving.');
      } else {
        state.loaded = true;
      }
      removeRunDependency('tendril-storage');
    });
  }

  ENV['XDG_DATA_HOME'] = root;
  FS.mkdir(root);
  mount = FS.mount(IDBFS, {}, root).mount;
  addRunDependency('tendril-storage');
  var forever = new Promise(function () {});
  if (!navigator.locks) {
    // Not a secure context, or an old browser: nothing stops a second page, as on a desktop
    // folder without locks.
    err('tendril: this browser has no Web Locks: nothing stops a second page of the game');
    state.locked = true;
    load();
    return;
  }
  navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
    if (lock) {
      state.locked = true;
      load();
      return forever;
    }
    if (Module['onStorageBusy']) {
      Module['onStorageBusy'](true);
    }
    return navigator.locks.request(lockName, function () {
      state.locked = true;
      if (Module['onStorageBusy']) {
        Module['onStorageBusy'](false);
      }
      load();
      return forever;
    });
  });
});
