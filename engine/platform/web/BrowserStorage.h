#pragma once
// The stored settings in a browser page. The page mounts the settings folder on the browser's
// IndexedDB (IDBFS) and reads it in before the game starts (web/storage.js); the file itself is
// written as on the desktop, into the page's memory file system, and after each write this copies the
// folder back to IndexedDB, so the level counter and money outlast a reload or a closed tab.
namespace engine {

class StoredSettings;

void KeepInBrowserStorage(StoredSettings& settings);

}  // namespace engine
