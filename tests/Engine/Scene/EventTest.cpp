#include "Engine/Scene/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::Scene::Event;

namespace {

// Handlers that change the event while it is raised see their changes from the next raise on,
// exactly as if the raise had walked a copy of the list.
TEST(Event, ChangesMadeWhileRaisingApplyFromTheNextRaise) {
    Event<int> event;
    std::vector<std::string> heard;
    int second = 0;
    int late = 0;
    event.Subscribe([&](int v) {
        heard.push_back("first " + std::to_string(v));
        if (v == 1) {
            event.Unsubscribe(second);  // still heard in this raise
            late = event.Subscribe([&](int w) { heard.push_back("late " + std::to_string(w)); });
        }
        if (v == 2) {
            event.Unsubscribe(late);
        }
    });
    second = event.Subscribe([&](int v) { heard.push_back("second " + std::to_string(v)); });

    event.Invoke(1);
    event.Invoke(2);  // the late handler runs, and leaves
    event.Invoke(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "first 2", "late 2", "first 3"}));
}

TEST(Event, AHandlerThatThrowsLeavesTheEventWhole) {
    Event<> event;
    int calls = 0;
    bool joined = false;
    event.Subscribe([&] {
        ++calls;
        if (!joined) {
            joined = true;
            event.Subscribe([&] { calls += 10; });
            throw std::runtime_error("boom");
        }
    });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    event.Invoke();
    EXPECT_EQ(calls, 1 + 11) << "the handler that joined before the throw runs in the next raise";
    event.Clear();
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, ARaiseInsideARaiseSeesTheSameHandlers) {
    Event<int> event;
    std::vector<int> heard;
    event.Subscribe([&](int depth) {
        heard.push_back(depth);
        if (depth == 0) {
            event.Clear();  // applies once the outer raise ends
            event.Invoke(1);
        }
    });
    event.Invoke(0);
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
}

}  // namespace
