#include "fw_game/lw_engine/objects/tasks/blinks_scene_object.h"

#include <cstdlib>

#include "fw_game/game_resources.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/debug_flags.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/difficult_rules.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_helpers.h"
#include "fw_game/renderables.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

bool is_small(const MaterialSceneObject::BlinkData& data) { return data.blink_type == "small"; }

// The first material object of the name in the scene's depth order.
std::shared_ptr<MaterialSceneObject> first_material_named(const BrevinorScene& scene, const std::string& name) {
    for (size_t i = 0; i < scene.ordered_objects_size(); ++i) {
        auto object = scene.ordered_object(i).lock();
        if (object && object->name() == name) return object;
    }
    return nullptr;
}

}  // namespace

BlinksSceneObject::BlinksSceneObject() = default;
BlinksSceneObject::~BlinksSceneObject() = default;

void BlinksSceneObject::save(io::OStream& s) const {
    s << version;
    LWSceneObject::save(s);
}

void BlinksSceneObject::load(io::IStream& s) {
    if (read_block_version(s, version)) LWSceneObject::load(s);
}

float BlinksSceneObject::next_pause() const {
    if (is_always_blink()) return 1.0f;
    if (blink_delay_max_ > blink_delay_min_)
        return blink_delay_min_ + (blink_delay_max_ - blink_delay_min_) * (float(Fw::Rand() % 101) / 100.0f);
    return blink_delay_min_;
}

void BlinksSceneObject::on_attached() {
    LWSceneObject::on_attached();
    if (has_property_manager(fw::common_property_manager_id)) {
        blink_property_holder_ = make_scene_holder("root/common/blink", fw::common_property_manager_id);
        if (blink_property_holder_) {
            blink_property_holder_->float_value("blink_delay_min", 5.0f, properties::make_value_updater(&blink_delay_min_));
            blink_property_holder_->float_value("blink_delay_max", 10.0f, properties::make_value_updater(&blink_delay_max_));
        }
    }
    blink_timer_ = next_pause();
}

void BlinksSceneObject::activate() {
    subscriptions_.reset();
    renderables_.reset();
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!dispatcher) return;
    renderables_ = std::make_unique<RenderablesHolder>(dispatcher);
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(*dispatcher);
    subscriptions_->subscribe(custom_action_action(), [this](const logic::BaseAction& action) { handle_action(action); });
}

void BlinksSceneObject::deactivate() {
    subscriptions_.reset();
    for (auto& [object, renderable] : permanent_blinks_)
        if (renderable) renderable->finish();
    for (auto& [object, renderable] : permanent_blinks_) renderable.reset();
    renderables_.reset();
}

void BlinksSceneObject::on_detached() {
    LWSceneObject::on_detached();
    small_blink_objects_dirty_ = true;
    permanent_blinks_countdown_ = 2;
    small_blink_objects_.clear();
    for (auto& [object, renderable] : permanent_blinks_)
        if (renderable) renderable->finish();
    permanent_blinks_.clear();
    renderables_.reset();
    subscriptions_.reset();
    blink_property_holder_.reset();
}

void BlinksSceneObject::handle_action(const logic::BaseAction& action) {
    const NamedProperties& block = static_cast<const CustomAction&>(action).block;
    if (block.name == "enable_blink") {
        std::string names;
        bool enable = false;
        if (!block.get_string("object_name", names) || !block.get_bool("enable", enable)) return;
        const BrevinorScene* owner = brevinor_scene();
        if (!owner) return;
        for (const std::string& name : kolta::split_semicolon_list(names)) {
            auto object = first_material_named(*owner, name);
            if (!object) continue;
            if (enable) {
                object->load_blink_data();
                const auto* data = object->blink_data();
                if (data && !is_small(*data) && permanent_blinks_countdown_ == 0 && !permanent_blinks_.count(object))
                    permanent_blinks_.emplace(object, nullptr);
            } else {
                object->clear_blink_data();
            }
            small_blink_objects_dirty_ = true;
        }
    } else if (block.name == "set_objects_min_deep_level") {
        if (const std::string* level = block.find("deep_level")) objects_min_deep_level_ = int32_t(std::atoi(level->c_str()));
    } else if (block.name == "reset_objects_min_deep_level") {
        objects_min_deep_level_ = INT32_MIN;
    }
}

void BlinksSceneObject::update(float dt) {
    LWSceneObject::update(dt);
    if (!blink_timer_started_) {
        blink_timer_started_ = true;
        blink_timer_ = next_pause();
    }
    blink_timer_ -= dt;
    if (blink_timer_ <= 0) {
        kolta::ProfileBlock scope("BlinksSceneObject::on_update::blink");
        play_small_blink();
    }
    if (permanent_blinks_countdown_ > 0 && --permanent_blinks_countdown_ == 0) {
        kolta::ProfileBlock scope("BlinksSceneObject::on_update::init_permanent_blink");
        fill_permanent_blinks();
    }
    {
        kolta::ProfileBlock scope("BlinksSceneObject::on_update::update permanent blink");
        update_permanent_blinks();
    }
    if (renderables_) renderables_->remove_finished();
}

void BlinksSceneObject::play_small_blink() {
    blink_timer_ = next_pause();
    const BrevinorScene* owner = brevinor_scene();
    if (!owner) return;
    if (small_blink_objects_dirty_) {
        small_blink_objects_dirty_ = false;
        small_blink_objects_.clear();
        for (size_t i = 0; i < owner->ordered_objects_size(); ++i) {
            auto object = owner->ordered_object(i).lock();
            if (object && object->blink_data() && is_small(*object->blink_data())) small_blink_objects_.push_back(object);
        }
    }
    if (small_blink_objects_.empty()) return;
    if (next_small_blink_ >= small_blink_objects_.size()) next_small_blink_ = 0;
    auto object = small_blink_objects_[next_small_blink_].lock();
    if (!object || !object->is_visible() || object->deep_level() < objects_min_deep_level_) {
        // The next object gets its turn on the next frame instead of after a whole pause.
        blink_timer_ = 0;
    } else {
        start_blink(*object);
    }
    ++next_small_blink_;
}

void BlinksSceneObject::fill_permanent_blinks() {
    for (auto& [object, renderable] : permanent_blinks_)
        if (renderable) renderable->finish();
    permanent_blinks_.clear();
    const BrevinorScene* owner = brevinor_scene();
    if (!owner) return;
    for (size_t i = 0; i < owner->ordered_objects_size(); ++i) {
        auto object = owner->ordered_object(i).lock();
        if (object && object->blink_data() && !is_small(*object->blink_data())) permanent_blinks_.emplace(object, nullptr);
    }
}

void BlinksSceneObject::update_permanent_blinks() {
    for (auto it = permanent_blinks_.begin(); it != permanent_blinks_.end();) {
        auto object = it->first.lock();
        auto& renderable = it->second;
        if (!object) {
            if (renderable) renderable->finish();
            it = permanent_blinks_.erase(it);
            continue;
        }
        if (renderable && renderable->is_finished()) renderable.reset();
        const bool wanted = object->is_visible() && object->blink_data() != nullptr;
        if (renderable && !wanted) {
            renderable->finish();
            renderable.reset();
        } else if (!renderable && wanted) {
            renderable = start_blink(*object);
        }
        ++it;
    }
}

std::shared_ptr<BaseRenderable> BlinksSceneObject::start_blink(MaterialSceneObject& object) {
    const MaterialSceneObject::BlinkData* data = object.blink_data();
    const BrevinorScene* owner = brevinor_scene();
    if (!data || !owner) return nullptr;
    if (is_small(*data) && !difficulty_is_normal(dynamic_cast<const BrevinorGame*>(owner->game()))) return nullptr;
    GameResources* resources = game_resources_of_game(owner->game());
    auto animation = resources ? resources->get_animation("blinks/" + data->blink_type) : nullptr;
    if (!animation) return nullptr;
    auto sparkle = std::make_shared<Animation3DRenderable>();
    sparkle->set_animation(animation);
    sparkle->set_finish_when_played(is_small(*data));
    sparkle->set_deep_level(object.deep_level() + 1);
    math::Point2<int> at = object.position();
    at.x += data->offset.x;
    at.y += data->offset.y;
    if (data->area.width > 0) at.x += Fw::Rand() % data->area.width;
    if (data->area.height > 0) at.y += Fw::Rand() % data->area.height;
    sparkle->set_position(at);
    if (renderables_) renderables_->add(sparkle, object.render_layer(), int(owner->reserved_word()), "");
    return sparkle;
}

bool BlinksSceneObject::is_blinking(const BrevinorScene& scene, const std::string& name) {
    auto object = first_material_named(scene, name);
    return object && object->is_visible() && object->blink_data() != nullptr;
}

std::shared_ptr<BaseRenderable> BlinksSceneObject::permanent_blink(const MaterialSceneObject& object) const {
    for (const auto& [reference, renderable] : permanent_blinks_)
        if (reference.lock().get() == &object) return renderable;
    return nullptr;
}

}  // namespace kolta::fw_game::lw_engine
