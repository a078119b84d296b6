#include "framework/sound/audio_library.h"

namespace Fw {

std::unique_ptr<AudioLibrary> MakeBuiltinBassLibrary() { return nullptr; }

}  // namespace Fw
