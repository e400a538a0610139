#pragma once
// A text label on a canvas, drawn inside its RectTransform. The text may hold rich-text tags
// (see RichText.h).
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"

namespace Engine::UI {

class Text : public Scene::Component {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    float fontSize = 24.0f;  // canvas units
    Scene::Vector4 color{1.0f};
    Alignment alignment = Alignment::Center;
    bool bold = false;
    // A hidden label keeps its text; only drawing stops.
    bool enabled = true;
};

}  // namespace Engine::UI
