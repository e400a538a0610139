/*
 * Creates the persistent user values, tying each to its store key; renaming a key here would cut
 * the member off from what is already saved under the old name.
 */
#include "Codebase/Analytics/UserModel.h"

namespace Codebase::Analytics {

// Must run before the observable members are used through their arrow operator, which throws while
// nothing is held.
void UserModel::Init() {
    Minutes.Set(std::make_unique<Var<std::int32_t>>("playtime_minutes", 0));
    Seconds.Set(std::make_unique<Var<std::int32_t>>("playtime_seconds", 0));
    Elapsed.Set(std::make_unique<Var<float>>("playtime_elapsed", 0.0f));
    SoundEnabled.Set(std::make_unique<Var<bool>>("sound_enabled", true));
    MusicEnabled.Set(std::make_unique<Var<bool>>("music_enabled", true));
    HapticsEnabled.Set(std::make_unique<Var<bool>>("haptics_enabled", true));
    // These are plain pointers from here on: null until now, and replacing them invalidates no
    // computed value.
    RewardedWatchTimes = std::make_unique<Var<std::int32_t>>("rewarded_watch_times", 0);
    RewardedTryAttempt = std::make_unique<Var<std::int32_t>>("rewarded_try_attempt", 0);
    LoadingDelay = std::make_unique<Var<float>>("loading_delay", 0.0f);
    GpmIndex = std::make_unique<Var<std::int32_t>>("gpm_index", 0);
    PoolIndex = std::make_unique<Var<std::int32_t>>("pool_index", 0);
    impressions = std::make_unique<Var<std::int32_t>>("impressions", 0);
    adRevenue = std::make_unique<Var<float>>("ad_revenue", 0.0f);
    ecpm = std::make_unique<Var<float>>("ecpm", 0.0f);
}

}  // namespace Codebase::Analytics
