// Reads arbitrary bytes as the engine's high-score file: the stream header, the count and
// the entries. A table that reads is added to without a file.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/game/high_scores.h"
#include "kolta/io/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    try {
        kolta::io::IStream stream(&buffer);
        stream.read_header();
        stream.exceptions(kolta::io::Stream::failbit | kolta::io::Stream::badbit);
        const auto entries = kolta::fw_game::lw_engine::HighScoreTable::read_entries(stream);
        kolta::fw_game::lw_engine::HighScoreTable table;
        for (const auto& entry : entries) table.add(entry);
    } catch (const std::exception&) {
    }
    return 0;
}
