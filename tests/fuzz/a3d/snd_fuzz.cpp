// ".snd" sound lists beside animations.
#include "kolta/fw/a3d/animation.h"
#include "stream_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::read_stream(data, size, [](kolta::io::IStream& in) {
        kolta::fw::a3d::Animation animation;
        animation.read_sounds(in);
    });
    return 0;
}
