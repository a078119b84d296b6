// ".a3d" animation records: a damaged record must fail the stream, never crash or leak.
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
        animation.read(in);
        // A record that read must evaluate at any time.
        if (in.ok()) {
            animation.set_time(0);
            animation.set_time(animation.play_time() * 0.5f);
            animation.get_render_chunks(0.25f);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
