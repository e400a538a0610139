/*
 * Appends each request to a list of call texts in order, and finishes Init through a callback
 * posted to the scene, or run before Init returns when there is none.
 */
#include "Engine/Sdk/SocialSdk.h"

#include <utility>

#include "Engine/Scene/Scene.h"

namespace Engine::Sdk {
namespace {

const char* Word(bool value) {
    return value ? "true" : "false";
}

}  // namespace

SocialSdk::SocialSdk() : state_(std::make_shared<State>()) {}

void SocialSdk::Init(Scene::Scene* scene, std::function<void()> onInitComplete) {
    state_->calls.emplace_back("Init");
    // Held weakly, so a queued callback does not keep the state alive: once the SDK object is
    // gone, lock() gives null and onInitComplete is not run.
    auto complete = [weak = std::weak_ptr<State>(state_), onInitComplete = std::move(onInitComplete)] {
        const std::shared_ptr<State> state = weak.lock();
        if (!state) {
            return;
        }
        // Set before onInitComplete runs, so IsInitialized() is already true inside it.
        state->initialized = true;
        if (onInitComplete) {
            onInitComplete();
        }
    };
    if (scene != nullptr) {
        scene->Post(std::move(complete));
    } else {
        complete();
    }
}

void SocialSdk::ActivateApp() {
    state_->calls.emplace_back("ActivateApp");
}

void SocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    state_->calls.push_back(std::string("SetAdvertiserTrackingEnabled(") + Word(enabled) + ")");
}

void SocialSdk::SetAdvertiserIDCollectionEnabled(bool enabled) {
    state_->calls.push_back(std::string("SetAdvertiserIDCollectionEnabled(") + Word(enabled) + ")");
}

}  // namespace Engine::Sdk
