#pragma once
// When what the store committed is safe. On the desktop the commit itself is (the store's writer
// thread commits with synchronous=FULL; FlushAndWait waits for it). In the browser the data dir lives in
// memory over IndexedDB (BrowserStorage.js, loaded before the game starts): a commit is safe once the next
// copy of the folder into IndexedDB has completed.
#include <string>

namespace Engine::Storage {

class Durability {
public:
    // After a commit of the store: in the browser, the data dir goes to IndexedDB once the current
    // frame is over, so all of a frame's commits travel in one transaction; one transaction is in
    // flight at a time and they complete in order. Nothing to do on the desktop.
    static void AfterCommit();

    // Whether a run whose store cannot be opened goes on without saving. The desktop stops the
    // start instead, so the player sees why and nothing is written over; a page has no terminal,
    // and it keeps what IndexedDB holds by copying nothing back (see RunWithoutSaving).
    static bool RunsOnWithoutStore();
    // Says on the page that this run does not save, and why; from then on nothing of the data
    // dir is copied to the browser's storage. Nothing to do on the desktop.
    static void RunWithoutSaving(const std::string& why);
};

}  // namespace Engine::Storage
