// The saves: an IndexedDB file system mounted at /data, loaded before the game starts and copied
// back after every change the game commits (Module.dvSaveNow, called by the game), so closing the
// tab or reloading loses nothing. Copies never overlap: a change during one asks for another.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("saves");
  FS.syncfs(true, function (err) {
    if (err) console.error("devriye: the saves could not be read from IndexedDB: " + err);
    removeRunDependency("saves");
  });
});

Module.dvSaving = false;
var dvSaveAgain = false;
Module.dvSaveNow = function () {
  if (Module.dvSaving) {
    dvSaveAgain = true;
    return;
  }
  Module.dvSaving = true;
  FS.syncfs(false, function (err) {
    if (err) console.error("devriye: the saves could not be written to IndexedDB: " + err);
    Module.dvSaving = false;
    if (dvSaveAgain) {
      dvSaveAgain = false;
      Module.dvSaveNow();
    }
  });
};

// Browsers start sound only from a touch, a click or a key: every audio context the game opens
// is resumed at the first of them.
(function () {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  var contexts = [];
  function Tracked(options) {
    var context = new Context(options);
    contexts.push(context);
    return context;
  }
  Tracked.prototype = Context.prototype;
  window.AudioContext = window.webkitAudioContext = Tracked;
  function resume() {
    contexts.forEach(function (c) { if (c.state === "suspended") c.resume(); });
  }
  ["touchend", "pointerup", "keydown"].forEach(function (name) {
    window.addEventListener(name, resume, true);
  });
})();
