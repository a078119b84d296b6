// The SDL2 back end of the sound device: one audio device at 44100 Hz, 16-bit stereo,
// whose callback runs the mixer.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/sdl/sdl_sound_device.h"
#include "platform/sound/sound_mixer.h"

namespace platform {

namespace {

class SdlSoundDevice : public MixerSoundDevice {
public:
    ~SdlSoundDevice() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open() {
        const char* wanted = std::getenv("SDL_AUDIODRIVER");
        bool forced_dummy = wanted && std::strcmp(wanted, "dummy") == 0;
        if (start_subsystem() && open_device()) {
            if (forced_dummy) note_ = "SDL_AUDIODRIVER asks for the dummy audio driver; nothing is heard";
            return true;
        }
        note_ = std::string("no audio device (") + SDL_GetError() + "); using the dummy audio driver";
        stop_subsystem();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        return start_subsystem() && open_device();
    }

    std::string driver_name() const override {
        const char* driver = SDL_GetCurrentAudioDriver();
        return std::string("sdl:") + (driver ? driver : "none");
    }
    std::string fallback_note() const override { return note_; }

private:
    static void callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<SdlSoundDevice*>(user);
        self->render(reinterpret_cast<std::int16_t*>(stream), std::uint32_t(length) / 4);
    }

    bool start_subsystem() {
        subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        return subsystem_;
    }
    void stop_subsystem() {
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    bool open_device() {
        SDL_AudioSpec want{};
        want.freq = int(sound_output_rate);
        want.format = AUDIO_S16LSB;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlSoundDevice::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) return false;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    std::string note_;
};

}  // namespace

std::shared_ptr<SoundDevice> open_sdl_sound_device() {
    static std::mutex mutex;
    static std::weak_ptr<SdlSoundDevice> shared;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto device = shared.lock()) return device;
    auto device = std::make_shared<SdlSoundDevice>();
    if (!device->open()) return nullptr;
    shared = device;
    return device;
}

}  // namespace platform
