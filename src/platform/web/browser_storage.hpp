#pragma once
// The data folder in the browser: the page mounts IndexedDB's copy at the folder and loads
// it before the game starts (web/pre.js); from then on every synced write of the engine
// waits until IndexedDB holds it before it counts as saved, so a page closed right after a
// purchase still has it on the next visit.
namespace engine::web {

/// Makes every synced write copy the data folder to IndexedDB before it returns. The frame
/// that saves waits for IndexedDB meanwhile (the page skips animation frames until then).
void keepWritesInIndexedDb();

} // namespace engine::web
