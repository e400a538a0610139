#pragma once
// A clickable element: a release over the element that took the press calls every handler.
#include <functional>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Event.h"
#include "Engine/UI/PointerHandlers.h"

namespace Engine::UI {

class Button : public Scene::Component, public IPointerClickHandler, public IRaycastTarget {
public:
    bool interactable = true;

    int AddListener(std::function<void()> handler) { return onClick.Subscribe(std::move(handler)); }
    void RemoveAllListeners() { onClick.Clear(); }
    // What a click does, with the scene's speaker's click sound; also for scripted clicks.
    void Click();

    void OnPointerClick(PointerEventData&) override { Click(); }
    bool IsRaycastTarget() const override { return true; }

private:
    Scene::Event<> onClick;
};

}  // namespace Engine::UI
