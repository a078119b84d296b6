// The SDL2 back end of the sound device: one audio device at 44100 Hz, 16-bit stereo,
// whose callback runs the mixer.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/sdl/sdl_sound_device.h"
#include "platform/sound/sound_mixer.h"

namespace platform {

namespace {

std::mutex hook_mutex;
std::function<void()> fallback_hook;

class SdlSoundDevice : public MixerSoundDevice {
public:
    // The fall-back thread owns the audio subsystem until it ends: join it first.
    ~SdlSoundDevice() override {
        if (fallback_.joinable()) fallback_.join();
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open() {
        const char* wanted = std::getenv("SDL_AUDIODRIVER");
        bool forced_dummy = wanted && std::strcmp(wanted, "dummy") == 0;
        if (start_subsystem() && open_device()) {
            const char* driver = SDL_GetCurrentAudioDriver();
            driver_ = std::string("sdl:") + (driver ? driver : "none");
            if (forced_dummy) note_ = "SDL_AUDIODRIVER asks for the dummy audio driver; nothing is heard";
            return true;
        }
        note_ = std::string("no audio device (") + SDL_GetError() + "); using the dummy audio driver";
        driver_ = "sdl:dummy";
        if (subsystem_) {
            // Quitting the failed driver joins its device-watching thread, which wakes
            // only every 100 ms: the start does not wait for it. Nothing renders until
            // the dummy device has opened, and nothing would be heard on it anyway.
            std::function<void()> hook;
            {
                std::lock_guard<std::mutex> lock(hook_mutex);
                hook = fallback_hook;
            }
            fallback_ = std::thread([this, hook = std::move(hook)] {
                if (hook) hook();
                // Replaces the running driver and keeps the subsystem's count as it is.
                if (SDL_AudioInit("dummy") == 0) open_device();
            });
            return true;
        }
        // No driver started at all: none is left to join, so the dummy one starts here.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        return start_subsystem() && open_device();
    }

    std::string driver_name() const override { return driver_; }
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
    // Set before the fall-back thread starts, so that they are read without SDL.
    std::string driver_;
    std::string note_;
    std::thread fallback_;
};

}  // namespace

void set_sdl_sound_fallback_hook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(hook_mutex);
    fallback_hook = std::move(hook);
}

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
