// The saves: an IndexedDB file system mounted at /data, loaded before the game starts. After
// every frame in which the game committed a change (Module.dvSaveNow, called by the game) the
// folder's files go to IndexedDB in one transaction, begun and committed before the page can do
// anything else, so a reload or a closed tab right after a change loses nothing. Files gone from
// the folder (a damaged store set aside) are deleted there too.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("saves");
  FS.syncfs(true, function (err) {
    if (err) console.error("devriye: the saves could not be read from IndexedDB: " + err);
    dvSavedPaths = dvSavesFolder().paths;
    removeRunDependency("saves");
  });
});

var dvSavedPaths = [];
var dvSaveQueued = false;

function dvSavesFolder() {
  var folder = { paths: [] };
  IDBFS.getLocalSet(FS.lookupPath("/data").node.mount, function (err, local) {
    if (err) throw err;
    folder.paths = Object.keys(local.entries).sort();
  });
  return folder;
}

function dvCopySaves() {
  dvSaveQueued = false;
  var db = IDBFS.dbs["/data"];
  if (!db) return;
  var paths = dvSavesFolder().paths;
  var transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
  var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
  transaction.onerror = function () {
    console.error("devriye: the saves could not be written to IndexedDB: " + transaction.error);
  };
  paths.forEach(function (path) {
    IDBFS.loadLocalEntry(path, function (err, entry) { if (!err) store.put(entry, path); });
  });
  dvSavedPaths.forEach(function (path) { if (paths.indexOf(path) < 0) store.delete(path); });
  dvSavedPaths = paths;
  if (transaction.commit) transaction.commit();
}

// The frame's later writes join the copy, which starts as soon as the frame's code has returned.
Module.dvSaveNow = function () {
  if (dvSaveQueued) return;
  dvSaveQueued = true;
  Promise.resolve().then(dvCopySaves);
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
