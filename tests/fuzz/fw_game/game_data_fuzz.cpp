// Reads arbitrary bytes as the game layer's saved data: a frame-animation file body,
// named-property records bare and shared, saved curves of floats and vectors, and
// interned names. The first byte chooses the reader; the rest is its input.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fw_game/cubic_interpolator.h"
#include "fw_game/interned_name.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/animation_data.h"
#include "kolta/io/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream stream(&buffer);
    switch (data[0] % 6) {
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
        case 2: {
            kolta::fw_game::NamedProperties record;
            record.load(stream);
            break;
        }
        case 3: {
            std::shared_ptr<kolta::fw_game::NamedProperties> record;
            kolta::fw_game::NamedProperties::load_shared(stream, record);
            break;
        }
        case 4: {
            kolta::g::CubicInterpolator<float> curve;
            curve.load(stream);
            for (float t = -1; t < 3; t += 0.5f) (void)curve.value(t);
            break;
        }
        case 5: {
            kolta::g::CubicInterpolator<kolta::math::Vector2<float>> curve;
            curve.load(stream);
            for (float t = -1; t < 3; t += 0.5f) (void)curve.value(t);
            break;
        }
    }
    return 0;
}
