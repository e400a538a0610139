#pragma once
// The small vocabulary every HUD layout is written in: where a widget sits in its parent's
// rectangle, and a builder that adds a widget's children, pictures, texts and buttons in the
// order they are written (objects and components are made in that order, and later siblings lie
// on top).
#include <functional>
#include <memory>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Template.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GridLayout.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI {

// A widget's rectangle in its parent's, in canvas units. Applied as anchors, then pivot, then
// size, then position: changing anchors keeps the anchored position.
struct Placement {
    Engine::Scene::Vector2 anchorMin{0.5f};
    Engine::Scene::Vector2 anchorMax{0.5f};
    Engine::Scene::Vector2 pivot{0.5f};
    Engine::Scene::Vector2 sizeDelta{0.0f};
    Engine::Scene::Vector2 position{0.0f};

    // Points of a rectangle, as fractions of its width and height from the bottom-left corner.
    static inline const Engine::Scene::Vector2 Top{0.5f, 1.0f};
    static inline const Engine::Scene::Vector2 TopLeft{0.0f, 1.0f};
    static inline const Engine::Scene::Vector2 TopRight{1.0f, 1.0f};
    static inline const Engine::Scene::Vector2 Left{0.0f, 0.5f};
    static inline const Engine::Scene::Vector2 Right{1.0f, 0.5f};
    static inline const Engine::Scene::Vector2 Bottom{0.5f, 0.0f};
    static inline const Engine::Scene::Vector2 BottomRight{1.0f, 0.0f};

    // `size` with its `pivot` at `position` from the `anchor` point of the parent.
    static Placement At(Engine::Scene::Vector2 size,
                        Engine::Scene::Vector2 position = Engine::Scene::Vector2(0.0f),
                        Engine::Scene::Vector2 anchor = Engine::Scene::Vector2(0.5f),
                        Engine::Scene::Vector2 pivot = Engine::Scene::Vector2(0.5f));
    // `size` with its own `point` at `position` from the parent's same point: pinned to an edge
    // or a corner.
    static Placement Pinned(Engine::Scene::Vector2 size, Engine::Scene::Vector2 position,
                            Engine::Scene::Vector2 point);
    // The parent's rectangle, inset by `inset` on every side.
    static Placement Fill(float inset = 0.0f);
    // From the top-left corner of the parent: `x` right, `y` down.
    static Placement FromTop(Engine::Scene::Vector2 size, float x, float y);
};

class LayoutBuilder {
public:
    using TemplatePtr = std::shared_ptr<const Engine::Scene::Template>;

    static inline const Engine::Scene::Vector4 White{1.0f, 1.0f, 1.0f, 1.0f};
    // Dark on the light button, so it reads.
    static inline const Engine::Scene::Vector4 DarkLabel{0.1f, 0.1f, 0.14f, 1.0f};

    // A template whose root `build` lays out; each Instantiate runs it again.
    static TemplatePtr Make(std::string name, Engine::Scene::Template::Builder build);

    // Builds on `obj` as it stands, or first places it.
    explicit LayoutBuilder(Engine::Scene::GameObject& obj) : obj_(&obj) {}
    LayoutBuilder(Engine::Scene::GameObject& obj, const Placement& where);

    Engine::Scene::GameObject& Object() const { return *obj_; }
    // The object's rectangle; placing it adds one when it has none.
    Engine::UI::RectTransform& Rect() const;
    Engine::UI::RectTransform& Place(const Placement& where) const;

    // A child object placed in this one.
    LayoutBuilder Child(std::string name, const Placement& where) const;

    Engine::UI::Image& AddImage(std::string sprite, Engine::Scene::Vector4 color = White) const;
    // Centred text, or from the left edge.
    Engine::UI::Text& AddText(std::string words, float fontSize, bool bold = false,
                              Engine::Scene::Vector4 color = White) const;
    Engine::UI::Text& AddLeftText(std::string words, float fontSize, bool bold = false,
                                  Engine::Scene::Vector4 color = White) const;
    // A button showing `sprite` with a bold label over its whole rectangle; `label`, when given,
    // receives the label's text.
    Engine::UI::Button& AddLabelledButton(const char* sprite, std::string words, float fontSize,
                                          Engine::Scene::Vector4 labelColor = White,
                                          Engine::UI::Text** label = nullptr) const;
    // Lays the children out in a grid of `columns`, `cell` units each with `spacing` between.
    Engine::UI::GridLayout& AddGrid(Engine::Scene::Vector2 cell, Engine::Scene::Vector2 spacing,
                                    int columns) const;

    template <typename T>
    T& Add() const {
        return obj_->AddComponent<T>();
    }

private:
    Engine::Scene::GameObject* obj_;
};

// A click handler that calls `step` on `component` while the component lives.
template <typename T>
std::function<void()> Calls(T& component, void (T::*step)()) {
    return [handle = Engine::Scene::Ref<T>(component), step] {
        if (T* shown = handle.Get()) {
            (shown->*step)();
        }
    };
}

}  // namespace Codebase::UI
