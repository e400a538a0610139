#pragma once
// Stand-in for the social network's SDK: it only remembers what the game asked of it, in order,
// as call texts such as "Init", "ActivateApp", "SetAdvertiserTrackingEnabled(true)".
// Initialising completes the way an SDK callback does: queued to the current scene and delivered
// at the start of its next frame (at once when no scene exists). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Sdk {

class SocialSdk {
public:
    SocialSdk();
    SocialSdk(const SocialSdk&) = delete;
    SocialSdk& operator=(const SocialSdk&) = delete;

    bool IsInitialized() const { return state_->initialized; }
    // Starts the SDK; `onInitComplete` runs once it is initialised. A completion due after this
    // SDK object is gone is dropped.
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    void SetAdvertiserTrackingEnabled(bool enabled);
    void SetAdvertiserIDCollectionEnabled(bool enabled);

    const std::vector<std::string>& Calls() const { return state_->calls; }

    // The SDK of this run: the installed one, else a built-in one.
    static SocialSdk& Instance();
    // Installs `sdk` (not owned; it must outlive its use), or goes back to the built-in one with nullptr.
    static void SetInstance(SocialSdk* sdk);

    class ScopedInstance {
    public:
        explicit ScopedInstance(SocialSdk& sdk);
        ~ScopedInstance();
        ScopedInstance(const ScopedInstance&) = delete;
        ScopedInstance& operator=(const ScopedInstance&) = delete;

    private:
        SocialSdk* previous_;
    };

private:
    // Shared with queued completions, which hold it weakly.
    struct State {
        bool initialized = false;
        std::vector<std::string> calls;
    };
    std::shared_ptr<State> state_;
};

}  // namespace Engine::Sdk
