#include "verdane/mini_games/hidden_mini_game_tutorial.h"

#include <cstdio>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/objects/containers/container_fader_frame.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/mini_games/hidden_mini_game.h"

namespace kolta::verdane {

namespace {

const fw_game::logic::ActionType& player_type(int index) {
    static const fw_game::logic::ActionType types[] = {
        fw_game::logic::ActionType("take_inventory_item"), fw_game::logic::ActionType("take_inventory_item_from_dialog"),
        fw_game::logic::ActionType("take_item_from_inventory"), fw_game::logic::ActionType("take_object"),
        fw_game::logic::ActionType("want_hint")};
    return types[index];
}

}  // namespace

HiddenMiniGameTutorialHintObject::HiddenMiniGameTutorialHintObject() : BaseProfileObject("tutorial") {
    auto* selecter = fw::PropertyManagerSelecter::instance();
    if (!selecter || !selecter->manager(fw::common_property_manager_id)) return;
    settings_ = std::make_unique<fw::FwPropertyHolder>(settings_path, fw::common_property_manager_id);
    time_to_show_ = settings_->float_value("time_to_show_tt", 5.0f, properties::make_value_updater(&time_to_show_));
    set_times_left(settings_->int_value(
        "times_to_show_hint_button_tt", 3,
        properties::make_property_value_updater<int>([this](int times) { set_times_left(times); })));
}

HiddenMiniGameTutorialHintObject::~HiddenMiniGameTutorialHintObject() = default;

void HiddenMiniGameTutorialHintObject::save(io::OStream& s) const {
    s << version;
    s << times_left_;
}

void HiddenMiniGameTutorialHintObject::load(io::IStream& s) {
    if (!fw_game::lw_engine::read_block_version(s, version)) return;
    uint32_t times = 0;
    s >> times;
    if (!s.ok()) return;
    times_left_ = times;
    countdown_ = 5.0f;
}

void HiddenMiniGameTutorialHintObject::on_session_attached() {
    if (!session()) return;
    subscriptions_ = std::make_unique<fw_game::logic::ActionSubscriptions>(session()->action_dispatcher());
    auto handler = [this](const fw_game::logic::BaseAction& action) { on_player_action(action); };
    subscriptions_->subscribe(fw_game::lw_engine::custom_action_action(), handler);
    for (int i = 0; i < 5; ++i) subscriptions_->subscribe(player_type(i), handler);
}

void HiddenMiniGameTutorialHintObject::on_session_detached() { subscriptions_.reset(); }

void HiddenMiniGameTutorialHintObject::on_player_action(const fw_game::logic::BaseAction& action) {
    if (action.type == fw_game::lw_engine::custom_action_action()) {
        fw_game::logic::BaseGame* game = session() ? session()->game().get() : nullptr;
        const auto scene = fw_game::lw_engine::current_scene_of(game);
        const auto& record = static_cast<const fw_game::lw_engine::CustomAction&>(action).block;
        if (!fw_game::lw_engine::action_marked_for_hint(record, scene.get())) return;
    }
    if (times_left_ > 0) countdown_ = time_to_show_;
}

void HiddenMiniGameTutorialHintObject::show_dialog_action(fw_game::lw_engine::BrevinorScene& scene,
                                                          const std::string& name, float delay) {
    char delay_text[32];
    std::snprintf(delay_text, sizeof delay_text, "%0.2f", double(delay));
    auto block = std::make_shared<fw_game::NamedProperties>("show_dialog");
    block->parameters["name"] = name;
    block->parameters["action_delay"] = delay_text;
    block->parameters["common"] = "true";
    fw_game::lw_engine::dispatch_custom_actions(std::vector<std::shared_ptr<fw_game::NamedProperties>>{block}, scene);
}

void HiddenMiniGameTutorialHintObject::update(float dt) {
    fw_game::logic::BaseGame* game = session() ? session()->game().get() : nullptr;
    auto* engine_game = dynamic_cast<fw_game::lw_engine::BrevinorGame*>(game);
    const auto scene = fw_game::lw_engine::current_scene_of(game);
    if (!engine_game || !scene) return;
    if (const auto fader = fw_game::lw_engine::find_container_fader(*scene); fader && fader->is_visible()) return;
    const auto& scenario = engine_game->scenario();
    if (!scenario || scenario->find_scene_index(scene->name()) == fw_game::lw_engine::BrevinorGameScenario::npos)
        return;
    if (scene->dialog_manager().control() || !scene->game()) return;
    const auto hint = find_game_object<fw_game::lw_engine::HintGameObject>(*game);
    if (!hint || times_left_ == 0) return;
    if (hint->energy() != 1.0f) return;
    if (countdown_ > 0.0f) countdown_ -= dt;
    if (countdown_ < 0.0f) countdown_ = 0.0f;
    if (countdown_ != 0.0f) return;
    show_dialog_action(*scene, dialog_name, 0.0f);
    --times_left_;
    countdown_ = time_to_show_;
}

}  // namespace kolta::verdane
