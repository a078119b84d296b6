#include "platform/sound/sound_mixer.h"

namespace platform {

namespace {

class SilentSoundDevice : public MixerSoundDevice {
public:
    explicit SilentSoundDevice(Clock& clock) { drive_by_clock(clock); }
    std::string driver_name() const override { return "silent"; }
    std::string fallback_note() const override { return {}; }
};

}  // namespace

std::unique_ptr<SoundDevice> create_silent_sound_device(Clock& clock) {
    return std::make_unique<SilentSoundDevice>(clock);
}

}  // namespace platform
