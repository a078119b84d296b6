#pragma once
// A sound the game cannot load is told as the drawn texts' faults are: once for its file,
// "can't load sound: <path>" (the log readers of the tests look for the name), however often
// the game asks for it.
#include <string>

#include "kolta/log_channels.h"

namespace Fw {

inline constexpr const char* kSoundNotLoaded = "can't load sound";

inline void warn_sound_not_loaded(const std::string& path) {
    kolta::channels::warn_once(std::string(kSoundNotLoaded) + ": " + path);
}

// The sound facade's own line, on the error channel, with how many sounds the manager holds
// (" num loaded sources: N"), told once for the name as well.
inline void tell_sound_not_loaded(const std::string& name, int loaded_sources) {
    kolta::channels::tell_once(kolta::channels::error(), std::string(kSoundNotLoaded) + ": " + name,
                               std::string(kSoundNotLoaded) + ": " + name +
                                   " num loaded sources: " + std::to_string(loaded_sources));
}

}  // namespace Fw
