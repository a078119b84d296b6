#pragma once
// Sound fixtures shared by the sound suites: a manager on a silent device driven by a
// scripted clock, and sound files written into a temporary folder.
#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/dsound_manager.h"
#include "platform/fakes.h"
#include "platform/sound_device.h"

namespace sound_fakes {

// A device whose duplications fail with a chosen result (0: they work).
class FlakyDevice : public platform::SoundDevice {
public:
    explicit FlakyDevice(std::unique_ptr<platform::SoundDevice> inner) : inner_(std::move(inner)) {}
    platform::SoundResult create_sound_buffer(const platform::SoundBufferDesc& desc,
                                              std::unique_ptr<platform::SoundBuffer>& out) override {
        return inner_->create_sound_buffer(desc, out);
    }
    platform::SoundResult duplicate_sound_buffer(platform::SoundBuffer& original,
                                                 std::unique_ptr<platform::SoundBuffer>& out) override {
        if (duplicate_result != platform::DS_OK) return duplicate_result;
        return inner_->duplicate_sound_buffer(original, out);
    }
    platform::SoundResult create_stream_buffer(std::unique_ptr<platform::PcmStream> stream,
                                               std::unique_ptr<platform::SoundBuffer>& out) override {
        return inner_->create_stream_buffer(std::move(stream), out);
    }
    platform::SoundResult set_cooperative_level(platform::WindowHandle window, int level) override {
        return inner_->set_cooperative_level(window, level);
    }
    std::string driver_name() const override { return "flaky"; }
    std::string fallback_note() const override { return {}; }

    platform::SoundResult duplicate_result = platform::DS_OK;

private:
    std::unique_ptr<platform::SoundDevice> inner_;
};

// A manager with a window on a silent device; the clock drives playback and sweeps.
struct ManagerFixture {
    ManagerFixture() {
        auto device = std::make_shared<FlakyDevice>(platform::create_silent_sound_device(clock));
        flaky = device.get();
        manager = std::make_unique<Fw::DSoundManager>(1, false, [device] { return device; }, &clock);
    }

    platform_test::FakeClock clock;
    FlakyDevice* flaky = nullptr;
    std::unique_ptr<Fw::DSoundManager> manager;
};

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("vd_sound_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string path(const std::string& name = {}) const { return name.empty() ? path_.string() : (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void put_le(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<unsigned char>(value >> (8 * k)));
}

inline void put_tag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A RIFF WAVE file: "fmt " unless format is 0, then "data".
inline std::vector<unsigned char> wave_file(const std::vector<unsigned char>& data, int channels = 1, int rate = 22050,
                                            int bits = 16, int format = 1) {
    std::vector<unsigned char> out;
    put_tag(out, "RIFF");
    put_le(out, 36 + data.size(), 4);
    put_tag(out, "WAVE");
    if (format != 0) {
        put_tag(out, "fmt ");
        put_le(out, 16, 4);
        put_le(out, format, 2);
        put_le(out, channels, 2);
        put_le(out, rate, 4);
        put_le(out, rate * channels * bits / 8, 4);
        put_le(out, channels * bits / 8, 2);
        put_le(out, bits, 2);
    }
    put_tag(out, "data");
    put_le(out, data.size(), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

inline void write_file(const std::string& path, const std::vector<unsigned char>& bytes) {
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

inline std::vector<unsigned char> read_file(const std::string& path) {
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    return bytes;
}

}  // namespace sound_fakes
