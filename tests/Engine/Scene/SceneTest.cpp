/*
 * Drives scenes through Load and Step and compares what comes out with a written expectation,
 * mostly the exact order of lifecycle calls. Recording components write each call as "tag.Step"
 * through one global journal pointer, which the fixture aims at its own list for the length of a
 * test. The usual course is to load some objects, clear the list, step a frame and compare, so a
 * test that skips the clear also lists the calls made during loading. Other tests cover references
 * to destroyed objects, coroutines, the game clock, per-scene component lists, resources and
 * component lookup.
 */
#include "Engine/Scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine::Scene;
using ::testing::ElementsAre;

namespace {

// Null except while a fixture is set up. Scenes are locals of the test bodies, so they are gone
// before TearDown clears the pointer.
std::vector<std::string>* journal = nullptr;

void Note(const std::string& s) {
    if (journal != nullptr) {
        journal->push_back(s);
    }
}

// Records every lifecycle call it gets, tagged with its name.
class Recorder : public Component {
public:
    // The member and the parameter share a name: inside the initializer's parentheses it is the
    // parameter that is moved from.
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    void Awake() override { Note(tag + ".Awake"); }
    void OnEnable() override { Note(tag + ".OnEnable"); }
    // The note comes before the hook, so whatever the hook sets off is listed after this
    // component's own Start.
    void Start() override {
        Note(tag + ".Start");
        if (onStart) {
            onStart();
        }
    }
    // Noted before the hook runs, so an Update whose hook throws still leaves its line in the
    // journal.
    void Update() override {
        Note(tag + ".Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override { Note(tag + ".LateUpdate"); }
    void OnDisable() override { Note(tag + ".OnDisable"); }
    void OnDestroy() override { Note(tag + ".OnDestroy"); }
    std::string tag;
    std::function<void()> onUpdate;
    std::function<void()> onStart;
};

// A recorder that rests when told.
class Sleeper : public Recorder {
public:
    using Recorder::Recorder;
    // Gives test bodies a public way to call Rest on the component from outside.
    void Sleep() { Rest(); }
};

// Listed by its scene; a subclass joins the same list.
class Marker : public Component {
public:
    using SceneList = Marker;
};
// Inherits the SceneList alias, which still names Marker, so this class is listed under Marker and
// not under a list of its own.
class SpecialMarker : public Marker {};
class SealedMarker final : public Marker {};

// Gives the names of the owning objects, in list order, so one comparison checks both membership
// and order.
std::vector<std::string> Names(ComponentList<Marker> list) {
    std::vector<std::string> names;
    for (const Marker* m : list) {
        names.push_back(m->GetGameObject().Name());
    }
    return names;
}

// Can be default-constructed, so a scene is able to make one when asked; a value of 0 then tells a
// fresh one from one that was written to.
struct Counter {
    int value = 0;
};

// A service the scene cannot make, and the one a run installs under it.
class Network {
public:
    // The pure virtual Fill below makes the class abstract, which is why a scene cannot construct
    // one by itself.
    virtual ~Network() = default;
    virtual int Fill() const = 0;
};
class LocalNetwork : public Network {
public:
    int Fill() const override { return 1; }
};

// Time is static and would carry over from one test to the next, so it is reset before each; the
// list of calls is new with each fixture object.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        journal = &calls;
    }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> calls;
};

// The first step runs Start for both objects, then both Updates, then waiting routines, then both
// LateUpdates. Each phase finishes for all components before the next one begins.
TEST_F(SceneTest, LifecycleRunsCreationFirstFramePerFrameRoutinesLateAndDestroyInOrder) {
    Scene scene;
    Recorder* a = nullptr;
    scene.Load([&](Scene& s) {
        a = &s.CreateObject("a").AddComponent<Recorder>("a");
        s.CreateObject("b").AddComponent<Recorder>("b");
    });
    EXPECT_THAT(calls, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
    calls.clear();

    // The lambda captures nothing on purpose: it is a temporary that dies with this statement,
    // while the coroutine lives on and would read captures from a dead object. Routines in the
    // other tests take what they need as parameters for the same reason.
    a->StartCoroutine([]() -> Coroutine {
        Note("routine.begin");
        co_await NextFrame{};
        Note("routine.resumed");
    }());
    scene.Step(1.0f / 60);
    EXPECT_THAT(calls, ElementsAre("routine.begin", "a.Start", "b.Start", "a.Update", "b.Update",
                                   "routine.resumed", "a.LateUpdate", "b.LateUpdate"));
    calls.clear();

    // From this call on the object gets no more steps: a.Update and a.LateUpdate are missing from
    // the next frame. OnDisable and OnDestroy come only after the late phase of the others.
    scene.Destroy(a->GetGameObject());
    scene.Step(1.0f / 60);
    EXPECT_THAT(calls, ElementsAre("b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

// Awake and OnEnable run inside the Instantiate call, while the spawner's Update is still going.
// Start follows before the late phase, so the newcomer gets LateUpdate without having had an
// Update in that frame.
TEST_F(SceneTest, ObjectSpawnedDuringUpdateJoinsLateUpdateThisFrameAndUpdateNextFrame) {
    Scene scene;
    Template spawned("spawned", [](GameObject& root) { root.AddComponent<Recorder>("new"); });
    Recorder* spawner = nullptr;
    scene.Load([&](Scene& s) { spawner = &s.CreateObject("spawner").AddComponent<Recorder>("spawner"); });
    bool spawnedOnce = false;
    spawner->onUpdate = [&] {
        // std::exchange returns the old value, false on the first call only, so the second frame
        // spawns nothing.
        if (!std::exchange(spawnedOnce, true)) {
            scene.Instantiate(spawned, Vector3(1, 2, 3), IdentityRotation());
        }
    };
    scene.Step(1.0f / 60);
    EXPECT_THAT(
        calls, ElementsAre("spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.Update",
                           "new.Awake", "new.OnEnable", "new.Start", "spawner.LateUpdate", "new.LateUpdate"));
    calls.clear();
    scene.Step(1.0f / 60);
    EXPECT_THAT(calls, ElementsAre("spawner.Update", "new.Update", "spawner.LateUpdate", "new.LateUpdate"));
}

TEST_F(SceneTest, ComponentsActivatedLaterStartOnceInCreationOrderAtThePhaseAfterTheirActivation) {
    Scene scene;
    Recorder* driver = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
    scene.Load([&](Scene& s) {
        driver = &s.CreateObject("driver").AddComponent<Recorder>("driver");
        // The pairs hold addresses of the local pointers, so the loop can fill in a, b and c. Each
        // object is switched off before its component is added, which holds back Awake and
        // OnEnable until the first activation.
        for (auto [obj, tag] : {std::pair{&a, "a"}, std::pair{&b, "b"}, std::pair{&c, "c"}}) {
            *obj = &s.CreateObject(tag);
            (*obj)->SetActive(false);
            (*obj)->AddComponent<Recorder>(tag);
        }
    });
    // Frame by frame: what the driver does in its Update, then the calls the frame makes.
    struct Row {
        std::function<void()> inUpdate;
        std::vector<std::string> calls;
    };
    // The driver is created first, so its Update runs ahead of the others. A component that has
    // already started and is switched off and on there still gets its Update in the same frame, as
    // row 2 shows for a; one activated for the first time, as in row 1, has to wait for the next
    // frame.
    const Row rows[] = {
        {[] {}, {"driver.Start", "driver.Update", "driver.LateUpdate"}},
        // Activated in reverse: they start in creation order, at the late phase of the same frame.
        {[&] {
             b->SetActive(true);
             a->SetActive(true);
         },
         {"driver.Update", "b.Awake", "b.OnEnable", "a.Awake", "a.OnEnable", "a.Start", "b.Start",
          "driver.LateUpdate", "a.LateUpdate", "b.LateUpdate"}},
        // Off and on again: no second Start.
        {[&] {
             a->SetActive(false);
             a->SetActive(true);
         },
         {"driver.Update", "a.OnDisable", "a.OnEnable", "a.Update", "b.Update", "driver.LateUpdate",
          "a.LateUpdate", "b.LateUpdate"}},
        // Activated and destroyed before its Start: it never starts.
        {[&] {
             // Awake and OnEnable have already run by the time of the Destroy, so the object still
             // gets the matching OnDisable and OnDestroy at the end of the frame, though no Start.
             c->SetActive(true);
             scene.Destroy(*c);
         },
         {"driver.Update", "c.Awake", "c.OnEnable", "a.Update", "b.Update", "driver.LateUpdate",
          "a.LateUpdate", "b.LateUpdate", "c.OnDisable", "c.OnDestroy"}},
    };
    for (std::size_t frame = 0; frame < std::size(rows); ++frame) {
        driver->onUpdate = rows[frame].inUpdate;
        // Cleared for each row, which for the first one also drops the driver's Awake and OnEnable
        // from loading.
        calls.clear();
        scene.Step(1.0f / 60);
        EXPECT_EQ(calls, rows[frame].calls) << "frame " << frame;
    }
}

// The start pass walks forward in creation order. When the starter activates both neighbours, the
// later one is still ahead and starts in this pass, in time for Update. The earlier one has been
// passed, so it starts in the pass before the late phase and misses this frame's Update.
TEST_F(SceneTest, AStartThatActivatesOthersStartsTheLaterCreatedOnesInTheSamePassAndTheEarlierOnesNext) {
    Scene scene;
    GameObject* earlier = nullptr;
    GameObject* later = nullptr;
    scene.Load([&](Scene& s) {
        earlier = &s.CreateObject("earlier");
        earlier->SetActive(false);
        earlier->AddComponent<Recorder>("earlier");
        // The hook captures the pointers by reference: later is still null here and is set a few
        // lines below, before the first Step runs the hook.
        s.CreateObject("starter").AddComponent<Recorder>("starter").onStart = [&] {
            earlier->SetActive(true);
            later->SetActive(true);
        };
        later = &s.CreateObject("later");
        later->SetActive(false);
        later->AddComponent<Recorder>("later");
    });
    calls.clear();
    scene.Step(1.0f / 60);
    EXPECT_THAT(
        calls, ElementsAre("starter.Start", "earlier.Awake", "earlier.OnEnable", "later.Awake",
                           "later.OnEnable", "later.Start", "starter.Update", "later.Update", "earlier.Start",
                           "earlier.LateUpdate", "starter.LateUpdate", "later.LateUpdate"));
}

// Switching off the parent reaches the child through the hierarchy. Steps come back with
// reactivation, without a second Start, but routines do not.
TEST_F(SceneTest, DeactivationStopsStepsAndRoutinesAndActivationResumesSteps) {
    Scene scene;
    GameObject* parent = nullptr;
    scene.Load([&](Scene& s) {
        parent = &s.CreateObject("parent");
        s.CreateObject("child", &parent->GetTransform()).AddComponent<Recorder>("child");
    });
    auto& child = *parent->GetTransform().Children()[0]->GetGameObject().GetComponent<Recorder>();
    int resumed = 0;
    // The loop never ends by itself, so the counter shows how long the routine was kept alive. It
    // is taken by reference and rises once per resumption: to 1 in the first step, and no further
    // once the parent is switched off.
    child.StartCoroutine([](int& n) -> Coroutine {
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    }(resumed));
    scene.Step(0.1f);
    calls.clear();

    parent->SetActive(false);
    // The child's own flag is untouched by its parent's; only the combined state changes.
    EXPECT_TRUE(child.GetGameObject().ActiveSelf());
    EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
    scene.Step(0.1f);
    parent->SetActive(true);
    scene.Step(0.1f);
    EXPECT_THAT(calls, ElementsAre("child.OnDisable", "child.OnEnable", "child.Update", "child.LateUpdate"));
    EXPECT_EQ(resumed, 1);  // the routine died with the deactivation
}

TEST_F(SceneTest, KeptReferenceReadsAbsentOnceItsObjectIsDestroyedAtTheEndOfTheFrame) {
    Scene scene;
    Ref<GameObject> obj;
    Ref<Recorder> rec;
    Ref<Transform> tr;
    scene.Load([&](Scene& s) {
        auto& o = s.CreateObject("doomed");
        obj = o;
        rec = o.AddComponent<Recorder>("doomed");
        tr = o.GetTransform();
    });
    // With a delay the object lives on until the game clock has passed it. The references are
    // tested for presence and never dereferenced after this.
    scene.Destroy(*obj, 0.5f);
    for (int i = 0; i < 30; ++i) {
        scene.Step(1.0f / 60);
    }
    ASSERT_TRUE(obj);  // 29 frames in: the game clock has not reached 0.5 s at a frame start
    // Thirty steps of 1/60 s add up to about 0.5 s, the delay itself, where rounding could tip the
    // result either way. Two more steps put the clock clearly past it.
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(rec);
    EXPECT_FALSE(tr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, AfterManyDestructionsTheRestStillStepInOrderAndFollowTheirActivation) {
    Scene scene;
    std::vector<GameObject*> objects;
    scene.Load([&](Scene& s) {
        for (int i = 0; i < 8; ++i) {
            GameObject& o = s.CreateObject("o" + std::to_string(i));
            o.AddComponent<Recorder>(std::to_string(i));
            objects.push_back(&o);
        }
    });
    scene.Step(1.0f / 60);
    // Half of them go at once, the first ones among them: every later entry moves up.
    for (int i : {0, 1, 3, 4}) {
        scene.Destroy(*objects[static_cast<std::size_t>(i)]);
    }
    scene.Step(1.0f / 60);
    // Of the eight objects 2, 5, 6 and 7 are left, so the component of object 5 has moved from
    // place 5 to place 1. Switching it off must reach it there: acting on the old place would
    // leave it stepping or silence another one.
    objects[5]->SetActive(false);
    calls.clear();
    scene.Step(1.0f / 60);
    EXPECT_THAT(calls, ElementsAre("2.Update", "6.Update", "7.Update", "2.LateUpdate", "6.LateUpdate",
                                   "7.LateUpdate"));
    calls.clear();
    objects[5]->SetActive(true);
    scene.Step(1.0f / 60);
    EXPECT_THAT(calls, ElementsAre("5.OnEnable", "2.Update", "5.Update", "6.Update", "7.Update",
                                   "2.LateUpdate", "5.LateUpdate", "6.LateUpdate", "7.LateUpdate"));
}

// Rest holds back Update and LateUpdate but not Awake, OnEnable or Start. Only an explicit resume
// ends it; a change of activation does not.
TEST_F(SceneTest, ARestingComponentIsPassedOverUntilResumedEvenFromEarlierInTheSamePhase) {
    Scene scene;
    Recorder* a = nullptr;
    Sleeper* b = nullptr;
    scene.Load([&](Scene& s) {
        a = &s.CreateObject("a").AddComponent<Recorder>("a");
        b = &s.CreateObject("b").AddComponent<Sleeper>("b");
        s.CreateObject("c").AddComponent<Recorder>("c");
    });
    // Resting from before its first frame: it still starts, then waits.
    b->Sleep();
    scene.Step(1.0f / 60);
    EXPECT_THAT(calls, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable",
                                   "a.Start", "b.Start", "c.Start", "a.Update", "c.Update", "a.LateUpdate",
                                   "c.LateUpdate"));
    // Going inactive and back leaves it resting; its other steps go on.
    b->GetGameObject().SetActive(false);
    b->GetGameObject().SetActive(true);
    EXPECT_TRUE(b->Resting());
    calls.clear();
    // Woken by an earlier component of the walk: it takes its step in the same phase.
    a->onUpdate = [&] { b->GetGameObject().ResumeComponents(); };
    scene.Step(1.0f / 60);
    EXPECT_THAT(calls, ElementsAre("a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                   "c.LateUpdate"));
    EXPECT_FALSE(b->Resting());
}

TEST_F(SceneTest, ObjectsDestroyedAmongTheFirstAndTheLastLeaveTheOthersListedInCreationOrder) {
    Scene scene;
    std::vector<GameObject*> objects;
    scene.Load([&](Scene& s) {
        for (int i = 0; i < 6; ++i) {
            objects.push_back(&s.CreateObject("o" + std::to_string(i)));
        }
    });
    // Takes the last, the first and a middle one, in an order unlike that of creation. What is
    // left must close up without being reordered, and an object made afterwards goes to the end.
    for (int i : {5, 0, 3}) {
        scene.Destroy(*objects[static_cast<std::size_t>(i)]);
    }
    scene.Step(1.0f / 60);
    scene.CreateObject("o6");
    std::vector<std::string> names;
    for (const auto& o : scene.Objects()) {
        names.push_back(o->Name());
    }
    EXPECT_THAT(names, ElementsAre("o1", "o2", "o4", "o6"));
}

TEST_F(SceneTest, AReferenceToADestroyedObjectStaysAbsentWhenNewObjectsTakeItsPlace) {
    Scene scene;
    Ref<GameObject> old;
    scene.Load([&](Scene& s) { old = s.CreateObject("old"); });
    scene.Destroy(*old);
    scene.Step(1.0f / 60);
    ASSERT_FALSE(old);
    // The next objects reuse what the old one left behind: none of them may answer for it.
    std::vector<Ref<GameObject>> fresh;
    scene.Load([&](Scene& s) {
        for (int i = 0; i < 8; ++i) {
            fresh.emplace_back(s.CreateObject("fresh"));
        }
    });
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
    for (const auto& f : fresh) {
        EXPECT_TRUE(f);
        // An absent reference must not compare equal to a live one, even if the new object sits in
        // the memory of the old.
        EXPECT_FALSE(f == old);
    }
}

// Waits end on the first frame at or past their due time. With steps of 0.1 s a wait of 0.25 s
// ends at 0.3; the second wait counts from there, falls due at 0.55 and ends at 0.6, not at 0.5.
TEST_F(SceneTest, WaitForSecondsResumesOnGameTimeAndStopAllCoroutinesEndsEveryRoutine) {
    Scene scene;
    Recorder* rec = nullptr;
    scene.Load([&](Scene& s) { rec = &s.CreateObject("r").AddComponent<Recorder>("r"); });
    std::vector<float> wakeTimes;
    rec->StartCoroutine([](std::vector<float>& out) -> Coroutine {
        co_await WaitForSeconds{0.25f};
        out.push_back(Time::time);
        co_await WaitForSeconds{0.25f};
        out.push_back(Time::time);
    }(wakeTimes));
    rec->StartCoroutine([](std::vector<float>& out) -> Coroutine {
        co_await WaitForSeconds{10.0f};
        // Would show up as a third entry: the 200 steps after the stop cover 20 s, well past the
        // 10 s wait.
        out.push_back(-1);
    }(wakeTimes));
    for (int i = 0; i < 8; ++i) {
        scene.Step(0.1f);
    }
    rec->StopAllCoroutines();
    for (int i = 0; i < 200; ++i) {
        scene.Step(0.1f);
    }
    ASSERT_EQ(wakeTimes.size(), 2u);
    EXPECT_NEAR(wakeTimes[0], 0.3f, 1e-5);
    EXPECT_NEAR(wakeTimes[1], 0.6f, 1e-5);
}

TEST_F(SceneTest, TheGameClockStaysTrueOverFourHoursOfFramesAndDelaysStillFallDue) {
    Scene scene;
    Recorder* rec = nullptr;
    scene.Load([&](Scene& s) { rec = &s.CreateObject("r").AddComponent<Recorder>("r"); });
    const float frame = 1.0f / 60.0f;
    // Four hours at 60 frames a second, which is 864000 steps.
    const int frames = 4 * 3600 * 60;
    for (int i = 0; i < frames; ++i) {
        scene.Step(frame);
    }
    // The same steps summed exactly: a 32-bit clock reads about 14355 here.
    EXPECT_NEAR(scene.ElapsedTime(), static_cast<double>(frame) * frames, 1e-6);
    // The float nearest to 1/60 is slightly too large, and over all the steps this adds up to
    // about 0.00075 s. Hence the wide tolerance against the nominal 14400 and the narrow one
    // against the product of the actual step.
    EXPECT_NEAR(scene.ElapsedTime(), 14400.0, 0.01);

    std::vector<double> wakes;
    rec->StartCoroutine([](std::vector<double>& out) -> Coroutine {
        co_await WaitForSeconds{0.05f};
        out.push_back(Time::time);
    }(wakes));
    const double start = Time::time;
    // Three frames add up to just over 0.05 s, so the wait ends on the third; the fourth step
    // shows that it is not cut short or resumed twice.
    for (int i = 0; i < 4; ++i) {
        scene.Step(frame);
    }
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_NEAR(wakes[0] - start, 3.0 * frame, 1e-6) << "a short wait keeps its length late in a session";
}

// The error line names the class without its namespace, the step, the object and the exception's
// text. The throw costs only the rest of that one Update: other components go on, and so does the
// faulty one in the late phase.
TEST_F(SceneTest, ExceptionInOneStepIsOneErrorLineAndTheFrameGoesOn) {
    Scene scene;
    Recorder* bad = nullptr;
    scene.Load([&](Scene& s) {
        bad = &s.CreateObject("Faulty").AddComponent<Recorder>("bad");
        s.CreateObject("fine").AddComponent<Recorder>("fine");
    });
    bad->onUpdate = [] { throw std::runtime_error("no stat of type AttackRange"); };
    Log::Capture capture;
    scene.Step(1.0f / 60);
    EXPECT_THAT(capture.Errors(),
                ElementsAre("exception in Recorder.Update on 'Faulty': no stat of type AttackRange"));
    EXPECT_THAT(calls, ::testing::Contains("fine.Update"));
    EXPECT_THAT(calls, ::testing::Contains("bad.LateUpdate"));
}

TEST_F(SceneTest, InstantiateWithParentKeepsTheTemplatePlacementRelativeToIt) {
    Scene scene;
    // The builder adds nothing, so only the template's own placement of (0, 1, 0) is at work.
    // Under a parent at (5, 0, 5) the copy ends up at (5, 1, 5).
    Template t(
        "t", [](GameObject&) {}, Vector3(0, 1, 0));
    GameObject* spawn = nullptr;
    scene.Load([&](Scene& s) {
        spawn = &s.CreateObject("spawn");
        spawn->GetTransform().SetPosition(Vector3(5, 0, 5));
    });
    GameObject& a = scene.Instantiate(t, &spawn->GetTransform());
    GameObject& b = scene.Instantiate(t, &spawn->GetTransform());
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
    EXPECT_NE(a.GetInstanceID(), t.GetInstanceID());
    const Vector3 p = a.GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 5);
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_FLOAT_EQ(p.z, 5);
}

// Plain overrides no step at all, so the frame has nothing to call on it and must simply get
// through.
TEST_F(SceneTest, ComponentsWithoutPerFrameStepsAreNotVisited) {
    struct Plain : Component {};
    Scene scene;
    scene.Load([](Scene& s) { s.CreateObject("p").AddComponent<Plain>(); });
    EXPECT_NO_THROW(scene.Step(0.1f));
}

}  // namespace

namespace {

// The builder fails after it has already added a component, so a half-built object exists when the
// exception leaves it. That object is dropped without ever waking: no "half" call is listed and
// Find does not know it.
TEST_F(SceneTest, ATemplateWhoseBuilderThrowsLeavesNothingBehindAndTheRestOfTheLoadWakes) {
    Scene scene;
    Template broken("broken", [](GameObject& root) {
        root.AddComponent<Recorder>("half");
        throw std::runtime_error("no look named 'x'");
    });
    EXPECT_THROW(scene.Load([&](Scene& s) {
        s.CreateObject("kept").AddComponent<Recorder>("kept");
        try {
            s.Instantiate(broken);
        } catch (const std::runtime_error&) {
            // Creates one more object after the failure and then rethrows. Load passes the
            // exception on to its caller, yet both whole objects are awake by then.
            s.CreateObject("after").AddComponent<Recorder>("after");
            throw;
        }
    }),
                 std::runtime_error);
    EXPECT_THAT(calls, ElementsAre("kept.Awake", "kept.OnEnable", "after.Awake", "after.OnEnable"));
    EXPECT_EQ(scene.Find("broken"), nullptr);
    EXPECT_NO_THROW(scene.Step(0.1f));
}

// The list takes in subclasses and inactive objects but not the unrelated Recorder. Destroy alone
// does not shorten it; the entry goes when the next Step carries the destruction out.
TEST_F(SceneTest, ListedComponentsAreKeptPerSceneInCreationOrderUntilTheirObjectIsDestroyed) {
    Scene one;
    Scene two;
    EXPECT_TRUE(one.All<Marker>().empty()) << "nothing listed yet";
    GameObject* hidden = nullptr;
    GameObject* b = nullptr;
    one.Load([&](Scene& s) {
        s.CreateObject("a").AddComponent<Marker>();
        hidden = &s.CreateObject("hidden");
        hidden->SetActive(false);
        hidden->AddComponent<SpecialMarker>();
        b = &s.CreateObject("b");
        b->AddComponent<Marker>();
        s.CreateObject("plain").AddComponent<Recorder>("plain");
    });
    two.Load([](Scene& s) { s.CreateObject("other").AddComponent<Marker>(); });
    EXPECT_THAT(Names(one.All<Marker>()), ElementsAre("a", "hidden", "b")) << "inactive ones are listed too";
    EXPECT_THAT(Names(two.All<Marker>()), ElementsAre("other"));

    one.Destroy(*b);
    EXPECT_EQ(one.All<Marker>().size(), 3u) << "listed until the destruction is carried out";
    one.Step(0.1f);
    EXPECT_THAT(Names(one.All<Marker>()), ElementsAre("a", "hidden"));
    EXPECT_THAT(Names(two.All<Marker>()), ElementsAre("other"));
}

TEST_F(SceneTest, EachSceneHasItsOwnResourcesAndCountsOnlyTheErrorsLoggedWhileItLives) {
    Log::Capture quiet;
    // Held by pointer so that it can be ended before the scene that was made after it.
    auto one = std::make_unique<Scene>();
    one->Resource<Counter>().value = 5;
    Log::Error("first");
    Scene two;
    EXPECT_EQ(one->Resource<Counter>().value, 5) << "the same one on every ask";
    EXPECT_EQ(two.Resource<Counter>().value, 0);
    Log::Error("second");
    Log::Debug("not an error");
    // The first scene saw both errors, the second only the one logged after it was made; the debug
    // line counts for neither.
    EXPECT_EQ(one->ErrorCount(), 2u);
    EXPECT_EQ(two.ErrorCount(), 1u);
    one.reset();  // scenes need not end in the order they began
    Log::Error("third");
    EXPECT_EQ(two.ErrorCount(), 2u);
}

TEST_F(SceneTest, AnInstalledResourceIsFoundUnderTheTypeNamedAndOneTheSceneCannotMakeNamesTheFix) {
    Scene scene;
    EXPECT_EQ(scene.FindResource<Network>(), nullptr);
    // Asking for a resource that is neither installed nor constructible throws, and the message
    // gives the type and the call to make. FindResource answers the same question with null.
    EXPECT_THAT([&] { scene.Resource<Network>(); },
                ::testing::ThrowsMessage<std::logic_error>(::testing::HasSubstr(
                    "no Network is installed: call Scene::Install<Network> with the one of this run")));
    LocalNetwork local;
    scene.Install<Network>(local);
    // Equal addresses show that the scene hands out the installed object itself and not a copy.
    EXPECT_EQ(&scene.Resource<Network>(), &local);
    EXPECT_EQ(scene.FindResource<LocalNetwork>(), nullptr) << "keyed on the type named, not the object's";

    EXPECT_EQ(scene.FindResource<Counter>(), nullptr) << "looking does not make one";
    scene.Resource<Counter>().value = 3;
    Counter mine{7};
    scene.Install<Counter>(mine);
    EXPECT_EQ(scene.Resource<Counter>().value, 7) << "an installed one replaces the one made";
}

// The search goes through the components in the order they were added and takes the first that is
// of the class or derives from it. The plain Marker added last is therefore never the answer here.
TEST_F(SceneTest, GetComponentFindsTheFirstComponentOfTheClassOrOfASubclassInTheOrderAdded) {
    Scene scene;
    GameObject& obj = scene.CreateObject("Markers");
    obj.AddComponent<Recorder>("r");
    EXPECT_EQ(obj.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(obj.GetComponent<SealedMarker>(), nullptr);
    auto& special = obj.AddComponent<SpecialMarker>();
    auto& sealed = obj.AddComponent<SealedMarker>();
    obj.AddComponent<Marker>();
    EXPECT_EQ(obj.GetComponent<Marker>(), &special) << "a subclass added first is the first Marker";
    EXPECT_EQ(obj.GetComponent<SealedMarker>(), &sealed);
    EXPECT_EQ(obj.GetComponent<SpecialMarker>(), &special);
    // Every component matches the base class, so this yields the very first one, the Recorder.
    EXPECT_EQ(obj.GetComponent<Component>(), obj.Components().front().get());
}

}  // namespace
