#include "Engine/Audio/AudioDevice.h"

#include <SDL.h>

#include <string>

#include "Engine/Audio/Mixer.h"
#include "Engine/Platform/QuietStderr.h"
#include "Engine/Scene/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// A page may start sound only from a gesture. SDL resumes its audio context on a touch's start,
// which browsers do not all count as one; a touch's end, a click or a key is, so those resume it
// too, until it runs.
EM_JS(void, TendrilResumeAudioOnGesture, (), {
    var kinds = [ 'touchend', 'pointerup', 'mousedown', 'keydown' ];
    var resume = function() {
        var context = Module['SDL2'] && Module['SDL2'].audioContext;
        if (!context) {
            return;
        }
        if (context.state == 'running') {
            kinds.forEach(function(kind) { document.removeEventListener(kind, resume, true); });
        } else {
            context.resume();
        }
    };
    kinds.forEach(function(kind) { document.addEventListener(kind, resume, true); });
});
#endif

namespace Engine::Audio {
namespace {

void Pull(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                    static_cast<std::size_t>(bytes) / sizeof(float));
}

}  // namespace

AudioDevice::AudioDevice(Mixer& mixer) : mixer_(mixer) {
    // The sound libraries print pages of their own when no device answers.
    const Platform::QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Scene::Log::Debug(std::string("no sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;  // about 23 ms: short enough for a hit to sound with it
    wanted.callback = Pull;
    wanted.userdata = &mixer_;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        Scene::Log::Debug(std::string("no sound: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
#if defined(__EMSCRIPTEN__)
    TendrilResumeAudioOnGesture();
#endif
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

}  // namespace Engine::Audio
