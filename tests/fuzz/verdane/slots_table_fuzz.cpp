// Reads arbitrary bytes as a profile's "slots.dat": a table never holds more records than
// the input has room for, and a table that read whole writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "kolta/io/stream.h"
#include "records.h"
#include "verdane/game/state/saved_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_records::read_input(data, size, [&](kolta::io::IStream& in) {
        kolta::verdane::SavedSlots slots;
        kolta::verdane::read_saved_slots(in, slots);
        if (slots.size() * 20 > size) std::abort();
        if (!in.ok()) return;
        std::stringbuf buffer;
        kolta::io::OStream out(&buffer);
        kolta::verdane::write_saved_slots(out, slots);
        std::stringbuf again_buffer(buffer.str(), std::ios::in);
        kolta::io::IStream again(&again_buffer);
        kolta::verdane::SavedSlots back;
        kolta::verdane::read_saved_slots(again, back);
        if (!again.ok() || back.size() != slots.size()) std::abort();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto& a = slots.at(i);
            const auto& b = back.at(i);
            if (a.difficulty != b.difficulty || a.game_day != b.game_day || a.save_time_low != b.save_time_low ||
                a.save_time_high != b.save_time_high)
                std::abort();
        }
    });
    return 0;
}
