/*
 * Synthesises the game's sound effects and music loop as sample buffers and ties them to settings
 * and game events. Construction registers the clips with the speaker under string names, starts
 * the music, mirrors the user's sound and music switches, then listens for combat and gate events.
 * An event becomes a cue, the cue a clip name, and the speaker plays the clip of that name. With
 * an inactive speaker the constructor does none of this.
 */
#include "Codebase/Audio/GameSounds.h"

#include <cmath>
#include <vector>

#include "Codebase/Analytics/UserModel.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/SpawnerEvents.h"
#include "Codebase/Gates/GateEvents.h"
#include "Codebase/Unit/DamageEvents.h"
#include "Engine/Audio/Mixer.h"
#include "Engine/Audio/Synth.h"

namespace Codebase::Audio {
namespace {

using Engine::Audio::Synth;
using Wave = Synth::Wave;

// Equal temperament: semitones from A4.
float Note(int semitones) {
    // Twelve semitones double the frequency: Note(12) is 880 Hz, Note(-12) is 220 Hz and Note(3)
    // about 523 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

std::vector<float> Tone(Wave wave, float fromHz, float toHz, float seconds, float volume, float decay) {
    return Synth::Make(Synth::Tone{wave, fromHz, toHz, seconds, volume, 0.004f, decay});
}

std::vector<float> Noise(float seconds, float volume, float smoothing, float decay) {
    return Synth::Make(Synth::Noise{seconds, volume, smoothing, decay});
}

std::vector<float> Layered(std::initializer_list<std::vector<float>> parts) {
    std::vector<float> out;
    for (const auto& part : parts) {
        // No start time is passed, unlike in Arpeggio, so all parts share Add's default start.
        Synth::Add(out, part);
    }
    return out;
}

// Notes one after another, `step` seconds apart.
std::vector<float> Arpeggio(Wave wave, std::initializer_list<int> notes, float step, float volume) {
    std::vector<float> out;
    float at = 0.0f;
    for (const int n : notes) {
        // Each note lasts three steps and so rings over the next two: with a step of 0.07 s, the
        // first ends at 0.21 s, just as the fourth begins.
        Synth::Add(out, Tone(wave, Note(n), Note(n), step * 3.0f, volume, 9.0f), at);
        at += step;
    }
    return out;
}

// A slow minor loop of swelling chords with a soft pluck on each beat, quiet under the fight.
std::vector<float> MusicLoop() {
    // Semitones from A4, one row per chord: A minor, F major, C major, G major.
    const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5}};
    constexpr float ChordSeconds = 3.0f;
    std::vector<float> out;
    for (int c = 0; c < 4; ++c) {
        const float at = ChordSeconds * static_cast<float>(c);
        for (const int n : chords[c]) {
            // The swells sound an octave below the table's pitches, leaving the written octave to
            // the plucks.
            Synth::Add(out, Synth::Swell(Wave::Sine, Note(n - 12), ChordSeconds, 0.12f), at);
        }
        for (int beat = 0; beat < 4; ++beat) {
            // The fourth beat wraps to the chord's first note, an octave up: the first chord is
            // plucked as 0, 3, 7, 12.
            const int n = chords[c][beat % 3] + (beat == 3 ? 12 : 0);
            // Beats are 0.75 s apart, so four fill a chord. The very last pluck starts at 11.25 s
            // and lasts 0.6 s, ending inside the 12 s loop.
            Synth::Add(out, Tone(Wave::Triangle, Note(n), Note(n), 0.6f, 0.08f, 5.0f),
                       at + 0.75f * static_cast<float>(beat));
        }
    }
    // Exactly four chords long, so the loop keeps its beat.
    out.resize(static_cast<std::size_t>(4 * ChordSeconds * Engine::Audio::Mixer::SampleRate), 0.0f);
    return out;
}

}  // namespace

GameSounds::GameSounds(Analytics::UserModel& user, Engine::Audio::Speaker& target) : speaker(target) {
    if (!speaker.Active()) {
        return;
    }
    MakeClips();
    speaker.SetMusic(MusicName, 0.5f);
    // UserModel::Init must have run by now: reading a switch that was never assigned throws
    // std::logic_error.
    const auto& sound = user.SoundEnabled->Cell();
    const auto& music = user.MusicEnabled->Cell();
    // The speaker takes the current switch values here; the subscriptions below carry later
    // changes.
    speaker.SetSoundEnabled(sound.Peek());
    speaker.SetMusicEnabled(music.Peek());
    // The callbacks capture this, so they are bound to the lifetime this object holds.
    sound.Subscribe(lifetime.GetLifetime(), [this](const bool& on) { speaker.SetSoundEnabled(on); });
    music.Subscribe(lifetime.GetLifetime(), [this](const bool& on) { speaker.SetMusicEnabled(on); });
    ListenToTheGame();
}

void GameSounds::ListenToTheGame() {
    // Through Play, so the sounds registered at the moment of the event are the ones heard.
    using Core::Events;
    // Listen is given no lifetime here, so the handlers capture nothing and leave finding the
    // object to Play.
    Events::Listen<Unit::EnemyStruck>([](Enemy::WeaponType type) { PlayHit(type); });
    Events::Listen<Unit::PlayerStruck>([] { Play(SoundCue::PlayerHurt); });
    Events::Listen<Unit::PlayerRevived>([] { Play(SoundCue::Revive); });
    Events::Listen<Enemy::EnemyKilled>([](Enemy::EnemySpawner&) { Play(SoundCue::Kill); });
    Events::Listen<Gates::GateOpened>([](Gates::Gate&) { Play(SoundCue::GateOpen); });
}

void GameSounds::Play(SoundCue cue) {
    // Without a GameSounds in the world the cue is silently dropped.
    if (auto* sounds = Core::World::Find<GameSounds>()) {
        sounds->speaker.Play(ClipName(cue));
    }
}

void GameSounds::PlayHit(Enemy::WeaponType type) {
    switch (type) {
        case Enemy::WeaponType::Stabbing:
            return Play(SoundCue::HitStabbing);
        case Enemy::WeaponType::Cutting:
            return Play(SoundCue::HitCutting);
        case Enemy::WeaponType::Magic:
            return Play(SoundCue::HitMagic);
        case Enemy::WeaponType::Buckshot:
            return Play(SoundCue::HitBuckshot);
    }
}

// Registration and playback both take their names from here, so they cannot drift apart. A new cue
// needs a case here and a clip in MakeClips.
std::string_view GameSounds::ClipName(SoundCue cue) {
    switch (cue) {
        case SoundCue::HitStabbing:
            return "hit.stabbing";
        case SoundCue::HitCutting:
            return "hit.cutting";
        case SoundCue::HitMagic:
            return "hit.magic";
        case SoundCue::HitBuckshot:
            return "hit.buckshot";
        case SoundCue::PlayerHurt:
            return "player.hurt";
        case SoundCue::Kill:
            return "kill";
        case SoundCue::ItemPopup:
            return "popup.item";
        case SoundCue::StatReward:
            return "reward.stat";
        case SoundCue::GateOpen:
            return "gate.open";
        case SoundCue::Revive:
            return "revive";
    }
    // Reached only by a value outside the cases above.
    return "";
}

void GameSounds::MakeClips() {
    auto add = [this](SoundCue cue, std::vector<float> clip) {
        speaker.Add(std::string(ClipName(cue)), std::move(clip));
    };
    // Hits are the most frequent sounds: short and quieter than the rest.
    add(SoundCue::HitStabbing,
        Layered({Tone(Wave::Square, 900.0f, 600.0f, 0.06f, 0.12f, 40.0f), Noise(0.03f, 0.15f, 0.1f, 90.0f)}));
    add(SoundCue::HitCutting,
        Layered({Noise(0.12f, 0.25f, 0.25f, 30.0f), Tone(Wave::Saw, 520.0f, 300.0f, 0.1f, 0.08f, 30.0f)}));
    add(SoundCue::HitMagic, Layered({Tone(Wave::Sine, 1200.0f, 1800.0f, 0.18f, 0.18f, 16.0f),
                                     Tone(Wave::Triangle, 1800.0f, 2700.0f, 0.18f, 0.08f, 16.0f)}));
    add(SoundCue::HitBuckshot,
        Layered({Noise(0.15f, 0.5f, 0.85f, 25.0f), Tone(Wave::Sine, 130.0f, 60.0f, 0.15f, 0.3f, 20.0f)}));
    add(SoundCue::PlayerHurt, Tone(Wave::Square, 220.0f, 140.0f, 0.15f, 0.1f, 14.0f));
    add(SoundCue::Kill,
        Layered({Tone(Wave::Triangle, 420.0f, 90.0f, 0.28f, 0.35f, 9.0f), Noise(0.2f, 0.35f, 0.8f, 18.0f)}));
    add(SoundCue::ItemPopup, Arpeggio(Wave::Triangle, {3, 7, 10, 15}, 0.07f, 0.25f));
    add(SoundCue::StatReward, Arpeggio(Wave::Sine, {10, 17}, 0.08f, 0.25f));
    add(SoundCue::GateOpen,
        Layered({Tone(Wave::Saw, 70.0f, 110.0f, 1.0f, 0.18f, 2.5f), Noise(1.0f, 0.3f, 0.92f, 3.0f)}));
    // The last of the four notes starts at 0.3 s and lasts 0.3 s, so the arpeggio ends together
    // with the 0.6 s sweep.
    add(SoundCue::Revive, Layered({Tone(Wave::Sine, 300.0f, 900.0f, 0.6f, 0.3f, 3.0f),
                                   Arpeggio(Wave::Sine, {15, 19, 22, 27}, 0.1f, 0.12f)}));
    // Registered under the speaker's own name for it, as no SoundCue stands for a button click.
    speaker.Add(std::string(Engine::Audio::Speaker::ButtonClick),
                Tone(Wave::Sine, 1100.0f, 900.0f, 0.035f, 0.25f, 60.0f));
    speaker.Add(std::string(MusicName), MusicLoop());
}

}  // namespace Codebase::Audio
