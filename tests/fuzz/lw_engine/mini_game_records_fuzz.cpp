// Arbitrary bytes as the saved record of a mini-game host (the first byte picks the plain
// host, the placeholder host or the inventory-item lock host; the versions are part of the
// record, so every version is reached). A record that reads is put into a scene, updated,
// and saved; its saved form must read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/mini_games/default_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/inventory_item_lock_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/mini_game_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/stream.h"

namespace {

using namespace kolta::fw_game::lw_engine;

std::shared_ptr<BaseMiniGameSceneObject> make_host(uint8_t kind) {
    switch (kind % 3) {
        case 0: return std::make_shared<BaseMiniGameSceneObject>();
        case 1: return std::make_shared<DefaultMiniGameSceneObject>();
        default: return std::make_shared<InventoryItemLockMiniGameSceneObject>();
    }
}

std::string saved(const BaseMiniGameSceneObject& host) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    host.save(out);
    return buffer.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        auto host = make_host(data[0]);
        host->load(in);
        if (!in.ok()) return 0;
        BrevinorScene scene("fuzz");
        scene.add_object(host);
        scene.update(0.1f);
        scene.remove_object(host.get());
        const std::string first = saved(*host);
        auto copy = make_host(data[0]);
        std::stringbuf again(first, std::ios::in);
        kolta::io::IStream in_again(&again);
        copy->load(in_again);
        if (!in_again.ok() || saved(*copy) != first) __builtin_trap();
    } catch (const std::exception&) {
    }
    return 0;
}
