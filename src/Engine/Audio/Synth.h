#pragma once
// Builds sound clips from tones and noise at start-up, so the game ships no sound files. Clips
// are mono float samples at Mixer::SampleRate. Noise comes from a generator of its own: making
// sounds never moves the game's random sequence.
#include <cstdint>
#include <vector>

namespace Engine::Audio {

class Synth {
public:
    enum class Wave { Sine, Square, Triangle, Saw };

    struct Tone {
        Wave wave = Wave::Sine;
        float fromHz = 440.0f;  // the pitch glides from here to toHz over the tone
        float toHz = 440.0f;
        float seconds = 0.2f;
        float volume = 0.5f;
        float attack = 0.005f;  // seconds to full volume; after it the tone fades away
        float decay = 8.0f;     // how fast it fades: the volume falls by e every 1/decay seconds
    };

    struct Noise {
        float seconds = 0.1f;
        float volume = 0.5f;
        float smoothing = 0.5f;  // 0: hiss; towards 1: a dull thump
        float decay = 20.0f;
    };

    static std::vector<float> Make(const Tone& tone);
    static std::vector<float> Make(const Noise& noise, std::uint32_t seed = 1);
    // Adds `part` into `into` from `atSeconds` on, growing `into` as needed.
    static void Add(std::vector<float>& into, const std::vector<float>& part, float atSeconds = 0.0f);
    // A tone that swells in and out, for pads and loops: no click at either end.
    static std::vector<float> Swell(Wave wave, float hz, float seconds, float volume);
};

}  // namespace Engine::Audio
