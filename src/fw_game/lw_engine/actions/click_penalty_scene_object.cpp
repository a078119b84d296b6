#include "fw_game/lw_engine/actions/click_penalty_scene_object.h"

#include "fw_game/game_resources.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/actions/conditions.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/difficult_rules.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_in_hand_scene_object.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

using AnimationSource = ClickPenaltyRenderable::AnimationSource;

std::shared_ptr<fw::a3d::AnimationRender> play(const AnimationSource& source, const std::string& name) {
    auto animation = source ? source(name) : nullptr;
    if (!animation) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(std::move(animation));
    return render;
}

bool played(const fw::a3d::AnimationRender& render) { return render.get_time() >= render.play_time(); }

AnimationSource resources_source(const BrevinorSceneInputHandler& handler) {
    const logic::BaseScene* scene = handler.scene();
    GameResources* resources = scene ? game_resources_of_game(scene->game()) : nullptr;
    if (!resources) return {};
    return [resources](const std::string& name) { return resources->get_animation(name); };
}

}  // namespace

std::string ClickPenaltyRenderable::fog_name() {
    return std::string(fog_animation) + (is_wide_screen() ? "_wide" : "");
}

ClickPenaltyRenderable::ClickPenaltyRenderable(const BrevinorSceneInputHandler& handler)
    : ClickPenaltyRenderable(resources_source(handler), handler.pointer()) {}

ClickPenaltyRenderable::ClickPenaltyRenderable(const AnimationSource& source, math::Point2<int> cursor) {
    fog_ = play(source, fog_name());
    if (!fog_) {
        finish();
        return;
    }
    cursor_vanish_ = play(source, cursor_animation);
    if (cursor_vanish_) cursor_vanish_->set_position(float(cursor.x), float(cursor.y));
}

ClickPenaltyRenderable::~ClickPenaltyRenderable() = default;

void ClickPenaltyRenderable::update(float dt) {
    if (!fog_) {
        finish();
        return;
    }
    fog_->update(dt);
    if (played(*fog_)) {
        finish();
        return;
    }
    if (cursor_vanish_) {
        cursor_vanish_->update(dt);
        if (played(*cursor_vanish_)) cursor_vanish_.reset();
    }
}

void ClickPenaltyRenderable::draw(Fw::Graphics& graphics) {
    if (fog_) fog_->render(graphics);
    if (cursor_vanish_) cursor_vanish_->render(graphics);
}

ClickPenaltySceneObject::ClickPenaltySceneObject() = default;
ClickPenaltySceneObject::~ClickPenaltySceneObject() = default;

void ClickPenaltySceneObject::save(io::OStream& s) const {
    s << version;
    LWSceneObject::save(s);
}

void ClickPenaltySceneObject::load(io::IStream& s) {
    uint32_t saved_version = 0;
    s >> saved_version;
    LWSceneObject::load(s);
    miss_count_ = 0;
    penalty_.reset();
}

void ClickPenaltySceneObject::activate() {
    LWSceneObject::activate();
    ProfileBlock scope("ClickPenaltySceneObject::on_game_attached()");
    miss_count_ = 0;
    BrevinorScene* scene = brevinor_scene();
    settings_path_ = settings_base;
    apply_difficulty_suffix(scene ? dynamic_cast<const BrevinorGame*>(scene->game()) : nullptr, settings_path_);
    if (has_property_manager(fw::common_property_manager_id)) {
        settings_holder_ = std::make_shared<fw::FwPropertyHolder>(settings_path_, fw::common_property_manager_id);
        settings_holder_->int_value("max_miss_clicks", 5, properties::make_property_value_updater<int>([this](int value) {
                                        max_miss_clicks_ = uint32_t(value);
                                    }));
        settings_holder_->float_value("dec_miss_click_time", 5.0f,
                                      properties::make_value_updater(&dec_miss_click_time_));
    }
    if (!scene) return;
    for (const auto& object : scene->objects()) {
        if (!object) continue;
        if (auto handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(object); handler && input_handler_.expired())
            input_handler_ = handler;
        else if (auto task = std::dynamic_pointer_cast<NecessaryObjectsByNameSceneObject>(object); task && name_task_.expired())
            name_task_ = task;
        else if (contour_task_.expired() && is_engine_kind(*object, "NecessaryObjectsByContourSceneObject"))
            contour_task_ = object;
    }
    if (input_handler_.expired())
        input_handler_ = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene->input_handler());
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) {
        subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*dispatcher);
        const auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
        subscriptions_->subscribe(lb_down_action(), handler);
        subscriptions_->subscribe(custom_action_action(), handler);
    }
}

void ClickPenaltySceneObject::deactivate() {
    // A penalty left running would keep the lock and the hidden cursor, and its later end
    // would lower the lock of whatever handler comes next.
    if (penalty_) {
        penalty_->finish();
        penalty_.reset();
        end_penalty();
    }
    subscriptions_.reset();
    input_handler_.reset();
    name_task_.reset();
    contour_task_.reset();
    settings_holder_.reset();
    LWSceneObject::deactivate();
}

void ClickPenaltySceneObject::update(float dt) {
    LWSceneObject::update(dt);
    if (miss_count_ > 0) {
        decay_timer_ -= dt;
        if (decay_timer_ <= 0) {
            decay_timer_ = dec_miss_click_time_;
            --miss_count_;
        }
    }
    if (penalty_ && penalty_->is_finished()) {
        penalty_.reset();
        end_penalty();
    }
}

bool ClickPenaltySceneObject::useful_object(const MaterialSceneObject& object) const {
    BrevinorScene* scene = brevinor_scene();
    if (auto* item = dynamic_cast<const ItemByNameSceneObject*>(&object)) {
        if (auto task = name_task_.lock(); task && task->find_list_entry(*item)) return true;
    }
    if (!contour_task_.expired() && is_engine_kind(object, "ItemByContourSceneObject")) {
        const auto& lists = condition_queries().contour_task_lists;
        if (scene && lists && lists(*scene, object.name())) return true;
    }
    return have_active_action(object.current_state_actions(), scene);
}

bool ClickPenaltySceneObject::is_miss(const std::shared_ptr<logic::BaseSceneObject>& clicked) const {
    if (!clicked) return true;
    if (auto* for_hand = dynamic_cast<const ObjectInHandSceneObject*>(clicked.get())) return !for_hand->can_take();
    const auto* material = dynamic_cast<const MaterialSceneObject*>(clicked.get());
    return !material || !useful_object(*material);
}

void ClickPenaltySceneObject::handle_action(const logic::BaseAction& action) {
    if (action.type == custom_action_action()) {
        if (static_cast<const CustomAction&>(action).block.name == "change_scene" && penalty_) {
            penalty_->finish();
            penalty_.reset();
            end_penalty();
        }
        return;
    }
    ProfileBlock scope("ClickPenaltySceneObject::lb_down_action");
    decay_timer_ = dec_miss_click_time_;
    const auto handler = input_handler_.lock();
    if (handler) {
        BrevinorScene* scene = brevinor_scene();
        const bool on_exit = scene && !scene->exit_rects().exit_rect_inside(handler->pointer()).empty();
        if (on_exit || handler->hand_item() || handler->object_in_hand()) {
            lower_count();
            return;
        }
    }
    if (!is_miss(static_cast<const ObjectAction&>(action).object)) {
        lower_count();
        return;
    }
    if (++miss_count_ >= max_miss_clicks_) {
        miss_count_ = 0;
        start_penalty();
    }
}

std::shared_ptr<BaseRenderable> ClickPenaltySceneObject::create_penalty_renderable() {
    const auto handler = input_handler_.lock();
    return handler ? std::make_shared<ClickPenaltyRenderable>(*handler) : nullptr;
}

void ClickPenaltySceneObject::start_penalty() {
    const auto handler = input_handler_.lock();
    if (!handler || penalty_) return;
    penalty_ = create_penalty_renderable();
    if (!penalty_ || penalty_->is_finished()) {
        penalty_.reset();
        return;
    }
    handler->enable_input(false, false);
    locked_handler_ = handler;
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) {
        if (changes_cursor()) dispatcher->dispatch(logic::SetCursorAction("none"));
        dispatcher->dispatch(logic::AddRenderableAction(penalty_, 2, 0));
    }
    on_penalty_started();
}

void ClickPenaltySceneObject::end_penalty() {
    const auto handler = locked_handler_.lock();
    locked_handler_.reset();
    if (!handler) return;
    handler->enable_input(true, false);
    if (changes_cursor())
        if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
            dispatcher->dispatch(logic::SetCursorAction("normal"));
    on_penalty_ended();
}

}  // namespace kolta::fw_game::lw_engine
