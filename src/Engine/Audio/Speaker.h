#pragma once
// What the game plays sounds through, by clip name: the scene's (Scene::Resource<Speaker>). The
// launcher installs one bound to the run's mixer into the scene when a window run has an audio
// device; otherwise the scene makes a silent one, which costs nothing: it keeps no clips, so
// callers can skip making them (Active()).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Audio {

class Mixer;

class Speaker {
public:
    // The clip a Button plays when clicked; the game gives it a sound.
    static constexpr std::string_view ButtonClick = "ui.click";

    Speaker() = default;  // silent
    explicit Speaker(Mixer& mixer) : mixer_(&mixer) {}
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // False for the silent form: nothing added is kept and nothing plays.
    bool Active() const { return mixer_ != nullptr; }

    // Names a clip (mono, Mixer::SampleRate); a name given again keeps its first clip.
    void Add(std::string name, std::vector<float> samples);
    bool Has(std::string_view name) const;
    // Plays a named clip once; an unknown name plays nothing.
    void Play(std::string_view name, float volume = 1.0f);
    // Loops a named clip as the music; an empty or unknown name stops it.
    void SetMusic(std::string_view name, float volume = 1.0f);
    void SetSoundEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);

private:
    int Find(std::string_view name) const;

    Mixer* mixer_ = nullptr;
    std::vector<std::pair<std::string, int>> clips_;  // name, the mixer's clip number
};

}  // namespace Engine::Audio
