#pragma once
// The fuzz input written to a file of this process, for the readers that open files by
// name through the pak interface, and a silent device to decode into.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/sound/sound_readers.h"
#include "platform/clock.h"
#include "platform/sound/sound_device.h"

namespace fuzz {

inline std::string write_input(const std::uint8_t* data, std::size_t size, const char* extension) {
    std::string path = "/tmp/vd_fuzz_" + std::to_string(::getpid()) + extension;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

class SilentTarget : public Fw::SoundBufferTarget {
public:
    platform::SoundBuffer* CreateBuffer(const platform::WaveFormat& format, std::uint32_t bytes) override {
        // Fuzzed lengths are cut to the file, so this never asks for more than the input.
        buffer.reset();
        platform::SoundBufferDesc desc{platform::DSBCAPS_STATIC, bytes, format};
        if (device->create_sound_buffer(desc, buffer) != platform::DS_OK) buffer.reset();
        return buffer.get();
    }
    std::unique_ptr<platform::SoundDevice> device = platform::create_silent_sound_device(platform::system_clock());
    std::unique_ptr<platform::SoundBuffer> buffer;
};

}  // namespace fuzz
