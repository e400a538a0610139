// The browser build's data dir: $XDG_DATA_HOME is /data, an IDBFS folder, so the game's store, its
// log and the SDK sinks live in memory over the page's IndexedDB. Loaded from IndexedDB before the
// game starts; copied back after each frame in which the store committed (Durability.cpp calls
// persistAfterFrame), one copy at a time, each in one IndexedDB transaction. A copy is durable when
// that transaction completes.
//
// Each copy reads every changed file in one go, so the store's database and its WAL always travel
// as a pair. IDBFS copies a changed file whole: the log and the SDK sinks (*.log, *.jsonl), which
// change all the time, go along at most once a minute, or when whenDurable asks for everything.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var root = '/data';
  var rarely = /\.(log|jsonl)$/;
  var rareInterval = 60000; // ms between copies of the rarely copied files
  var state = {
    loaded: false, // IndexedDB answered before the start
    error: null, // its last failure, as text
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
        state.error = String(failure);
        err('tendril: could not copy the data dir to the browser storage: ' + state.error);
      } else {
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
    state.waiting.push(callback);
    state.everything = true;
    request();
  };
  Module['tendrilStorage'] = state;

  ENV['XDG_DATA_HOME'] = root;
  FS.mkdir(root);
  mount = FS.mount(IDBFS, {}, root).mount;
  addRunDependency('tendril-storage');
  FS.syncfs(true, function (failure) {
    if (failure) {
      state.error = String(failure);
      err('tendril: the browser storage cannot be read; progress is kept for this page only: ' + state.error);
    } else {
      state.loaded = true;
    }
    removeRunDependency('tendril-storage');
  });
});
