/*
 * Computes clips sample by sample: a wave shape or a noise generator gives the raw value, and
 * envelopes scale it. Clip lengths and start offsets both go through Samples, so they round alike.
 * Add sums finished parts without limiting them, so a layered clip can pass 1.
 */
#include "Engine/Audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Audio/Mixer.h"

namespace Engine::Audio {
namespace {

constexpr float Rate = static_cast<float>(Mixer::SampleRate);

std::size_t Samples(float seconds) {
    // Negative times count as zero, since a size cannot be negative; 0.1 s gives 4410 samples.
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * Rate));
}

// One period of `wave` at phase 0..1.
float Shape(Synth::Wave wave, float phase) {
    switch (wave) {
        case Synth::Wave::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Synth::Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Synth::Wave::Triangle:
            // Starts at 1, falls to -1 at phase 0.5 and climbs back; phase 0.25 gives 0.
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Synth::Wave::Saw:
            return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

}  // namespace

std::vector<float> Synth::Make(const Tone& tone) {
    std::vector<float> out(Samples(tone.seconds));
    float phase = 0.0f;
    const float n = static_cast<float>(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        const float hz = tone.fromHz + (tone.toHz - tone.fromHz) * (static_cast<float>(i) / n);
        // The phase is summed step by step, so a gliding pitch bends without jumps. At 441 Hz each
        // sample adds 0.01.
        phase = std::fmod(phase + hz / Rate, 1.0f);
        const float rise = tone.attack > 0.0f ? std::min(t / tone.attack, 1.0f) : 1.0f;
        const float fall = std::exp(-tone.decay * std::max(t - tone.attack, 0.0f));
        // The last few milliseconds fade to zero so the clip never ends on a click.
        const float tail = std::min((n - static_cast<float>(i)) / (0.004f * Rate), 1.0f);
        out[i] = Shape(tone.wave, phase) * tone.volume * rise * fall * tail;
    }
    return out;
}

std::vector<float> Synth::Make(const Noise& noise, std::uint32_t seed) {
    std::vector<float> out(Samples(noise.seconds));
    // Xorshift never leaves a state of zero, so seed 0 becomes 1.
    std::uint32_t state = seed != 0 ? seed : 1;
    float smoothed = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // xorshift32: cheap, and its own sequence.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to about -1..1.
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        // Smoothing is the share kept from the previous output: at 0.5, an output of 0.4 and new
        // noise of -0.2 give 0.1.
        smoothed = smoothed * noise.smoothing + white * (1.0f - noise.smoothing);
        const float t = static_cast<float>(i) / Rate;
        out[i] = smoothed * noise.volume * std::exp(-noise.decay * t);
    }
    return out;
}

void Synth::Add(std::vector<float>& into, const std::vector<float>& part, float atSeconds) {
    const std::size_t start = Samples(atSeconds);
    if (into.size() < start + part.size()) {
        into.resize(start + part.size(), 0.0f);
    }
    for (std::size_t i = 0; i < part.size(); ++i) {
        into[start + i] += part[i];
    }
}

std::vector<float> Synth::Swell(Wave wave, float hz, float seconds, float volume) {
    std::vector<float> out(Samples(seconds));
    const float n = static_cast<float>(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        // Half a sine period: zero at the first sample, full volume midway, near zero at the last.
        const float envelope = std::sin(std::numbers::pi_v<float> * static_cast<float>(i) / n);
        out[i] = Shape(wave, std::fmod(hz * t, 1.0f)) * volume * envelope;
    }
    return out;
}

}  // namespace Engine::Audio
