#include "verdane/mini_games/hidden_mini_game_scene.h"

#include "fw_game/base_renderable.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::verdane {

HiddenMiniGameScene::~HiddenMiniGameScene() = default;

void HiddenMiniGameScene::save(io::OStream& s) const {
    s << version;
    Quillmere3Scene::save(s);
    s << skip_elapsed_;
}

void HiddenMiniGameScene::load(io::IStream& s) {
    if (!fw_game::lw_engine::read_block_version(s, version)) return;
    Quillmere3Scene::load(s);
    float elapsed = 0.0f;
    s >> elapsed;
    if (s.ok()) skip_elapsed_ = elapsed;
}

void HiddenMiniGameScene::update(float dt) {
    Quillmere3Scene::update(dt);
    charge_skip(dt);
}

void HiddenMiniGameScene::charge_skip(float dt) {
    if (!(skip_time_ > skip_elapsed_)) return;
    skip_elapsed_ += dt;
    if (skip_elapsed_ > skip_time_) skip_elapsed_ = skip_time_;
}

float HiddenMiniGameScene::skip_progress() const {
    if (!(skip_time_ > 0.0f)) return 0.0f;
    const float progress = skip_elapsed_ / skip_time_;
    return progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
}

void HiddenMiniGameScene::activate() {
    Quillmere3Scene::activate();
    fw::FwPropertyHolder* holder = params();
    if (!holder) return;
    skip_time_ = holder->float_value("skip_time", 0.0f, properties::make_value_updater(&skip_time_));
    skip_button_ = holder->bool_value("skip_button", true, properties::make_value_updater(&skip_button_));
}

std::shared_ptr<fw_game::logic::BaseInputHandler> HiddenMiniGameScene::create_input_handler() {
    return std::make_shared<HiddenMiniGameInputHandler>();
}

HiddenMiniGameInputHandler::~HiddenMiniGameInputHandler() = default;

std::shared_ptr<fw_game::BaseRenderable> HiddenMiniGameInputHandler::create_fly_back_renderable(
    std::shared_ptr<Fw::Image>, math::Point2<int>, std::weak_ptr<fw_game::lw_engine::HandInventory>,
    const std::string&) {
    return nullptr;
}

}  // namespace kolta::verdane
