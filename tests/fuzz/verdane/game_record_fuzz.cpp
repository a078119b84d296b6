// Arbitrary bytes as a saved game. A game that reads is written again; a damaged record
// must fail the stream, never crash or allocate what its counts claim.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "records.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_holder.h"
#include "verdane/game/state/game_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    register_farm_classes();
    fuzz_records::read_input(data, size, [](kolta::io::IStream& in) {
        Game game;
        read_game(in, game);
        if (!in.ok()) return;
        std::stringbuf out_buffer;
        kolta::io::OStream out(&out_buffer);
        out.write_header();
        write_game(out, game);
    });
    return 0;
}
