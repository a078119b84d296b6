// Reads arbitrary bytes as the game layer's saved data: a frame-animation file body,
// and interned names. The first byte chooses the reader; the rest is its input.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fw_game/interned_name.h"
#include "kolta/fw/animation_data.h"
#include "kolta/io/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream stream(&buffer);
    switch (data[0] % 2) {
        case 0: {
            kolta::fw::AnimationOptimizedData animation;
            if (animation.read(stream))
                for (int32_t i = 0; i <= animation.frame_count(); ++i) (void)animation.frame(i);
            break;
        }
        case 1: {
            kolta::fw_game::InternedName name;
            while (stream.ok()) name.read(stream);
            (void)name.str();
            break;
        }
    }
    return 0;
}
