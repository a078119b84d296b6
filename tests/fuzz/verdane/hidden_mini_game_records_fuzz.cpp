// Arbitrary bytes as the hidden-object mini game's records. An even first byte reads the
// rest as a saved farm game, whose stored mini games carry the game record, its scenes with
// their skip timers and the farm's hint, inventory, task and contour objects; every stored
// mini game that reads is saved again on its own. An odd first byte reads the rest as the
// hint-button tutorial's profile block. A damaged record must fail the stream or throw,
// never crash or allocate what its counts claim.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "records.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_record.h"
#include "verdane/game/state/game_state.h"
#include "verdane/mini_games/hidden_mini_game.h"
#include "verdane/mini_games/hidden_mini_game_tutorial.h"

namespace {

template <class T>
void save_again(const T& value) {
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    value.save(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    if (size == 0) return 0;
    register_farm_classes();
    if (data[0] % 2 != 0) {
        fuzz_records::read_input(data + 1, size - 1, [](kolta::io::IStream& in) {
            HiddenMiniGameTutorialHintObject tutorial;
            tutorial.load(in);
            if (in.ok()) save_again(tutorial);
        });
        return 0;
    }
    fuzz_records::read_input(data + 1, size - 1, [](kolta::io::IStream& in) {
        Game game;
        read_game(in, game);
        if (!in.ok()) return;
        for (const auto& [name, stored] : game.state().engine_games)
            if (const auto* mini_game = dynamic_cast<const HiddenMiniGameGame*>(stored.get())) save_again(*mini_game);
        std::stringbuf out_buffer;
        kolta::io::OStream out(&out_buffer);
        out.write_header();
        write_game(out, game);
    });
    return 0;
}
