#include "verdane/mini_games/hidden_mini_game_objects.h"

#include "fw_game/lw_engine/actions/necessary_objects_by_contour_control.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/macos_like_inventory_control.h"
#include "kolta/io/stream.h"
#include "verdane/mini_games/hidden_mini_game_controls.h"

namespace kolta::verdane {

using fw_game::lw_engine::read_block_version;

HiddenMiniGameHintGameObject::~HiddenMiniGameHintGameObject() = default;

void HiddenMiniGameHintGameObject::save(io::OStream& s) const {
    s << version;
    Quillmere3HintGameObject::save(s);
}

void HiddenMiniGameHintGameObject::load(io::IStream& s) {
    if (read_block_version(s, version)) Quillmere3HintGameObject::load(s);
}

std::shared_ptr<fw::Control> HiddenMiniGameHintGameObject::create_control() {
    return std::make_shared<HiddenMiniGameHintGameObjectControl>(*this);
}

HiddenMiniGameInventoryGameObject::~HiddenMiniGameInventoryGameObject() = default;

void HiddenMiniGameInventoryGameObject::save(io::OStream& s) const {
    s << version;
    Quillmere3InventoryGameObject::save(s);
}

void HiddenMiniGameInventoryGameObject::load(io::IStream& s) {
    if (read_block_version(s, version)) Quillmere3InventoryGameObject::load(s);
}

std::shared_ptr<fw_game::lw_engine::InventoryControl> HiddenMiniGameInventoryGameObject::create_control() {
    return std::make_shared<fw_game::lw_engine::MacOSLikeInventoryControl>(this, dock_settings_path);
}

HiddenMiniGameTaskGameObject::~HiddenMiniGameTaskGameObject() = default;

void HiddenMiniGameTaskGameObject::save(io::OStream& s) const {
    s << version;
    TasksGameObject::save(s);
}

void HiddenMiniGameTaskGameObject::load(io::IStream& s) {
    if (read_block_version(s, version)) TasksGameObject::load(s);
}

std::shared_ptr<fw_game::lw_engine::BaseTasksControl> HiddenMiniGameTaskGameObject::create_control() {
    return std::make_shared<HiddenMiniGameTasksControl>(*this);
}

HiddenMiniGameNecessaryObjectsByContourSceneObject::~HiddenMiniGameNecessaryObjectsByContourSceneObject() = default;

void HiddenMiniGameNecessaryObjectsByContourSceneObject::save(io::OStream& s) const {
    s << version;
    NecessaryObjectsByContourSceneObject::save(s);
}

void HiddenMiniGameNecessaryObjectsByContourSceneObject::load(io::IStream& s) {
    if (read_block_version(s, version)) NecessaryObjectsByContourSceneObject::load(s);
}

std::shared_ptr<fw_game::lw_engine::NecessaryObjectsByContourControl>
HiddenMiniGameNecessaryObjectsByContourSceneObject::make_control() {
    return std::make_shared<HiddenMiniGameNecessaryObjectsByContourControl>(*this);
}

}  // namespace kolta::verdane
