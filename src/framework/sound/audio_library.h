#pragma once
// The stand-in for binding an audio library at run time: a library is found by its file
// name and its entry points by name. The compiled-in libraries ("bass.dll", "fmod.dll")
// play over the sound device; tests inject a loader to check what a binding does with
// a missing library or entry point.
#include <functional>
#include <memory>
#include <string>

#include "platform/sound/sound_device.h"

namespace Fw {

class AudioLibrary {
public:
    virtual ~AudioLibrary() = default;
    // The entry point, or null.
    virtual void* Find(const char* name) = 0;
};

// Null when no library of that name exists.
using AudioLibraryLoader = std::function<std::unique_ptr<AudioLibrary>(const std::string& file_name)>;

// Replaces the loader; an empty one restores the compiled-in libraries.
void SetAudioLibraryLoader(AudioLibraryLoader loader);
// Through the current loader; the compiled-in one matches the last component of the name.
std::unique_ptr<AudioLibrary> LoadAudioLibrary(const std::string& file_name);

// The compiled-in tables (bass_builtin.cpp, fmod_builtin.cpp).
std::unique_ptr<AudioLibrary> MakeBuiltinBassLibrary();
std::unique_ptr<AudioLibrary> MakeBuiltinFModLibrary();

// The device the compiled-in libraries play on: the process's sound device unless a test
// hands in another opener (an empty one restores the default).
void SetAudioLibraryDeviceOpener(std::function<std::shared_ptr<platform::SoundDevice>()> open);
std::shared_ptr<platform::SoundDevice> AudioLibraryDevice();

// Binding failures: logged on the error channel (the original showed a box captioned
// "Error" and ended the process); the caller then goes on silent.
void ReportAudioLibraryError(const std::string& text);

}  // namespace Fw
