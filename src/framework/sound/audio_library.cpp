#include "framework/sound/audio_library.h"

#include <mutex>

#include "kolta/fw_helpers/path_helpers.h"
#include "kolta/log_channels.h"
#include <cctype>

namespace Fw {

namespace {

std::mutex g_loader_lock;
AudioLibraryLoader g_loader;
std::function<std::shared_ptr<platform::SoundDevice>()> g_device_opener;

std::unique_ptr<AudioLibrary> LoadBuiltin(const std::string& file_name) {
    std::string name = PathFileName(file_name);
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (name == "bass.dll") return MakeBuiltinBassLibrary();
    if (name == "fmod.dll") return MakeBuiltinFModLibrary();
    return nullptr;
}

}  // namespace

void SetAudioLibraryLoader(AudioLibraryLoader loader) {
    std::lock_guard<std::mutex> lock(g_loader_lock);
    g_loader = std::move(loader);
}

std::unique_ptr<AudioLibrary> LoadAudioLibrary(const std::string& file_name) {
    AudioLibraryLoader loader;
    {
        std::lock_guard<std::mutex> lock(g_loader_lock);
        loader = g_loader;
    }
    return loader ? loader(file_name) : LoadBuiltin(file_name);
}

void SetAudioLibraryDeviceOpener(std::function<std::shared_ptr<platform::SoundDevice>()> open) {
    std::lock_guard<std::mutex> lock(g_loader_lock);
    g_device_opener = std::move(open);
}

std::shared_ptr<platform::SoundDevice> AudioLibraryDevice() {
    std::function<std::shared_ptr<platform::SoundDevice>()> open;
    {
        std::lock_guard<std::mutex> lock(g_loader_lock);
        open = g_device_opener;
    }
    return open ? open() : platform::open_sound_device();
}

void ReportAudioLibraryError(const std::string& text) {
    kolta::channels::error().stream() << "Error: " << text << "; music and sound stay silent\n";
}

}  // namespace Fw
