#include "framework/sound/audio_library.h"

namespace Fw {

std::unique_ptr<AudioLibrary> MakeBuiltinFModLibrary() { return nullptr; }

}  // namespace Fw
