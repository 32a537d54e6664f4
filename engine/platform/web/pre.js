// Joined to the front of pelkin-pets.js: the page side of the engine's web platform.

// The data folder: /data in memory over the page's IndexedDB, loaded before main() runs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('pelkin-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('Data folder: cannot load from IndexedDB (' + err + '); starting empty');
    removeRunDependency('pelkin-data');
  });
});

// Write-back after each change (engine/platform/web_storage.cpp): one at a time, and one more
// when changes came while it ran. `Module.dataSaved()` resolves once everything is stored.
(function () {
  var running = false, again = false, waiters = [];
  function finish() {
    if (again) return start();
    running = false;
    waiters.splice(0).forEach(function (w) { w(); });
  }
  function start() {
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.error('Data folder: cannot store in IndexedDB: ' + err);
      finish();
    });
  }
  Module.pelkinPersistData = function () {
    if (running) again = true;
    else start();
  };
  Module.dataSaved = function () {
    return new Promise(function (resolve) {
      if (!running) resolve();
      else waiters.push(resolve);
    });
  };
  // A closing or hidden tab stores what is pending.
  addEventListener('pagehide', function () { Module.pelkinPersistData(); });
})();

// Browsers start audio suspended until the page is touched: every audio context the game makes
// (Emscripten's OpenAL) is resumed on the first touch, click or key.
(function () {
  var contexts = [];
  ['AudioContext', 'webkitAudioContext'].forEach(function (name) {
    var Base = self[name];
    if (!Base) return;
    self[name] = function (options) {
      var ctx = new Base(options);
      contexts.push(ctx);
      return ctx;
    };
    self[name].prototype = Base.prototype;
  });
  function unlock() {
    contexts.forEach(function (ctx) { if (ctx.state !== 'running') ctx.resume(); });
  }
  ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    addEventListener(type, unlock, { capture: true, passive: true });
  });
  // A hidden tab is a game in the background: not heard. (Its frames stop too, so the game itself
  // would only learn of it when the tab comes back.)
  document.addEventListener('visibilitychange', function () {
    contexts.forEach(function (ctx) {
      if (document.hidden) ctx.suspend();
      else ctx.resume();
    });
  });
})();

// For the page's tests and tools (engine/platform/page_bridge.h).
Module.dump = function () {
  return JSON.parse(UTF8ToString(Module._pelkin_dump()));
};
// Where an object is drawn, in the page's CSS pixels (the letterboxed 1920x1080 frame inside the
// canvas), or null.
Module.screenPointOf = function (name) {
  var text = Module.ccall('pelkin_screen_point', 'string', ['string'], [name]);
  var p = JSON.parse(text);
  if (!p) return null;
  var r = Module.canvas.getBoundingClientRect();
  var scale = Math.min(r.width / 1920, r.height / 1080);
  var left = r.left + (r.width - 1920 * scale) / 2, top = r.top + (r.height - 1080 * scale) / 2;
  return { x: left + p[0] * scale, y: top + p[1] * scale };
};
