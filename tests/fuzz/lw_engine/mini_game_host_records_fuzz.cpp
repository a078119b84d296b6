// Arbitrary bytes as the saved record of a scene's mini game (the first byte picks the bee
// rondo, swap blocks, move blocks, shoot the bats or the monolith plates; the record's own
// version reaches both forms of the bee rondo). A record that reads is put into a scene,
// updated and saved; its saved form must read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/mini_games/bee_rondo_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/monolith_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/move_blocks_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/shoot_bats_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/swap_blocks_mini_game_scene_object.h"
#include "kolta/io/stream.h"
#include "saved_body.h"

namespace {

using namespace kolta::fw_game::lw_engine;

std::shared_ptr<kolta::fw_game::logic::BaseSceneObject> make_game(std::uint8_t kind) {
    switch (kind % 5) {
        case 0: return std::make_shared<BeeRondoMiniGameSceneObject>();
        case 1: return std::make_shared<SwapBlocksMiniGameSceneObject>();
        case 2: return std::make_shared<MoveBlocksMiniGameSceneObject>();
        case 3: return std::make_shared<ShootBatsMiniGameSceneObject>();
        default: return std::make_shared<MonolithMiniGameSceneObject>();
    }
}

std::string saved(const kolta::fw_game::logic::BaseSceneObject& game) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    game.save(out);
    return buffer.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::read_saved_body(data, size, [](std::uint8_t kind, kolta::io::IStream& in) {
        auto game = make_game(kind);
        game->load(in);
        if (!in.ok()) return;
        fuzz::update_in_scene(game, 2);
        const std::string first = saved(*game);
        auto copy = make_game(kind);
        std::stringbuf again(first, std::ios::in);
        kolta::io::IStream in_again(&again);
        copy->load(in_again);
        if (!in_again.ok() || saved(*copy) != first) __builtin_trap();
    });
    return 0;
}
