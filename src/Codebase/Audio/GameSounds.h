#pragma once
// The game's sounds: makes every effect and the music loop once, into the installed speaker
// (nothing when it is silent, as in headless runs), and keeps the speaker's switches on the
// user's sound and music settings. Game code plays a cue with one call to Play.
#include <string_view>

#include "Codebase/Audio/SoundCue.h"
#include "Codebase/Enemy/WeaponType.h"
#include "Engine/Audio/Speaker.h"
#include "Engine/Reactive/ScopedLifetime.h"

namespace Codebase::Analytics {
class UserModel;
}

namespace Codebase::Audio {

class GameSounds {
public:
    // Follows `user`'s switches from now on; `user` and `speaker` must outlive this object.
    GameSounds(Analytics::UserModel& user, Engine::Audio::Speaker& speaker);
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    // Plays `cue` through the run's game sounds; nothing before they are registered.
    static void Play(SoundCue cue);
    // The hit of a weapon of this damage type.
    static void PlayHit(Enemy::WeaponType type);

    static std::string_view ClipName(SoundCue cue);
    static constexpr std::string_view MusicName = "music.loop";

private:
    void MakeClips();
    // The fight's and the gates' events play their cues from now on.
    static void ListenToTheGame();

    Engine::Audio::Speaker& speaker;
    Engine::Reactive::ScopedLifetime lifetime;
};

}  // namespace Codebase::Audio
