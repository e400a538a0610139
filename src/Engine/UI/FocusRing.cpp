/*
 * Moves a button focus around by direction and clicks the focused button. The scene holds only a
 * weak reference to that button, and each use checks it against a fresh candidate list, so a
 * button that was hidden, disabled or covered by another menu loses the focus without being told.
 * Move scores the other candidates by the position of their centres, and Press clicks or, without
 * a focus, lets Move pick one.
 */
#include "Engine/UI/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Scene/Ref.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {
namespace {

using Scene::Vector2;

struct FocusState {
    Scene::Ref<Button> focused;
};

// Adds a parent before its children and siblings in order, which decides the button focused first.
// A button that does not qualify is left out, but its children are still visited.
void Collect(const Scene::Transform& t, std::vector<Button*>& out) {
    const Scene::GameObject& g = t.GetGameObject();
    if (!g.ActiveInHierarchy() || g.IsDestroyed()) {
        return;
    }
    if (auto* b = g.GetComponent<Button>(); b != nullptr && b->interactable && b->IsActiveAndEnabled() &&
                                            g.GetComponent<RectTransform>() != nullptr) {
        out.push_back(b);
    }
    for (const Scene::Transform* child : t.Children()) {
        Collect(*child, out);
    }
}

// The midpoint of two opposite corners, which holds for a rotated rectangle too. Needs a
// RectTransform, which Collect makes sure of for candidates.
Vector2 Centre(const Button& b) {
    Scene::Vector3 corners[4];
    b.GetGameObject().GetComponent<RectTransform>()->GetWorldCorners(corners);
    return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
}

Vector2 Unit(FocusRing::Direction d) {
    switch (d) {
        case FocusRing::Direction::Up:
            return {0.0f, 1.0f};  // screen pixels count up from the bottom
        case FocusRing::Direction::Down:
            return {0.0f, -1.0f};
        case FocusRing::Direction::Left:
            return {-1.0f, 0.0f};
        case FocusRing::Direction::Right:
            return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

// `focused` when it is among `candidates` (which hold no nullptr), else nullptr.
Button* FocusedAmong(Button* focused, const std::vector<Button*>& candidates) {
    return std::find(candidates.begin(), candidates.end(), focused) != candidates.end() ? focused : nullptr;
}

}  // namespace

std::vector<Button*> FocusRing::Candidates(Scene::Scene& scene) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvases(scene);
    std::vector<Button*> out;
    // Topmost first, as the pointer sees them: a menu over the HUD keeps the focus to itself.
    for (auto it = canvases.rbegin(); it != canvases.rend() && out.empty(); ++it) {
        if ((*it)->IsActiveAndEnabled() && (*it)->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
            Collect((*it)->GetTransform(), out);
        }
    }
    return out;
}

Button* FocusRing::Focused(Scene::Scene& scene) {
    Button* focused = scene.Resource<FocusState>().focused.Get();
    // Without a focus, the usual case every frame, the canvases are not walked.
    return focused == nullptr ? nullptr : FocusedAmong(focused, Candidates(scene));
}

void FocusRing::Move(Scene::Scene& scene, Direction direction) {
    const auto candidates = Candidates(scene);
    auto& state = scene.Resource<FocusState>();
    // A remembered button that is no longer a candidate counts as no focus, so the move starts
    // again from the first one.
    Button* from = FocusedAmong(state.focused.Get(), candidates);
    if (from == nullptr) {
        state.focused = candidates.empty() ? nullptr : candidates.front();
        return;
    }
    const Vector2 d = Unit(direction);
    const Vector2 origin = Centre(*from);
    Button* ahead = nullptr;
    float aheadScore = std::numeric_limits<float>::max();
    Button* behind = nullptr;
    float behindScore = std::numeric_limits<float>::max();
    for (Button* b : candidates) {
        if (b == from) {
            continue;
        }
        const Vector2 delta = Centre(*b) - origin;
        const float along = glm::dot(delta, d);
        // The cross product with a unit vector gives the distance sideways from the line of
        // movement.
        const float across = std::abs(d.x * delta.y - d.y * delta.x);
        // Straight ahead beats diagonally nearer; behind, the most negative is the farthest.
        const float score = along + 2.0f * across;
        // Moving right, a button 100 straight ahead scores 100 and one 50 ahead and 50 aside
        // scores 50 + 2 * 50 = 150, so the first wins.
        if (along > 0.5f) {
            if (score < aheadScore) {
                aheadScore = score;
                ahead = b;
            }
        } else if (score < behindScore || behind == nullptr) {
            // Going down from the lowest of three buttons at heights 300, 200 and 100, the others
            // score -200 and -100, so the focus wraps to the top one. Buttons level with the
            // focused one are compared here too.
            behindScore = score;
            behind = b;
        }
    }
    // With no other candidate both are null and the focus stays where it is.
    if (Button* next = ahead != nullptr ? ahead : behind) {
        state.focused = next;
    }
}

bool FocusRing::Press(Scene::Scene& scene) {
    if (Button* b = Focused(scene)) {
        b->Click();
        return true;
    }
    // The direction has no effect here: without a focus, Move takes the first candidate.
    Move(scene, Direction::Down);
    return false;
}

void FocusRing::Clear(Scene::Scene& scene) {
    scene.Resource<FocusState>().focused = nullptr;
}

}  // namespace Engine::UI
