/*
 * Maps clip names to the mixer's clip numbers and forwards calls to it; without a mixer the list
 * stays empty and the calls do nothing.
 */
#include "Engine/Audio/Speaker.h"

#include "Engine/Audio/Mixer.h"

namespace Engine::Audio {

void Speaker::Add(std::string name, std::vector<float> samples) {
    if (mixer_ == nullptr || Find(name) >= 0) {
        return;
    }
    clips_.emplace_back(std::move(name), mixer_->AddClip(std::move(samples)));
}

bool Speaker::Has(std::string_view name) const {
    return Find(name) >= 0;
}

void Speaker::Play(std::string_view name, float volume) {
    // Needs no null check: Add stores a name only when there is a mixer, so a found clip implies
    // one.
    if (const int clip = Find(name); clip >= 0) {
        mixer_->Play(clip, volume);
    }
}

void Speaker::SetMusic(std::string_view name, float volume) {
    if (mixer_ != nullptr) {
        // An unknown name gives -1, which the mixer takes as no music.
        mixer_->SetMusic(Find(name), volume);
    }
}

void Speaker::SetSoundEnabled(bool enabled) {
    if (mixer_ != nullptr) {
        mixer_->SetSoundEnabled(enabled);
    }
}

void Speaker::SetMusicEnabled(bool enabled) {
    if (mixer_ != nullptr) {
        mixer_->SetMusicEnabled(enabled);
    }
}

// A handful of names: a scan beats hashing.
int Speaker::Find(std::string_view name) const {
    for (const auto& [n, clip] : clips_) {
        if (n == name) {
            return clip;
        }
    }
    return -1;
}

}  // namespace Engine::Audio
