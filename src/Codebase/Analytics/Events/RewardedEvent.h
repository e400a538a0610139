#pragma once
// A step of the rewarded-ad life cycle. The state is the payload's only member name, so the
// service groups reports by state: ("watched", "Damage") is sent as {"watched":{"key":"Damage"}}.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Codebase/Analytics/BaseAnalyticsEvent.h"

namespace Game::Core::Analytics {

class RewardedEvent : public BaseAnalyticsEvent {
public:
    // An absent key (no offer running) is written as null.
    RewardedEvent(std::string stateName, std::optional<std::string> key);

    // The payload's members, written in key order: state name -> {"key": key}.
    std::map<std::string, std::map<std::string, std::optional<std::string>>> data;

    std::string_view Name() const override { return "rewarded"; }

protected:
    void WriteMembers(Engine::Storage::JsonWriter& writer) const override;
};

}  // namespace Game::Core::Analytics
