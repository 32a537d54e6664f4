#pragma once
// The data folder in the browser: a folder in memory mounted over the page's IndexedDB (IDBFS),
// filled from it before the game starts (engine/platform/web/pre.js) and written back after every
// change of a file in it. Each write-back copies the changed files in one IndexedDB transaction,
// so the stored folder moves from one complete state to the next, as the renames did in memory.
// Outside the browser the folder is on disk and this does nothing.
namespace eng::WebStorage {

// The folder the data folder defaults to in the browser ("/data", the mount point).
constexpr const char* kDataFolder = "/data";

// Called after each completed change in the data folder (an atomic write, a rename, a removal):
// starts a write-back to IndexedDB, or, while one runs, marks that another must follow it.
void FolderChanged();

}  // namespace eng::WebStorage
