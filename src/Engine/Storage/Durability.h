#pragma once
// When what the store committed is safe. On the desktop the commit itself is (the store's writer
// thread commits with synchronous=FULL; FlushAndWait waits for it). In the browser the data dir lives in
// memory over IndexedDB (BrowserStorage.js, loaded before the game starts): a commit is safe once the next
// copy of the folder into IndexedDB has completed.
namespace Engine::Storage {

class Durability {
public:
    // After a commit of the store: in the browser, the data dir goes to IndexedDB once the current
    // frame is over, so all of a frame's commits travel in one transaction; one transaction is in
    // flight at a time and they complete in order. Nothing to do on the desktop.
    static void AfterCommit();
};

}  // namespace Engine::Storage
