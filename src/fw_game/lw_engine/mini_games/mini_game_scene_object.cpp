#include "fw_game/lw_engine/mini_games/mini_game_scene_object.h"

#include "framework/images/memory_image.h"
#include "fw_game/base_renderable.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/mini_games/mini_game_callback.h"
#include "fw_game/lw_engine/mini_games/mini_game_creation.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

const char* const common_mini_games_path = "root/common/mini_games";

namespace {

constexpr float fade_seconds = 0.5f;

// The scene's configuration and the common one are both registered.
bool has_manager(const std::string& id) {
    auto* registry = fw::PropertyManagerSelecter::instance();
    return registry && registry->manager(id);
}

std::shared_ptr<BaseRenderable> fading_picture(fw::Control& control, float from, float to) {
    auto picture = fw::capture_control_memory_image(control);
    if (!picture) return nullptr;
    return std::make_shared<AlphaFaderImageRenderable>(std::move(picture), 0, from, to, fade_seconds, true);
}

}  // namespace

BaseMiniGameSceneObject::ControlRenderable::ControlRenderable(std::shared_ptr<BaseRenderable> renderable)
    : renderable_(std::move(renderable)) {}

void BaseMiniGameSceneObject::ControlRenderable::on_update(float seconds) {
    if (renderable_ && !renderable_->is_finished()) renderable_->update(seconds);
}

void BaseMiniGameSceneObject::ControlRenderable::on_draw(Fw::Graphics* g) {
    if (renderable_ && !renderable_->is_finished() && g) renderable_->render(*g);
}

fw::VotingResult BaseMiniGameSceneObject::ControlRenderable::catch_event(const fw::events::Event&) { return true; }

fw::HandlingResult BaseMiniGameSceneObject::ControlRenderable::process_event(const fw::events::Event&) {
    return true;
}

BaseMiniGameSceneObject::BaseMiniGameSceneObject() = default;

BaseMiniGameSceneObject::BaseMiniGameSceneObject(std::string name) : LWSceneObject(std::move(name)) {}

BaseMiniGameSceneObject::~BaseMiniGameSceneObject() { release_callback(); }

std::shared_ptr<MiniGameCallback> BaseMiniGameSceneObject::create_callback() {
    release_callback();
    auto callback = std::make_shared<MiniGameCallback>(*this);
    callback_ = callback;
    return callback;
}

void BaseMiniGameSceneObject::release_callback() {
    if (auto callback = callback_.lock()) callback->release_host();
    callback_.reset();
}

void BaseMiniGameSceneObject::save(io::OStream& s) const {
    s << version;
    LWSceneObject::save(s);
    io::write_string(s, name());
    for (bool flag : {leave_, complete_, ready_, shown_}) io::write_byte(s, flag);
}

void BaseMiniGameSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    if (!read_block_version(s, version, &v)) return;
    const std::string kept = this->name();
    if (v >= 2) LWSceneObject::load(s);
    std::string name;
    io::read_string(s, name);
    bool leave = leave_, complete = complete_, ready = ready_, shown = shown_;
    if (v >= 1) io::read_byte(io::read_byte(s, leave), complete);
    if (v >= 3) io::read_byte(s, ready);
    if (v >= 4) io::read_byte(s, shown);
    // A short record changes nothing.
    if (!s.ok()) {
        set_name(kept);
        return;
    }
    set_name(std::move(name));
    leave_ = leave;
    complete_ = complete;
    ready_ = ready;
    shown_ = shown;
}

bool BaseMiniGameSceneObject::is_current() const {
    const BrevinorScene* scene = brevinor_scene();
    return scene && scene->active_mini_game().get() == this;
}

void BaseMiniGameSceneObject::activate() {
    LWSceneObject::activate();
    control_pending_ = true;
    const BrevinorScene* scene = brevinor_scene();
    if (!scene || !has_manager(scene->name())) return;
    // Without a common property file the game's own section still configures it.
    const bool common = has_manager(fw::common_property_manager_id);
    if (common && is_design_mode()) {
        fw::FwPropertyHolder defaults(common_mini_games_path, fw::common_property_manager_id);
        defaults.float_value("time_to_skip", 120.0f);
    }
    config_ = std::make_shared<fw::FwPropertyHolder>(scene_mini_games_key(scene->name()) + "/" + name(), scene->name());
    if (common) config_->set_base_holder(common_mini_games_path, fw::common_property_manager_id);
    config_->float_value("time_to_skip", 120.0f, properties::make_value_updater(&time_to_skip_));
    config_->value("attached_mini_game_type", "", properties::make_value_updater(&attached_type_));
    config_->value("attached_mini_game_name", "", properties::make_value_updater(&attached_name_));
    config_->value("overed_objects", "", properties::make_value_updater(&overed_objects_));
    if (auto* selecters = is_design_mode() ? properties::property_value_selecters() : nullptr)
        selecters->set(config_->path(), "attached_mini_game_type", mini_game_type_selecter());
    const std::pair<const char*, ActionList*> lists[] = {
        {"/on_complete", &on_complete_}, {"/on_begin_leave", &on_begin_leave_}, {"/on_leave", &on_leave_},
        {"/not_ready", &not_ready_}};
    for (size_t i = 0; i < std::size(lists); ++i) {
        auto holder = std::make_shared<fw::FwPropertyHolder>(config_->path() + lists[i].first, config_->manager_id());
        const std::string path = holder->path(), manager = holder->manager_id();
        ActionList* list = lists[i].second;
        holder->value("actions", "", properties::make_property_value_updater<const std::string&>(
                                         [list, path, manager](const std::string& ids) {
                                             *list = enum_actions(ids, path, manager);
                                         }));
        action_holders_[i] = std::move(holder);
    }
}

void BaseMiniGameSceneObject::deactivate() {
    control_pending_ = false;
    release_callback();
    for (auto& holder : action_holders_) holder.reset();
    config_.reset();
    transition_.reset();
    control_.reset();
    shown_ = false;
    LWSceneObject::deactivate();
}

void BaseMiniGameSceneObject::drop_finished_transition() {
    if (transition_ && (!transition_->renderable() || transition_->renderable()->is_finished())) transition_.reset();
}

void BaseMiniGameSceneObject::update(float dt) {
    LWSceneObject::update(dt);
    if (control_pending_ && resources_idle()) {
        control_pending_ = false;
        create_control();
    }
    if (complete_ && !leave_) leave_ = true;
    // A fade-in that ended leaves room for the leave picture in the same update, so that a
    // game solved while it faded in still plays its way out.
    drop_finished_transition();
    if (leave_ && !transition_) {
        if (auto control = control_.lock()) {
            if (auto picture = make_leave_renderable(control)) {
                run_actions(on_begin_leave_);
                if (!overed_objects_.empty()) run_object_action("hide_object", "hide_time");
                transition_ = std::make_shared<ControlRenderable>(std::move(picture));
                transition_->set_position(control->get_position());
                transition_->set_dimensions(control->get_dimensions());
                control->detach();
                control_.reset();
                attach_to_screen(transition_.get(), -1);
            }
        }
    }
    drop_finished_transition();
}

bool BaseMiniGameSceneObject::offer_item(const std::string&, const math::Point2<int>&) { return true; }

void BaseMiniGameSceneObject::not_ready() { run_actions(not_ready_); }

std::shared_ptr<BaseRenderable> BaseMiniGameSceneObject::make_leave_renderable(
    const std::shared_ptr<fw::Control>& control) {
    return control ? fading_picture(*control, 1.0f, 0.0f) : nullptr;
}

void BaseMiniGameSceneObject::show_control(const std::shared_ptr<fw::Control>& control) {
    if (!control) return;
    if (!overed_objects_.empty()) run_object_action("show_object", "show_time");
    transition_.reset();
    const bool current = is_current();
    const int order = current ? -1 : -2;
    attach_to_screen(control.get(), order);
    control_ = control;
    if (!current || shown_) {
        control->set_visible(true);
    } else {
        auto fader = std::make_shared<AlphaFaderImageRenderable>(fw::capture_control_memory_image(*control), 0, 0.0f,
                                                                 1.0f, fade_seconds, true);
        control->hide();
        const std::weak_ptr<fw::Control> shown = control;
        fader->set_on_finished([shown] {
            if (auto c = shown.lock()) c->set_visible(true);
        });
        transition_ = std::make_shared<ControlRenderable>(std::move(fader));
        transition_->set_position(control->get_position());
        transition_->set_dimensions(control->get_dimensions());
        attach_to_screen(transition_.get(), order);
    }
    shown_ = true;
}

void BaseMiniGameSceneObject::run_actions(const ActionList& actions) {
    if (!actions.empty()) dispatch_custom_actions(actions, brevinor_scene());
}

void BaseMiniGameSceneObject::run_object_action(const char* kind, const char* time_key) {
    auto block = std::make_shared<NamedProperties>(kind);
    block->parameters["name"] = overed_objects_;
    block->parameters[time_key] = "0.50";
    run_actions({block});
}

void BaseMiniGameSceneObject::attach_to_screen(fw::Control* control, int order) {
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
        dispatcher->dispatch(logic::AttachControlAction(control, 1, order));
}

bool BaseMiniGameSceneObject::finish_offer(bool accepted, const std::string& item_name, const std::string& sub_path) {
    if (!accepted) return true;
    if (BrevinorScene* scene = brevinor_scene())
        if (auto inventory = find_inventory(scene->game())) inventory->remove_item(item_name);
    if (!config_) return true;
    fw::FwPropertyHolder holder(config_->path() + sub_path + item_name, config_->manager_id());
    run_actions(enum_actions(holder.value("actions", ""), holder.path(), holder.manager_id()));
    return true;
}

}  // namespace kolta::fw_game::lw_engine
