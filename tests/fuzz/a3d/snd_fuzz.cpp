// ".snd" sound lists beside animations.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/registry.h"
#include "kolta/io/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (kolta::fw::a3d::register_a3d_classes(), true);
    (void)registered;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in.read_header();
        kolta::fw::a3d::Animation animation;
        animation.read_sounds(in);
    } catch (const std::exception&) {
    }
    return 0;
}
