// The browser build's data dir: $XDG_DATA_HOME is /data, an IDBFS folder, so the game's store, its
// log and the SDK sinks live in memory over the page's IndexedDB. Loaded from IndexedDB before the
// game starts; copied back after each frame in which the store committed (Durability.cpp calls
// persistAfterFrame), one copy at a time. A copy is durable when IndexedDB completes its
// transaction.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var root = '/data';
  var state = {
    loaded: false, // IndexedDB answered before the start
    error: null, // its last failure, as text
    copies: 0, // copies completed
    scheduled: false,
    running: false,
    again: false,
    waiting: [], // callbacks of whenDurable
  };

  function copy() {
    state.running = true;
    state.again = false;
    var done = state.waiting;
    state.waiting = [];
    FS.syncfs(false, function (failure) {
      if (failure) {
        state.error = String(failure);
        err('tendril: could not copy the data dir to the browser storage: ' + state.error);
      } else {
        state.copies++;
      }
      done.forEach(function (f) { f(!failure); });
      // Commits made while this copy ran go in the next one.
      if (state.again) {
        copy();
      } else {
        state.running = false;
      }
    });
  }

  state.persistAfterFrame = function () {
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
  };
  // Calls `callback(ok)` once everything committed so far is in IndexedDB.
  state.whenDurable = function (callback) {
    if (!state.running && !state.scheduled) {
      callback(state.error === null);
      return;
    }
    state.waiting.push(callback);
    state.again = true;
  };
  Module['tendrilStorage'] = state;

  ENV['XDG_DATA_HOME'] = root;
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency('tendril-storage');
  FS.syncfs(true, function (failure) {
    if (failure) {
      state.error = String(failure);
      err('tendril: the browser storage cannot be read; the game runs without saving: ' + state.error);
    } else {
      state.loaded = true;
    }
    removeRunDependency('tendril-storage');
  });
});
