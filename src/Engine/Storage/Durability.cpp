#include "Engine/Storage/Durability.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// BrowserStorage.js keeps the queue; a run without it (under node) has nothing to copy to.
EM_JS(void, TendrilPersistAfterFrame, (), {
    if (Module['tendrilStorage']) {
        Module['tendrilStorage'].persistAfterFrame();
    }
});

// Only the page goes on without its store; a run under node is the desktop's program.
EM_JS(bool, TendrilPageStorage, (), { return !!Module['tendrilStorage']; });

EM_JS(void, TendrilRunWithoutSaving, (const char* why), {
    if (Module['tendrilStorage']) {
        Module['tendrilStorage'].runWithoutSaving(UTF8ToString(why));
    }
});
#endif

namespace Engine::Storage {

void Durability::AfterCommit() {
#if defined(__EMSCRIPTEN__)
    TendrilPersistAfterFrame();
#endif
}

bool Durability::RunsOnWithoutStore() {
#if defined(__EMSCRIPTEN__)
    return TendrilPageStorage();
#else
    return false;
#endif
}

void Durability::RunWithoutSaving([[maybe_unused]] const std::string& why) {
#if defined(__EMSCRIPTEN__)
    TendrilRunWithoutSaving(why.c_str());
#endif
}

}  // namespace Engine::Storage
