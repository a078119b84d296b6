#include "verdane/mini_games/hidden_mini_game.h"

#include "fw_game/game_helpers.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "kolta/factory.h"
#include "kolta/io/stream.h"
#include "verdane/mini_games/hidden_mini_game_objects.h"
#include "verdane/mini_games/hidden_mini_game_scene.h"

namespace kolta::verdane {

HiddenMiniGameGame::HiddenMiniGameGame() = default;
HiddenMiniGameGame::~HiddenMiniGameGame() = default;

void HiddenMiniGameGame::save(io::OStream& s) const {
    s << version;
    io::write_string(s, name_);
    io::write_byte(s, skipped_);
    Quillmere3Game::save(s);
}

void HiddenMiniGameGame::load(io::IStream& s) {
    uint32_t read = 0;
    if (!fw_game::lw_engine::read_block_version(s, version, &read)) return;
    name_.clear();
    skipped_ = false;
    if (read > 0) {
        io::read_string(s, name_);
        bool skipped = false;
        io::read_byte(s, skipped);
        if (!s.ok()) return;
        skipped_ = skipped;
    }
    Quillmere3Game::load(s);
}

std::shared_ptr<fw_game::logic::BaseGameObject> HiddenMiniGameGame::create_inventory_object() {
    return std::make_shared<HiddenMiniGameInventoryGameObject>();
}

std::shared_ptr<fw_game::logic::BaseGameObject> HiddenMiniGameGame::create_hint_object() {
    return std::make_shared<HiddenMiniGameHintGameObject>();
}

std::shared_ptr<fw_game::logic::BaseGameObject> HiddenMiniGameGame::create_tasks_object() {
    return std::make_shared<HiddenMiniGameTaskGameObject>();
}

std::shared_ptr<fw_game::lw_engine::BrevinorGameScenario> HiddenMiniGameGame::create_scenario() {
    return std::make_shared<HiddenMiniGameScenario>();
}

std::shared_ptr<fw_game::logic::BaseSceneObject>
HiddenMiniGameHiddenObjectsSceneBuilder::create_necessary_objects_by_contour_scene_object() {
    return std::make_shared<HiddenMiniGameNecessaryObjectsByContourSceneObject>();
}

std::shared_ptr<fw_game::lw_engine::BrevinorScene> HiddenMiniGameScenario::make_scene(
    const kolta::fw::xml::Node& entry) {
    return std::make_shared<HiddenMiniGameScene>(entry.name());
}

void HiddenMiniGameScenario::register_scene_builders(
    std::map<std::string, std::shared_ptr<fw_game::lw_engine::BaseSceneBuilder>>& builders) {
    builders["hidden_objects"] = std::make_shared<HiddenMiniGameHiddenObjectsSceneBuilder>();
}

bool is_hidden_object_game_name(const std::string& name) {
    std::string base = name;
    fw_game::remove_number_suffix(base);
    return base.rfind("hidden_object", 0) == 0;
}

}  // namespace kolta::verdane
