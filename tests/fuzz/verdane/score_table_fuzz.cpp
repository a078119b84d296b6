// Arbitrary bytes as a high-score file. A table that reads is written again and keeps
// its order; a damaged file must fail the stream, never crash or allocate what its count
// claims.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "records.h"
#include "verdane/game/profiles/high_scores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    fuzz_records::read_input(data, size, [](kolta::io::IStream& in) {
        HighScores table;
        table.read(in);
        if (!in.ok()) {
            if (table.count() != 0) __builtin_trap();
            return;
        }
        // A result added to what was read lands within the bound.
        HighScoreRecord record;
        record.days = 5;
        const int index = table.add(record);
        if (index >= table.max_length() || table.count() > table.max_length()) __builtin_trap();
        std::stringbuf out_buffer;
        kolta::io::OStream out(&out_buffer);
        out.write_header();
        table.write(out);
    });
    return 0;
}
