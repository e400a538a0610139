#pragma once
// The desktop's sound output: an SDL audio device that pulls its buffers from a mixer on the
// device's own thread (in the browser: Web Audio, pulling on the page's thread, silent until the
// first touch or key). With no usable device it stays closed after one log line; the run goes
// on silent.
namespace Engine::Audio {

class Mixer;

class AudioDevice {
public:
    // Opens the default output for `mixer`, which must outlive this object.
    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsOpen() const { return device_ != 0; }

private:
    Mixer& mixer_;
    unsigned device_ = 0;
};

}  // namespace Engine::Audio
