#pragma once
// Where the game's analytics events go. Sending is fire-and-forget: the game never looks at a result.
#include "Codebase/Analytics/BaseAnalyticsEvent.h"

namespace Codebase::Analytics {

class IAnalyticsWrapper {
public:
    virtual ~IAnalyticsWrapper() = default;
    virtual void Send(const Game::Core::Analytics::BaseAnalyticsEvent& event) = 0;
};

}  // namespace Codebase::Analytics
