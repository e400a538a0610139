/*
 * Turns Placement values into rectangles and assembles widgets from objects and components. A
 * builder is only a pointer to one object: Child creates an object under it, places it and returns
 * a builder for it, so calls chain down the tree. The Add methods attach a component to the
 * builder's own object and return it for further setup.
 */
#include "Codebase/UI/LayoutBuilder.h"

#include "Engine/Scene/Scene.h"

namespace Codebase::UI {

using Engine::Scene::GameObject;
using Engine::Scene::Vector2;
using Engine::Scene::Vector4;
using Engine::UI::RectTransform;
using Engine::UI::Text;

Placement Placement::At(Vector2 size, Vector2 position, Vector2 anchor, Vector2 pivot) {
    // Both anchors are the same point, so the size delta is the widget's full size whatever the
    // parent's size.
    return {anchor, anchor, pivot, size, position};
}

Placement Placement::Pinned(Vector2 size, Vector2 position, Vector2 point) {
    return At(size, position, point, point);
}

Placement Placement::Fill(float inset) {
    // The anchors span the parent, so the size delta is the difference from its size: an inset of
    // 17 gives -34, making a 100-unit parent's child 66 wide. A negative inset grows it past the
    // parent.
    return {Vector2(0.0f), Vector2(1.0f), Vector2(0.5f), Vector2(-2.0f * inset), Vector2(0.0f)};
}

Placement Placement::FromTop(Vector2 size, float x, float y) {
    // Canvas y runs upwards, hence the sign change: y = 10 puts the widget's top 10 units below
    // the parent's.
    return Pinned(size, {x, -y}, TopLeft);
}

LayoutBuilder::TemplatePtr LayoutBuilder::Make(std::string name, Engine::Scene::Template::Builder build) {
    return std::make_shared<const Engine::Scene::Template>(std::move(name), std::move(build));
}

LayoutBuilder::LayoutBuilder(GameObject& obj, const Placement& where) : obj_(&obj) {
    Place(where);
}

RectTransform& LayoutBuilder::Rect() const {
    // The object must already have a rectangle; unlike Place, this adds none.
    return *obj_->GetComponent<RectTransform>();
}

RectTransform& LayoutBuilder::Place(const Placement& where) const {
    auto* rect = obj_->GetComponent<RectTransform>();
    // An existing rectangle is reused, so an object can be placed again.
    if (rect == nullptr) {
        rect = &obj_->AddComponent<RectTransform>();
    }
    rect->SetAnchors(where.anchorMin, where.anchorMax);
    rect->SetPivot(where.pivot);
    rect->SetSizeDelta(where.sizeDelta);
    rect->SetAnchoredPosition(where.position);
    return *rect;
}

LayoutBuilder LayoutBuilder::Child(std::string name, const Placement& where) const {
    // The braces call the placing constructor, so the child has its rectangle before any component
    // is added through the builder.
    return {obj_->GetScene().CreateObject(std::move(name), &obj_->GetTransform()), where};
}

Engine::UI::Image& LayoutBuilder::AddImage(std::string sprite, Vector4 color) const {
    auto& image = obj_->AddComponent<Engine::UI::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

Text& LayoutBuilder::AddText(std::string words, float fontSize, bool bold, Vector4 color) const {
    auto& label = obj_->AddComponent<Text>();
    label.text = std::move(words);
    label.fontSize = fontSize;
    label.bold = bold;
    label.color = color;
    label.alignment = Text::Alignment::Center;
    return label;
}

Text& LayoutBuilder::AddLeftText(std::string words, float fontSize, bool bold, Vector4 color) const {
    Text& label = AddText(std::move(words), fontSize, bold, color);
    // Replaces the centring that AddText has just set.
    label.alignment = Text::Alignment::Left;
    return label;
}

Engine::UI::Button& LayoutBuilder::AddLabelledButton(const char* sprite, std::string words, float fontSize,
                                                     Vector4 labelColor, Text** label) const {
    // The picture and the button share this object, while the label is a child and so is drawn
    // over the picture.
    AddImage(sprite);
    auto& button = obj_->AddComponent<Engine::UI::Button>();
    Text& text = Child("Label", Placement::Fill()).AddText(std::move(words), fontSize, true, labelColor);
    if (label != nullptr) {
        *label = &text;
    }
    return button;
}

Engine::UI::GridLayout& LayoutBuilder::AddGrid(Vector2 cell, Vector2 spacing, int columns) const {
    auto& grid = obj_->AddComponent<Engine::UI::GridLayout>();
    grid.cellSize = cell;
    grid.spacing = spacing;
    grid.columns = columns;
    return grid;
}

}  // namespace Codebase::UI
