#pragma once
// The per-device user state that is not part of the saved game: play time, settings switches,
// rewarded-ad counters and tier indices, ad revenue totals, and the current ad offer. Each
// persistent member is a DataVar bound to its own store key: read once by Init, written and
// flushed on every assignment. The offer members live in memory only and start cleared.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "Codebase/Analytics/ObservableProperty.h"
#include "Codebase/Core/DataVar.h"
#include "Codebase/Core/Model.h"

namespace Codebase::Analytics {

class UserModel : public Game::Core::Model {
public:
    template <class T>
    using Var = Game::Core::DataVar<T>;

    UserModel() = default;
    UserModel(const UserModel&) = delete;
    UserModel& operator=(const UserModel&) = delete;

    // Creates the fourteen persistent values in the order below from the installed store.
    void Init();

    // The next value of a counter: one more, stopping at the largest 32-bit value (a hand-edited or
    // very old store must not wrap a count around to a negative one).
    static constexpr std::int32_t OneMore(std::int32_t count) {
        return std::min(count, std::numeric_limits<std::int32_t>::max() - 1) + 1;
    }

    // Completed minutes of play, across launches; stored together with Seconds and Elapsed.
    ObservableProperty<Var<std::int32_t>> Minutes{*this, "UserModel.Minutes"};
    // Seconds of play counted at the last completed minute.
    ObservableProperty<Var<std::int32_t>> Seconds{*this, "UserModel.Seconds"};
    // The fraction of a second counted at the last completed minute.
    ObservableProperty<Var<float>> Elapsed{*this, "UserModel.Elapsed"};
    ObservableProperty<Var<bool>> SoundEnabled{*this, "UserModel.SoundEnabled"};
    ObservableProperty<Var<bool>> MusicEnabled{*this, "UserModel.MusicEnabled"};
    ObservableProperty<Var<bool>> HapticsEnabled{*this, "UserModel.HapticsEnabled"};

    std::unique_ptr<Var<std::int32_t>> RewardedWatchTimes;
    std::unique_ptr<Var<std::int32_t>> RewardedTryAttempt;
    // Seconds.
    std::unique_ptr<Var<float>> LoadingDelay;
    // Tier indices of the ad offer's amount table and chance pool; the spawners only raise them.
    std::unique_ptr<Var<std::int32_t>> GpmIndex;
    std::unique_ptr<Var<std::int32_t>> PoolIndex;
    std::unique_ptr<Var<std::int32_t>> impressions;
    // US dollars.
    std::unique_ptr<Var<float>> adRevenue;
    // US dollars per 1000 impressions.
    std::unique_ptr<Var<float>> ecpm;

    // A rewarded ad is loaded and ready.
    bool AdLoaded = false;
    // A load has been requested and has not yet failed, been hidden or failed to display.
    bool Requested = false;
    // An offer is running.
    bool OfferedReward = false;
    // The member name of the offered stat type; absent while nothing is offered.
    std::optional<std::string> CurrentRewardKey;
    double CurrentRewardValue = 0.0;
};

}  // namespace Codebase::Analytics
