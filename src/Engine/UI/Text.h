#pragma once
// A text label on a canvas, drawn inside its RectTransform. The text may hold rich-text tags
// (see RichText.h). Lines break at "\n"; the block of lines is centred vertically; text that
// does not fit runs over the rectangle's edges.
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"

namespace Engine::UI {

class Text final : public Scene::Component {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    float fontSize = 24.0f;  // canvas units: the height of one line
    Scene::Vector4 color{1.0f};
    Alignment alignment = Alignment::Center;
    bool bold = false;
    // Also break lines at spaces so they fit the rectangle's width.
    bool wrap = false;
    // A hidden label keeps its text; only drawing stops.
    bool enabled = true;
};

}  // namespace Engine::UI
