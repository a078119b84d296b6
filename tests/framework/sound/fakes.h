#pragma once
// Sound fixtures shared by the sound suites: a manager on a silent device driven by a
// scripted clock, and sound files written into a temporary folder.
#include <cstdint>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/fakes.h"
#include "framework/sound/dsound_manager.h"
#include "framework/sound/music_interface.h"
#include "platform/fakes.h"
#include "platform/sound/sound_device.h"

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

// A sine at 44100 Hz, 16-bit mono, as a WAVE file.
inline void write_sine_wave(const std::string& path, double seconds, double frequency) {
    std::vector<unsigned char> data;
    for (int k = 0; k < int(seconds * 44100); ++k) {
        const double value = 12000 * std::sin(2 * 3.14159265358979323846 * frequency * k / 44100.0);
        put_le(data, std::uint16_t(std::int16_t(std::lround(value))), 2);
    }
    write_file(path, wave_file(data, 1, 44100));
}

// Runs a command quietly (the Debian encoders); true when it succeeds.
inline bool run_quietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// A 64 x 48 YUV4MPEG2 clip at 25 frames per second, frame f flat at luma(f), chroma neutral.
template <class Luma>
void write_flat_y4m(const std::string& path, int frames, Luma luma) {
    std::vector<unsigned char> raw;
    const std::string head = "YUV4MPEG2 W64 H48 F25:1 Ip A1:1 C420jpeg\n";
    raw.insert(raw.end(), head.begin(), head.end());
    for (int f = 0; f < frames; ++f) {
        const std::string frame = "FRAME\n";
        raw.insert(raw.end(), frame.begin(), frame.end());
        raw.insert(raw.end(), 64 * 48, static_cast<unsigned char>(luma(f)));
        raw.insert(raw.end(), 64 * 48 / 2, 128);
    }
    write_file(path, raw);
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

// An application object with a sound manager on a silent device and a scripted music
// interface, for the sound facade and the music player.

class ScriptedMusic : public Fw::MusicInterface {
public:
    bool LoadTrack(int id, const std::string& file_name) override {
        calls.push_back("load " + std::to_string(id) + " " + file_name);
        if (unloadable.count(file_name)) return false;
        loaded[id] = file_name;
        return true;
    }
    void UnloadTrack(int id) override {
        calls.push_back("unload " + std::to_string(id));
        loaded.erase(id);
        playing.erase(id);
    }
    void PlayTrack(int id, int offset, bool no_loop) override {
        calls.push_back("play " + std::to_string(id) + (no_loop ? " once" : " loop"));
        if (loaded.count(id)) playing.insert(id);
    }
    void FadeInTrack(int id, int offset, double step, bool no_loop) override {
        calls.push_back("fade in " + std::to_string(id) + (no_loop ? " once" : " loop"));
        if (loaded.count(id)) playing.insert(id);
    }
    void FadeOutTrack(int id, bool stop_when_silent, double step) override {
        calls.push_back("fade out " + std::to_string(id));
    }
    void StopTrack(int id) override {
        calls.push_back("stop " + std::to_string(id));
        playing.erase(id);
    }
    void PauseAllTracks() override { calls.push_back("pause all"); }
    void ResumeAllTracks() override { calls.push_back("resume all"); }
    bool IsTrackPlaying(int id) override { return playing.count(id) != 0; }

    std::vector<std::string> calls;
    std::map<int, std::string> loaded;
    std::set<int> playing;
    std::set<std::string> unloadable;
};

class SoundApp : public fw_test::TestApp {
public:
    SoundApp() {
        auto device = std::shared_ptr<platform::SoundDevice>(platform::create_silent_sound_device(clock));
        SetSoundManager(std::make_unique<Fw::DSoundManager>(1, false, [device] { return device; }, &clock));
        Init();
    }
    void CreateMusicInterface(platform::WindowHandle) override {
        auto music = std::make_unique<ScriptedMusic>();
        scripted = music.get();
        music_interface_ = std::move(music);
    }
    ScriptedMusic* scripted = nullptr;
};

}  // namespace sound_fakes
