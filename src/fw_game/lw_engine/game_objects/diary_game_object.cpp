#include "fw_game/lw_engine/game_objects/diary_game_object.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "fw_game/game_resources.h"
#include "fw_game/gui/game_resources_loaders.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/controls/diary_control.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/animated_buttons.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

// A record's smallest form: the length of an empty name.
constexpr uint64_t smallest_record_bytes = 4;

}  // namespace

DiaryGameObject::DiaryGameObject() = default;

DiaryGameObject::~DiaryGameObject() {
    drop_diary();
    drop_effect();
    drop_button();
}

void DiaryGameObject::save(io::OStream& s) const {
    s << version << uint32_t(records_.size());
    for (const std::string& name : records_) io::write_string(s, name);
    s << furthest_page_ << current_page_;
}

void DiaryGameObject::load(io::IStream& s) {
    uint32_t stored_version = 0;
    if (!read_block_version(s, version, &stored_version)) return;
    uint32_t count = 0;
    if (!io::read_array_count(s, count, smallest_record_bytes)) return;
    std::vector<std::string> records;
    records.reserve(count);
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        records.push_back(std::move(name));
    }
    int32_t furthest = -1;
    s >> furthest;
    int32_t current = furthest;
    if (stored_version > 0) s >> current;
    if (!s.ok()) return;
    // A page is the left record of a spread: nothing past the last spread of the records read.
    const int32_t last_spread = records.empty() ? 0 : int32_t((records.size() - 1) / 2 * 2);
    const auto clamp_page = [last_spread](int32_t page) { return page < -1 ? -1 : std::min(page, last_spread); };
    records_ = std::move(records);
    furthest_page_ = clamp_page(furthest);
    current_page_ = clamp_page(current);
}

const std::string& DiaryGameObject::record(size_t index) const {
    if (index >= records_.size()) throw std::out_of_range("invalid vector<T> subscript");
    return records_[index];
}

std::string DiaryGameObject::button_path(bool wide) {
    return std::string("root/gui/interface/diary/button") + (wide ? "_wide" : "");
}

logic::ActionDispatcher* DiaryGameObject::dispatcher() const {
    return game() && game()->session() ? &game()->action_dispatcher() : nullptr;
}

void DiaryGameObject::activate() {
    logic::ActionDispatcher* actions = dispatcher();
    if (!actions) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(*actions);
    auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
    subscriptions_->subscribe(logic::make_app_window_action(), handler);
    subscriptions_->subscribe(custom_action_action(), handler);
    create_button();
    if (kolta::fw::settings::config_keys().demo_debug_show_all_diary_records.get()) take_all_configured_records();
}

void DiaryGameObject::take_all_configured_records() {
    properties::PropertyManager* manager = kolta::fw::property_manager(fw::common_property_manager_id);
    if (!manager) return;
    std::set<std::string> names;
    properties::collect_child_names(*manager, records_path, names);
    records_.assign(names.begin(), names.end());
}

void DiaryGameObject::deactivate() {
    drop_diary();
    drop_effect();
    drop_button();
    subscriptions_.reset();
}

void DiaryGameObject::drop_diary() {
    if (diary_control_) diary_control_->detach();
    diary_control_.reset();
}

void DiaryGameObject::drop_effect() {
    if (effect_control_) effect_control_->detach();
    effect_control_.reset();
}

void DiaryGameObject::drop_button() {
    if (button_) button_->detach();
    button_.reset();
}

void DiaryGameObject::update(float) {
    if (effect_control_) {
        const auto& render = effect_control_->get_render();
        if (!render || !render->animation() || render->play_time() <= render->get_time()) {
            drop_effect();
            if (button_) button_->set_visible(true);
        }
    }
    if (diary_control_ && diary_control_->is_close_requested()) drop_diary();
}

void DiaryGameObject::handle_action(const logic::BaseAction& action) {
    if (action.type == logic::make_app_window_action()) {
        if (button_) create_button();
        return;
    }
    if (action.type != custom_action_action()) return;
    const NamedProperties& block = static_cast<const CustomAction&>(action).block;
    if (block.name != "add_diary_record") return;
    if (const std::string* name = block.find("name")) add_record(*name);
}

void DiaryGameObject::add_record(const std::string& name) {
    if (name.empty() || std::find(records_.begin(), records_.end(), name) != records_.end()) return;
    records_.push_back(name);
    play_effect();
}

void DiaryGameObject::create_button() {
    logic::ActionDispatcher* actions = dispatcher();
    if (!actions || !has_property_manager(fw::common_property_manager_id)) return;
    const std::shared_ptr<GameResources>& resources = game()->session()->game_resources;
    auto loader = std::make_shared<gui::GameResourcesFwA3DLoader>(resources);
    const bool was_hidden = effect_control_ != nullptr;
    drop_button();
    const std::string path = button_path(is_wide_screen());
    button_ = std::make_shared<fw::Animation3dButtonProp>(path, std::move(loader), fw::common_property_manager_id);
    button_->use_hand_cursor();
    button_->set_animate(true);
    button_->set_on_click([this] { open_diary(); });
    bool animated = false;
    for (int state = 0; state < 4; ++state) animated = animated || button_->get_state_animation(state) != nullptr;
    if (animated) actions->dispatch(logic::AttachControlAction(button_.get(), 1, 2));
    fw::FwPropertyHolder holder(path, fw::common_property_manager_id);
    const std::string effect_name = holder.value("effect_anim", "");
    effect_animation_ = effect_name.empty() || !resources ? nullptr : resources->get_animation(effect_name);
    // A button rebuilt while the effect runs stays hidden under it.
    if (was_hidden) button_->set_visible(false);
}

void DiaryGameObject::open_diary() {
    logic::ActionDispatcher* actions = dispatcher();
    if (!actions) return;
    drop_diary();
    diary_control_ = std::make_shared<DiaryControl>(this);
    actions->dispatch(logic::AttachControlAction(diary_control_.get(), 1, 3));
}

void DiaryGameObject::play_effect() {
    logic::ActionDispatcher* actions = dispatcher();
    if (effect_control_ || !effect_animation_ || !button_ || !actions) return;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(effect_animation_);
    effect_control_ = std::make_shared<fw::StaticAnimation3D>(std::move(render));
    effect_control_->set_dimensions(button_->get_dimensions());
    effect_control_->set_position(button_->get_position());
    actions->dispatch(logic::AttachControlAction(effect_control_.get(), 1, 2));
    button_->set_visible(false);
}

}  // namespace kolta::fw_game::lw_engine
