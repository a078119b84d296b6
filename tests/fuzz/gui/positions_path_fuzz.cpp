// Loads arbitrary bytes as a saved positions path and moves a point along what loaded.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "kolta/fw/gui/drawing/positions_path.h"
#include "kolta/io/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream stream(&buffer);
    kolta::fw::PositionsPath path;
    path.load(stream);
    if (!path.empty()) {
        kolta::fw::PositionsPathMover mover(path);
        mover.set_loop(size % 2 == 0);
        mover.set_speed(100.0f);
        mover.start(size % 3 == 0);
        for (int i = 0; i < 8; ++i) mover.update(0.25f);
    }
    return 0;
}
