/*
 * Pulls blocks of samples from a mixer and checks their exact values, so each expectation follows
 * from how many samples were consumed before it. Clips go in through AddClip or by name through a
 * Speaker, Play and SetMusic start them, and Pull advances playback by the block it asks for. The
 * order of pulls therefore matters within a test. The last test checks generated clips without
 * mixing them.
 */
#include "Engine/Audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Audio/Speaker.h"
#include "Engine/Audio/Synth.h"
#include "Engine/Scene/Random.h"

namespace {

using Engine::Audio::Mixer;
using Engine::Audio::Speaker;
using Engine::Audio::Synth;

std::vector<float> Pull(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(frames, 99.0f);  // Mix must overwrite, not add to, what is there
    mixer.Mix(out.data(), out.size());
    return out;
}

float Loudest(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

TEST(Mixer, APlayedClipSoundsUntilItsEndThenTheOutputIsSilent) {
    Mixer mixer;
    const int clip = mixer.AddClip(std::vector<float>(100, 0.5f));
    mixer.Play(clip, 0.5f);
    const auto first = Pull(mixer, 64);
    // A sample of 0.5 at volume 0.5 gives 0.25, and the mix passes through tanh, so about 0.245
    // comes out.
    EXPECT_NEAR(first[0], std::tanh(0.25f), 1e-6f);
    EXPECT_NEAR(first[63], std::tanh(0.25f), 1e-6f);
    const auto second = Pull(mixer, 64);
    // The first pull took 64 of the 100 samples, so 36 remain: index 35 is the last and 36 is
    // silent.
    EXPECT_GT(std::abs(second[35]), 0.2f) << "the clip's last sample";
    EXPECT_EQ(second[36], 0.0f) << "and nothing after it";
    EXPECT_EQ(mixer.PlayingSounds(), 0u);
    EXPECT_EQ(Loudest(Pull(mixer, 64)), 0.0f);
}

TEST(Mixer, SoundsOffSilencesWhatPlaysAndWhatIsPlayedUntilSwitchedOn) {
    Mixer mixer;
    const int clip = mixer.AddClip(std::vector<float>(1000, 0.5f));
    mixer.Play(clip);
    mixer.SetSoundEnabled(false);
    EXPECT_EQ(Loudest(Pull(mixer, 100)), 0.0f);
    // A sound played while sounds are off is dropped, not held back for later, hence the count of
    // zero below.
    mixer.Play(clip);
    EXPECT_EQ(Loudest(Pull(mixer, 100)), 0.0f);
    EXPECT_EQ(mixer.PlayingSounds(), 0u);
    mixer.SetSoundEnabled(true);
    mixer.Play(clip);
    EXPECT_GT(Loudest(Pull(mixer, 100)), 0.4f);
}

TEST(Mixer, MusicLoopsAndItsSwitchPausesItWhereItIs) {
    Mixer mixer;
    const int loop = mixer.AddClip({0.1f, 0.2f, 0.3f, 0.4f});
    mixer.SetMusic(loop);
    // Six frames of a four-sample loop end after its second sample, so the next one due after the
    // pause is 0.3.
    auto out = Pull(mixer, 6);
    EXPECT_NEAR(out[3], std::tanh(0.4f), 1e-6f);
    EXPECT_NEAR(out[4], std::tanh(0.1f), 1e-6f) << "round again";
    mixer.SetMusicEnabled(false);
    EXPECT_EQ(Loudest(Pull(mixer, 8)), 0.0f);
    mixer.SetMusicEnabled(true);
    out = Pull(mixer, 1);
    EXPECT_NEAR(out[0], std::tanh(0.3f), 1e-6f) << "on from where it paused";
    mixer.SetMusic(-1);
    EXPECT_EQ(Loudest(Pull(mixer, 8)), 0.0f);
}

TEST(Mixer, ManySoundsAtOnceStayWithinRangeAndTheOldestMakesWay) {
    Mixer mixer;
    const int loud = mixer.AddClip(std::vector<float>(500, 1.0f));
    const int unknown = 7;
    mixer.Play(unknown);
    EXPECT_EQ(mixer.PlayingSounds(), 0u);
    for (std::size_t i = 0; i < Mixer::MaxVoices + 3; ++i) {
        mixer.Play(loud);
    }
    EXPECT_EQ(mixer.PlayingSounds(), Mixer::MaxVoices);
    const auto out = Pull(mixer, 100);
    EXPECT_LE(Loudest(out), 1.0f);
    // With tanh, a peak above 0.99 needs a raw sum over about 2.6, so several voices must really
    // be added together.
    EXPECT_GT(Loudest(out), 0.99f);
}

TEST(Speaker, TheSilentOneKeepsNoClipsAndTheBoundOnePlaysByName) {
    Speaker silent;
    EXPECT_FALSE(silent.Active());
    silent.Add("beep", std::vector<float>(10, 0.5f));
    EXPECT_FALSE(silent.Has("beep"));
    silent.Play("beep");
    silent.SetMusic("beep");
    silent.SetSoundEnabled(false);

    Mixer mixer;
    Speaker speaker(mixer);
    speaker.Add("beep", std::vector<float>(10, 0.5f));
    speaker.Add("beep", std::vector<float>(10, -0.5f));  // the first clip stays
    speaker.Play("nothing by that name");
    EXPECT_EQ(mixer.PlayingSounds(), 0u);
    speaker.Play("beep");
    // Taken without abs on purpose: had the second clip replaced the first, this sample would be
    // negative.
    EXPECT_GT(Pull(mixer, 4)[0], 0.4f);
    speaker.SetSoundEnabled(false);
    speaker.Play("beep");
    // Six samples of the first beep were still unplayed, so silence shows that both it and the new
    // one are muted.
    EXPECT_EQ(Loudest(Pull(mixer, 4)), 0.0f);
}

TEST(Synth, ClipsLastTheirLengthEndWithoutAClickAndLeaveTheGameRandomAlone) {
    const auto rate = static_cast<float>(Mixer::SampleRate);
    Synth::Tone tone;
    tone.wave = Synth::Wave::Square;
    tone.seconds = 0.25f;
    tone.volume = 0.4f;
    tone.decay = 1.0f;
    const auto samples = Synth::Make(tone);
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(0.25f * rate));
    EXPECT_LE(Loudest(samples), 0.4f + 1e-6f);
    EXPECT_GT(Loudest(samples), 0.3f);
    // A square wave sits at full level from its first sample, so near-zero ends require a fade at
    // both edges.
    EXPECT_LT(std::abs(samples.front()), 0.01f);
    EXPECT_LT(std::abs(samples.back()), 0.01f);

    Engine::Scene::Random::InitState(3);
    const int expected = Engine::Scene::Random::Range(0, 1000000);
    // The same seed gives the same draw only if making noise takes nothing from the shared
    // generator.
    Engine::Scene::Random::InitState(3);
    const auto noise = Synth::Make(Synth::Noise{0.1f, 0.5f, 0.3f, 10.0f}, 9);
    EXPECT_EQ(Engine::Scene::Random::Range(0, 1000000), expected);
    EXPECT_EQ(noise, Synth::Make(Synth::Noise{0.1f, 0.5f, 0.3f, 10.0f}, 9)) << "the same seed, the same hiss";
    EXPECT_GT(Loudest(noise), 0.05f);

    std::vector<float> mix{1.0f};
    // An offset of two samples grows the one-sample mix to four, leaving a zero in the gap at
    // index 1.
    Synth::Add(mix, {0.5f, 0.5f}, 2.0f / rate);
    EXPECT_EQ(mix, (std::vector<float>{1.0f, 0.0f, 0.5f, 0.5f}));
}

}  // namespace
