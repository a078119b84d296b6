// ".a3d" animation records: a damaged record must fail the stream, never crash or leak.
#include "kolta/fw/a3d/animation.h"
#include "stream_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::read_stream(data, size, [](kolta::io::IStream& in) {
        kolta::fw::a3d::Animation animation;
        animation.read(in);
        // A record that read must evaluate at any time.
        if (!in.ok()) return;
        animation.set_time(0);
        animation.set_time(animation.play_time() * 0.5f);
        animation.get_render_chunks(0.25f);
    });
    return 0;
}
