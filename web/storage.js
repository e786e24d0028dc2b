// Prepended to crowdburst.js: the stored settings' folder lives on the browser's IndexedDB.
//
// Before the game starts, /save is mounted on IndexedDB (IDBFS) and its files are read in; the game
// then reads and writes /save/settings.json as it would on the desktop (it is passed --data-dir /save),
// and after every write the engine calls Module.saveStorage(), which copies the folder back to
// IndexedDB. One copy runs at a time; a write that arrives meanwhile gets one more copy after it.
var crowdburstSaveDir = '/save';

Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', crowdburstSaveDir]);

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  FS.mkdir(crowdburstSaveDir);
  FS.mount(IDBFS, {}, crowdburstSaveDir);
  addRunDependency('crowdburst-save');
  FS.syncfs(true, function (err) {
    if (err) {
      console.warn('crowdburst: the browser keeps no storage for this page (' + err +
                   '); progress lasts until the page is closed');
    }
    removeRunDependency('crowdburst-save');
  });
});

Module['saveStorage'] = (function () {
  var busy = false;
  var again = false;
  function save() {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('crowdburst: progress could not be stored in the browser (' + err + ')');
      if (Module['onStorageSaved']) Module['onStorageSaved'](err);
      if (again) {
        again = false;
        save();
      }
    });
  }
  return save;
})();
