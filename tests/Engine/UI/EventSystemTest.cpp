/*
 * Sends presses, moves and releases through the UI event routing and checks which element receives
 * what, in which order. A pointer position is tested against the canvases of one scene, topmost
 * first; the hit element, or a parent that can handle the event, becomes the target, and later
 * events of that pointer go to it until the release. Small components write each event they get to
 * a shared journal, which the tests compare with the expected sequence. Pressed pointers are kept
 * per scene and pointer id, so a press normally needs its release before the next one.
 */
#include "Engine/UI/EventSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Render/Screen.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/PointerHandlers.h"
#include "Engine/UI/RectTransform.h"

using namespace Engine::UI;
using Engine::Scene::GameObject;
using Engine::Scene::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Shared by the components of all scenes and outlives each test, so SetUp and the tests clear it
// before a new sequence.
std::vector<std::string> journal;

// Writes down every pointer event it receives as "name.Event@x,y".
class Recorder : public Engine::Scene::Component,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnDrag(PointerEventData& e) override { Note("Drag", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        journal.push_back(GetGameObject().Name() + "." + what + "@" +
                          std::to_string(static_cast<int>(e.position.x)) + "," +
                          std::to_string(static_cast<int>(e.position.y)));
    }
};

// Takes clicks but no presses, to show that a click does not depend on the element handling the
// press.
class ClickOnly : public Engine::Scene::Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { journal.push_back(GetGameObject().Name() + ".Click"); }
};

// Stops the pointer without handling any event, as a picture or a label would.
class Blocker : public Engine::Scene::Component, public IRaycastTarget {
public:
    bool IsRaycastTarget() const override { return true; }
};

// Rejects every position, so the element it sits on cannot be hit even if it has handlers.
class PassThrough : public Engine::Scene::Component, public IRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2) const override { return false; }
};

class Thrower : public Engine::Scene::Component, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen is global state; Box depends on one canvas unit being one pixel, so a size
        // left by another test would shift the hits.
        Engine::Render::Screen::Reset();
        journal.clear();
        canvas = &MakeCanvas("Canvas");
    }

    Canvas& MakeCanvas(const char* name) { return scene.CreateObject(name).AddComponent<Canvas>(); }

    // A box with its bottom-left corner at `min` (screen pixels, scale 1) and a Recorder.
    GameObject& Box(const char* name, Engine::Scene::Transform& parent, Vector2 min, Vector2 size,
                    bool record = true) {
        // With anchors and pivot at zero, the size delta is the full size and the position is the
        // bottom-left corner. The position is absolute, also for a child: a box at 60,60 inside a
        // parent at 50,50 covers 60 to 80, not 110 to 130.
        GameObject& obj = scene.CreateObject(name, &parent);
        auto& r = obj.AddComponent<RectTransform>();
        r.SetAnchors(Vector2(0), Vector2(0));
        r.SetPivot(Vector2(0));
        r.SetSizeDelta(size);
        r.GetTransform().SetPosition(Engine::Scene::Vector3(min, 0));
        if (record) {
            obj.AddComponent<Recorder>();
        }
        return obj;
    }
    GameObject& Box(const char* name, Vector2 min, Vector2 size, bool record = true) {
        return Box(name, canvas->GetTransform(), min, size, record);
    }

    Engine::Scene::Scene scene;
    Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, ThePressGoesToTheTopmostElementUnderThePointer) {
    Box("back", {0, 0}, {200, 200});
    GameObject& front = Box("front", {50, 50}, {100, 100});
    Box("child", front.GetTransform(), {60, 60}, {20, 20});
    const struct {
        Vector2 at;
        const char* expected;
    } cases[] = {
        {{10, 10}, "back.Down@10,10"},       // only the back box is there
        {{100, 100}, "front.Down@100,100"},  // the later sibling lies on top
        {{70, 70}, "child.Down@70,70"},      // a child lies on its parent
        {{150, 150}, "back.Down@150,150"},   // the maximum edge is outside
    };
    for (const auto& c : cases) {
        journal.clear();
        EventSystem::PointerDown(scene, 0, c.at);
        // Releasing each time keeps the next press from finding pointer 0 still down, which would
        // add a release to the journal first.
        EventSystem::PointerUp(scene, 0, c.at);
        ASSERT_FALSE(journal.empty()) << c.expected;
        // Just the first entry is compared, because the release adds an Up and a Click after it.
        EXPECT_EQ(journal.front(), c.expected);
    }
    journal.clear();
    EventSystem::PointerDown(scene, 0, {300, 300});
    EventSystem::PointerUp(scene, 0, {300, 300});
    EXPECT_THAT(journal, IsEmpty()) << "nothing under the pointer";
}

TEST_F(EventSystemTest, EachSceneHitsOnlyItsOwnCanvasesAndKeepsItsOwnPointers) {
    Box("mine", {0, 0}, {100, 100});
    Engine::Scene::Scene other;
    Canvas& theirs = other.CreateObject("Theirs").AddComponent<Canvas>();
    // With a higher order than the canvas of the first scene, this one would win the first raycast
    // if canvases were not kept apart by scene.
    theirs.sortingOrder = 5;  // would lie on top, were it in this scene
    GameObject& over = other.CreateObject("over", &theirs.GetTransform());
    auto& rect = over.AddComponent<RectTransform>();
    rect.SetAnchors(Vector2(0), Vector2(0));
    rect.SetPivot(Vector2(0));
    rect.SetSizeDelta({100, 100});
    over.AddComponent<Recorder>();

    EXPECT_EQ(EventSystem::Raycast(scene, {50, 50}).object->Name(), "mine");
    EXPECT_EQ(EventSystem::Raycast(other, {50, 50}).object, &over);
    EXPECT_THAT(Canvas::RootCanvases(other), ElementsAre(&theirs));
    EventSystem::PointerDown(other, 0, {50, 50});
    EXPECT_TRUE(EventSystem::IsPressed(other, 0));
    EXPECT_FALSE(EventSystem::IsPressed(scene, 0));
    EXPECT_THAT(journal, ElementsAre("over.Down@50,50"));
}

TEST_F(EventSystemTest, MovingAnElementInTheSiblingOrderChangesWhichOneIsOnTop) {
    GameObject& first = Box("first", {0, 0}, {100, 100});
    GameObject& second = Box("second", {0, 0}, {100, 100});
    Box("third", {0, 0}, {100, 100});
    // Casts anew on each call, so it sees the current sibling order and not one remembered from
    // before.
    auto topmost = [this] { return EventSystem::Raycast(scene, {50, 50}).object->Name(); };
    EXPECT_EQ(topmost(), "third");
    // The order goes from first, second, third to second, third, first. Moving first back to index
    // 0 and second to the end then gives first, third, second.
    first.GetTransform().SetAsLastSibling();
    EXPECT_EQ(topmost(), "first");
    EXPECT_EQ(first.GetTransform().GetSiblingIndex(), 2);
    first.GetTransform().SetSiblingIndex(0);
    second.GetTransform().SetSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(topmost(), "second");
    EXPECT_EQ(second.GetTransform().GetSiblingIndex(), 2);
    EXPECT_EQ(first.GetTransform().GetSiblingIndex(), 0);
}

TEST_F(EventSystemTest, DragsAndTheReleaseGoToTheElementThatTookThePress) {
    Box("joystick", {0, 0}, {100, 100});
    Box("other", {200, 0}, {100, 100});
    EventSystem::PointerDown(scene, -1, {50, 50});
    EventSystem::PointerMove(scene, -1, {50, 50});  // no movement, no drag
    EventSystem::PointerMove(scene, -1, {80, 60});
    EventSystem::PointerMove(scene, -1, {250, 50});  // over the other box now
    // The release is at a new position, so the target gets a last Drag there before its Up.
    EventSystem::PointerUp(scene, -1, {260, 50});
    EXPECT_THAT(journal, ElementsAre("joystick.Down@50,50", "joystick.Drag@80,60", "joystick.Drag@250,50",
                                     "joystick.Drag@260,50", "joystick.Up@260,50"))
        << "no click: the release was over another element";
}

TEST_F(EventSystemTest, AClickIsAReleaseOverThePressedElement) {
    Box("button", {0, 0}, {100, 100});
    EventSystem::PointerDown(scene, 0, {10, 10});
    EventSystem::PointerUp(scene, 0, {20, 20});
    EXPECT_THAT(journal, ElementsAre("button.Down@10,10", "button.Drag@20,20", "button.Up@20,20",
                                     "button.Click@20,20"));

    journal.clear();
    GameObject& plain = Box("plain", {200, 0}, {100, 100}, false);
    plain.AddComponent<ClickOnly>();
    // The label covers 210 to 260 by 10 to 30, so the press at 220,15 hits it and not the button.
    // It has no click handler, so the search goes up to its parent, which has one.
    Box("label", plain.GetTransform(), {210, 10}, {50, 20}, false).AddComponent<Blocker>();
    EventSystem::PointerDown(scene, 0, {220, 15});
    EventSystem::PointerUp(scene, 0, {220, 15});
    EXPECT_THAT(journal, ElementsAre("plain.Click")) << "a label's hit bubbles up to its button";
}

TEST_F(EventSystemTest, PointersAreRoutedIndependently) {
    Box("left", {0, 0}, {100, 100});
    Box("right", {200, 0}, {100, 100});
    EventSystem::PointerDown(scene, 0, {10, 10});
    EventSystem::PointerDown(scene, 1, {210, 10});
    EventSystem::PointerMove(scene, 0, {20, 10});
    EventSystem::PointerMove(scene, 1, {220, 10});
    // Releasing pointer 1 must leave pointer 0 pressed, and each press must keep its own target
    // and last position.
    EventSystem::PointerUp(scene, 1, {220, 10});
    EXPECT_TRUE(EventSystem::IsPressed(scene, 0));
    EXPECT_FALSE(EventSystem::IsPressed(scene, 1));
    EXPECT_THAT(journal, ElementsAre("left.Down@10,10", "right.Down@210,10", "left.Drag@20,10",
                                     "right.Drag@220,10", "right.Up@220,10", "right.Click@220,10"));
}

TEST_F(EventSystemTest, InactiveAndFilteredElementsAreNotHitButBlockersStopThePointer) {
    Box("back", {0, 0}, {300, 100});
    Box("hidden", {0, 0}, {100, 100}).SetActive(false);
    Box("ghost", {100, 0}, {100, 100}).AddComponent<PassThrough>();
    Box("blocker", {200, 0}, {100, 100}, false).AddComponent<Blocker>();
    // At 50 the inactive box is skipped and at 150 the filtered one, so the back box gets both
    // presses. At 250 the blocker takes the hit; its parent is the canvas and not the back box, so
    // no handler is found and the journal gets nothing.
    for (const float x : {50.0f, 150.0f, 250.0f}) {
        EventSystem::PointerDown(scene, 0, {x, 50});
        EventSystem::PointerUp(scene, 0, {x, 50});
    }
    EXPECT_THAT(journal, ElementsAre("back.Down@50,50", "back.Up@50,50", "back.Click@50,50",
                                     "back.Down@150,50", "back.Up@150,50", "back.Click@150,50"));

    journal.clear();
    canvas->GetGameObject().SetActive(false);
    EventSystem::PointerDown(scene, 0, {50, 50});
    EXPECT_THAT(journal, IsEmpty()) << "an inactive canvas is not hit at all";
}

TEST_F(EventSystemTest, TheCanvasWithTheHigherSortingOrderIsHitFirst) {
    Canvas& popup = MakeCanvas("Popup");
    Box("hud", {0, 0}, {100, 100});
    Box("dialog", popup.GetTransform(), {0, 0}, {100, 100});
    EventSystem::PointerDown(scene, 0, {10, 10});
    EventSystem::PointerUp(scene, 0, {10, 10});
    // Changed between two presses at the same spot, so the order has to be looked up at each
    // press. The hud now has 5 and beats the popup, which was on top as the later canvas.
    canvas->sortingOrder = 5;
    EventSystem::PointerDown(scene, 0, {10, 10});
    EXPECT_EQ(journal.front(), "dialog.Down@10,10") << "equal orders: the later canvas is on top";
    EXPECT_EQ(journal.back(), "hud.Down@10,10");
}

TEST_F(EventSystemTest, AReleaseReachesThePressedElementOnlyWhileItIsActive) {
    GameObject& box = Box("box", {0, 0}, {100, 100});
    EventSystem::PointerDown(scene, 0, {10, 10});
    box.SetActive(false);
    // The inactive box gets no Up, but the pointer must still be released. If it stayed down, the
    // next press would release it first and put an extra Up in the journal.
    EventSystem::PointerUp(scene, 0, {10, 10});
    EXPECT_THAT(journal, ElementsAre("box.Down@10,10"));

    box.SetActive(true);
    journal.clear();
    EventSystem::PointerDown(scene, 0, {10, 10});
    scene.Destroy(box);
    // Running a step after Destroy lets the object go before the pointer moves again, so the press
    // must not keep using a target that no longer exists.
    scene.Step(0.01f);
    EventSystem::PointerMove(scene, 0, {20, 20});
    EventSystem::PointerUp(scene, 0, {20, 20});
    EXPECT_THAT(journal, ElementsAre("box.Down@10,10")) << "a destroyed target is simply gone";
}

TEST_F(EventSystemTest, CancellingReleasesEveryPointerWithoutClicking) {
    Box("box", {0, 0}, {100, 100});
    EventSystem::PointerDown(scene, 0, {10, 10});
    EventSystem::PointerDown(scene, 3, {20, 20});
    // Both pointers are still over the box they pressed, where a normal release would give a
    // Click. Each Up carries the last position of its own pointer.
    EventSystem::CancelAll(scene);
    EXPECT_THAT(journal, ElementsAre("box.Down@10,10", "box.Down@20,20", "box.Up@10,10", "box.Up@20,20"));
    EXPECT_THAT(EventSystem::PressedPointers(scene), IsEmpty());

    journal.clear();
    EventSystem::PointerDown(scene, 0, {10, 10});
    // The forced release happens at the new position, so the box first gets a Drag to 30,30 and
    // then the Up. No Click follows, although the pointer is still over the box.
    EventSystem::PointerDown(scene, 0, {30, 30});
    EXPECT_THAT(journal, ElementsAre("box.Down@10,10", "box.Drag@30,30", "box.Up@30,30", "box.Down@30,30"))
        << "a second press of a pointer that is down releases it first";
}

TEST_F(EventSystemTest, AHandlerThatThrowsIsLoggedAndRoutingGoesOn) {
    GameObject& box = Box("box", {0, 0}, {100, 100}, false);
    // The throwing component is added before the recorder, so the recorded Down shows that the
    // exception did not stop the remaining handlers of the same object.
    box.AddComponent<Thrower>();
    box.AddComponent<Recorder>();
    Engine::Scene::Log::Capture capture;
    EventSystem::PointerDown(scene, 0, {10, 10});
    EXPECT_THAT(capture.Errors(), ElementsAre("exception in Thrower.OnPointerDown on 'box': boom"));
    EXPECT_THAT(journal, ElementsAre("box.Down@10,10"));
}

}  // namespace
