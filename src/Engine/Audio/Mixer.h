#pragma once
// Mixes sound clips and one looping music clip into mono float samples. It needs no device: the
// audio device's thread pulls buffers through Mix, and tests can too. Every operation is safe to
// call from the game thread while the device mixes.
#include <cstddef>
#include <mutex>
#include <vector>

namespace Engine::Audio {

class Mixer {
public:
    static constexpr int SampleRate = 44100;
    // More sounds at once than this: the oldest one stops for the newest.
    static constexpr std::size_t MaxVoices = 16;

    // Keeps `samples` (mono, SampleRate, -1..1) and returns the clip's number.
    int AddClip(std::vector<float> samples);
    // Starts a clip once at `volume` (0..1); ignored while sounds are off or for an unknown clip.
    void Play(int clip, float volume = 1.0f);
    // Loops `clip` as the music from its start; -1 for none.
    void SetMusic(int clip, float volume = 1.0f);

    // Switching sounds off silences the ones playing too; music off pauses the loop where it is.
    void SetSoundEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);

    // Overwrites `out` with the next `frames` samples of everything playing, kept within -1..1.
    void Mix(float* out, std::size_t frames);
    // Sounds still playing, music not counted.
    std::size_t PlayingSounds() const;

private:
    struct Voice {
        int clip;
        std::size_t position;
        float volume;
    };

    mutable std::mutex mutex_;
    std::vector<std::vector<float>> clips_;
    std::vector<Voice> voices_;
    int music_ = -1;
    std::size_t musicPosition_ = 0;
    float musicVolume_ = 1.0f;
    bool soundEnabled_ = true;
    bool musicEnabled_ = true;
};

}  // namespace Engine::Audio
