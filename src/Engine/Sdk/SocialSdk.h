#pragma once
// Stand-in for the social network's SDK: it only remembers what the game asked of it, in order,
// as call texts such as "Init", "ActivateApp", "SetAdvertiserTrackingEnabled(true)".
// Initialising completes the way an SDK callback does: queued to the caller's scene and delivered
// at the start of its next frame (at once when there is no scene yet). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Scene {
class Scene;
}

namespace Engine::Sdk {

// The SDK of this run is the scene's (Scene::Resource<SocialSdk>): the one installed into it, else
// one the scene makes.
class SocialSdk {
public:
    SocialSdk();
    SocialSdk(const SocialSdk&) = delete;
    SocialSdk& operator=(const SocialSdk&) = delete;

    bool IsInitialized() const { return state_->initialized; }
    // Starts the SDK; `onInitComplete` runs once it is initialised, at the start of the next frame
    // of `scene` (at once when it is null). A completion due after this SDK object is gone is
    // dropped.
    void Init(Scene::Scene* scene, std::function<void()> onInitComplete);
    void ActivateApp();
    void SetAdvertiserTrackingEnabled(bool enabled);
    void SetAdvertiserIDCollectionEnabled(bool enabled);

    const std::vector<std::string>& Calls() const { return state_->calls; }

private:
    // Shared with queued completions, which hold it weakly.
    struct State {
        bool initialized = false;
        std::vector<std::string> calls;
    };
    std::shared_ptr<State> state_;
};

}  // namespace Engine::Sdk
