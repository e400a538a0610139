/*
 * Sums the playing voices and a looping music clip into each buffer asked for. AddClip hands out
 * the index that Play and SetMusic take; clips are never removed, so an index kept in a voice or
 * as the music stays valid. One mutex guards the clips, voices and switches.
 */
#include "Engine/Audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine::Audio {

int Mixer::AddClip(std::vector<float> samples) {
    const std::lock_guard lock(mutex_);
    clips_.push_back(std::move(samples));
    return static_cast<int>(clips_.size()) - 1;
}

void Mixer::Play(int clip, float volume) {
    const std::lock_guard lock(mutex_);
    if (!soundEnabled_ || clip < 0 || clip >= static_cast<int>(clips_.size())) {
        return;
    }
    // Voices stay in start order, so the front one is the oldest; with 16 playing, a 17th drops
    // it.
    if (voices_.size() >= MaxVoices) {
        voices_.erase(voices_.begin());
    }
    voices_.push_back(Voice{clip, 0, volume});
}

void Mixer::SetMusic(int clip, float volume) {
    const std::lock_guard lock(mutex_);
    // An empty clip counts as none, because Mix wraps the position by the clip's length, which
    // must not be zero.
    music_ = clip >= 0 && clip < static_cast<int>(clips_.size()) && !clips_[clip].empty() ? clip : -1;
    musicPosition_ = 0;
    musicVolume_ = volume;
}

void Mixer::SetSoundEnabled(bool enabled) {
    const std::lock_guard lock(mutex_);
    soundEnabled_ = enabled;
    if (!enabled) {
        voices_.clear();
    }
}

void Mixer::SetMusicEnabled(bool enabled) {
    const std::lock_guard lock(mutex_);
    musicEnabled_ = enabled;
}

void Mixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames, 0.0f);
    const std::lock_guard lock(mutex_);
    if (music_ >= 0 && musicEnabled_) {
        const std::vector<float>& loop = clips_[static_cast<std::size_t>(music_)];
        for (std::size_t i = 0; i < frames; ++i) {
            out[i] += loop[musicPosition_] * musicVolume_;
            musicPosition_ = (musicPosition_ + 1) % loop.size();
        }
    }
    for (Voice& v : voices_) {
        const std::vector<float>& clip = clips_[static_cast<std::size_t>(v.clip)];
        // The inner min keeps the unsigned subtraction from wrapping. With 1024 frames wanted and
        // 300 samples left, n is 300.
        const std::size_t n = std::min(frames, clip.size() - std::min(v.position, clip.size()));
        for (std::size_t i = 0; i < n; ++i) {
            out[i] += clip[v.position + i] * v.volume;
        }
        v.position += n;
    }
    // An empty clip's voice goes here too, since 0 >= 0.
    std::erase_if(voices_, [this](const Voice& v) {
        return v.position >= clips_[static_cast<std::size_t>(v.clip)].size();
    });
    // A soft limit: many sounds at once get quieter instead of cracking.
    for (std::size_t i = 0; i < frames; ++i) {
        out[i] = std::tanh(out[i]);
    }
}

std::size_t Mixer::PlayingSounds() const {
    const std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace Engine::Audio
