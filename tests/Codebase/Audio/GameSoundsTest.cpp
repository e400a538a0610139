/*
 * Checks by ear: the tests mix real samples and measure their peak instead of asking which clips
 * were started. One test plays the listed cues, the button click and the music straight through a
 * speaker; the other lets a deadly hit in a loaded arena start the sounds. Both then turn the
 * user's switches and expect exact silence. Mixing is what moves playback forward here, so each
 * call of Listen uses up a quarter of a second and the order of listens matters.
 */
#include "Codebase/Audio/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Codebase/Analytics/UserModel.h"
#include "Codebase/Arena.h"
#include "Codebase/Unit/UnitDamageSystem.h"
#include "Engine/Audio/Mixer.h"
#include "Engine/Audio/Speaker.h"
#include "Engine/Storage/KeyValueStore.h"

using namespace Tests;
using Codebase::Audio::GameSounds;
using Codebase::Audio::SoundCue;
using Engine::Audio::Mixer;
using Engine::Audio::Speaker;

namespace {

// Loudest sample of the next quarter second.
float Listen(Mixer& mixer) {
    std::vector<float> out(Mixer::SampleRate / 4);
    mixer.Mix(out.data(), out.size());
    float peak = 0.0f;
    for (const float s : out) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// A speaker over a mixer the test listens to.
struct Ears {
    // Declared before the speaker that is built over it, so it is constructed first and destroyed
    // last.
    Mixer mixer;
    Speaker speaker{mixer};
};

TEST(GameSounds, EveryCueAndTheMusicAreHeardAndTheUserSwitchesSilenceThem) {
    Engine::Storage::KeyValueStore store(":memory:");
    Engine::Storage::KeyValueStore::ScopedInstance installedStore(store);
    Codebase::Analytics::UserModel user;
    user.Init();
    Ears ears;
    GameSounds sounds(user, ears.speaker);
    ears.speaker.SetMusic("");
    EXPECT_EQ(Listen(ears.mixer), 0.0f);

    const SoundCue cues[] = {SoundCue::HitStabbing, SoundCue::HitCutting, SoundCue::HitMagic,
                             SoundCue::HitBuckshot, SoundCue::PlayerHurt, SoundCue::Kill,
                             SoundCue::ItemPopup,   SoundCue::StatReward, SoundCue::GateOpen,
                             SoundCue::Revive};
    for (const SoundCue cue : cues) {
        SCOPED_TRACE(GameSounds::ClipName(cue));
        ears.speaker.Play(GameSounds::ClipName(cue));
        EXPECT_GT(Listen(ears.mixer), 0.05f);
        // Without these two seconds the tail of one cue could lift the next peak above 0.05 and
        // hide a silent clip.
        std::vector<float> rest(Mixer::SampleRate * 2);
        ears.mixer.Mix(rest.data(), rest.size());  // let it end
    }
    ears.speaker.Play(Speaker::ButtonClick);
    EXPECT_GT(Listen(ears.mixer), 0.05f) << "buttons have their click";

    user.SoundEnabled->SetValue(false);
    ears.speaker.Play(GameSounds::ClipName(SoundCue::Kill));
    EXPECT_EQ(Listen(ears.mixer), 0.0f);

    ears.speaker.SetMusic(GameSounds::MusicName);
    EXPECT_GT(Listen(ears.mixer), 0.01f) << "the music has its own switch";
    user.MusicEnabled->SetValue(false);
    EXPECT_EQ(Listen(ears.mixer), 0.0f);
}

TEST(GameSounds, AKillInTheFightIsHeardUnlessTheUserSwitchedSoundsOff) {
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        // Declared before the arena, because an installed service must outlive the arena's scene.
        Ears ears;
        Arena arena;
        arena.Install<Speaker>(ears.speaker);  // before the game makes its sounds
        auto& camp = arena.AddSpawner("Camp", Vector3(10, 0, 20), 1);
        camp["isStatic"] = true;
        arena.withPlayerAttack = false;
        arena.Load();
        arena.Step();
        auto& user = Codebase::Core::World::Require<Codebase::Analytics::UserModel>();
        user.MusicEnabled->SetValue(false);  // only the fight's sounds
        user.SoundEnabled->SetValue(soundOn);
        // Eight quarter seconds are two seconds of mixing; the silence checked after the loop
        // shows that what is heard later comes from the hit.
        for (int i = 0; i < 8; ++i) {
            Listen(ears.mixer);  // past the starting weapon's popup
        }
        EXPECT_EQ(Listen(ears.mixer), 0.0f);

        Codebase::Unit::HitData hit;
        hit.Source = &arena.Player();
        hit.Target = &arena.EnemyAt(0);
        hit.Weapon = MakeItem(MakeWeapon("executioner", 1000.0f));
        // No frame is stepped after this call, so the hit and the kill must start their sounds
        // while the damage is being applied.
        Codebase::Unit::UnitDamageSystem().ApplyDamage(hit);

        if (soundOn) {
            EXPECT_GE(ears.mixer.PlayingSounds(), 2u) << "the hit and the kill";
            EXPECT_GT(Listen(ears.mixer), 0.1f);
        } else {
            EXPECT_EQ(Listen(ears.mixer), 0.0f);
        }
    }
}

}  // namespace
