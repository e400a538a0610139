#include "Engine/Storage/Durability.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// BrowserStorage.js keeps the queue; a run without it (under node) has nothing to copy to.
EM_JS(void, TendrilPersistAfterFrame, (), {
    if (Module['tendrilStorage']) {
        Module['tendrilStorage'].persistAfterFrame();
    }
});
#endif

namespace Engine::Storage {

void Durability::AfterCommit() {
#if defined(__EMSCRIPTEN__)
    TendrilPersistAfterFrame();
#endif
}

}  // namespace Engine::Storage
