/*
 * Steps a small scene in which a component lowers one object while another, the watched gate, is
 * inactive. The tests follow the height and visibility of the bars through opening and closing,
 * and for a gate already open on the first frame.
 */
#include "Engine/Animation/SinkAway.h"

#include <gtest/gtest.h>

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"

using Engine::Animation::SinkAway;
using Engine::Scene::GameObject;
using Engine::Scene::Time;
using Engine::Scene::Vector3;

namespace {

struct Gate {
    Engine::Scene::Scene scene;
    // The references are initialised in declaration order, so the scene must stay above them and
    // the view above its bars.
    GameObject& gate = scene.CreateObject("Gate");
    GameObject& view = scene.CreateObject("GateView");
    GameObject& bars = scene.CreateObject("Bars", &view.GetTransform());
    SinkAway& sink = view.AddComponent<SinkAway>();

    Gate() {
        Time::Reset();
        bars.GetTransform().SetLocalPosition(Vector3(0.0f, 1.5f, 0.0f));
        sink.watched = &gate;
        sink.part = &bars;
        sink.depth = 3.0f;
        sink.seconds = 1.0f;
    }
    ~Gate() { Time::Reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Step(0.05f);
        }
    }
    float Height() const { return bars.GetTransform().LocalPosition().y; }
};

}  // namespace

TEST(SinkAway, BarsStandWhileTheGateIsClosedAndSinkOverTheOpeningTime) {
    Gate g;
    g.Frames(4);
    EXPECT_FLOAT_EQ(g.Height(), 1.5f) << "a closed gate's bars stand";
    g.gate.SetActive(false);
    g.Frames(10);
    EXPECT_NEAR(g.sink.Sunk(), 0.5f, 1e-4f) << "half the opening time, half way down (eased)";
    // Standing at 1.5 and sinking 3 in all, the bars are at 1.5 - 0.5 * 3 = 0 half way and at -1.5
    // when fully down.
    EXPECT_NEAR(g.Height(), 0.0f, 1e-4f);
    EXPECT_TRUE(g.bars.ActiveSelf());
    g.Frames(5);
    // At 0.75 s an even motion would have reached only 0.75, so this bound proves the easing.
    EXPECT_GT(g.sink.Sunk(), 0.8f);
    EXPECT_LT(g.sink.Sunk(), 1.0f) << "still sinking before the opening time is over";
    g.Frames(5);
    EXPECT_FLOAT_EQ(g.sink.Sunk(), 1.0f);
    EXPECT_FLOAT_EQ(g.Height(), -1.5f);
    EXPECT_FALSE(g.bars.ActiveSelf()) << "sunk bars are hidden";
    g.gate.SetActive(true);
    g.Frames(1);
    EXPECT_FLOAT_EQ(g.Height(), 1.5f) << "a closed-again gate shows its bars at once";
    EXPECT_TRUE(g.bars.ActiveSelf());
}

TEST(SinkAway, AGateOpenedBeforeTheViewFirstLooksShowsNoBars) {
    Gate g;
    g.gate.SetActive(false);
    g.Frames(1);
    EXPECT_FALSE(g.bars.ActiveSelf());
    EXPECT_FLOAT_EQ(g.Height(), -1.5f);
}
