#pragma once
// The data folder in the browser: the page mounts IndexedDB's copy at the folder, holds it
// against other pages and loads it before the game starts (web/data_folder.js); from then
// on every synced write of the engine waits until IndexedDB holds it before it counts as
// saved, so a page closed right after a purchase still has it on the next visit. A save
// writes only the files this page changed and deletes only those it removed; once another
// page took the game over, every save fails with that reason.
namespace engine::web {

/// Makes every synced write copy the data folder's changes to IndexedDB before it returns.
/// The frame that saves waits for IndexedDB meanwhile (the page skips animation frames until
/// then).
void keepWritesInIndexedDb();

} // namespace engine::web
