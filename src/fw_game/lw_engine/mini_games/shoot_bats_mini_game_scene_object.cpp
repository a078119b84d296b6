#include "fw_game/lw_engine/mini_games/shoot_bats_mini_game_scene_object.h"

#include <algorithm>

#include "framework/images/memory_image.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/saved_lists.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/mini_games/mini_game_helpers.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "fw_game/lw_engine/scenes/scene_helpers.h"
#include "fw_game/named_properties.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::shared_ptr<NecessaryObjectsByNameSceneObject> find_by_name_task(const BrevinorScene& scene) {
    for (const auto& object : scene.objects())
        if (auto task = std::dynamic_pointer_cast<NecessaryObjectsByNameSceneObject>(object)) return task;
    return nullptr;
}

template <class T>
void read_shared(io::IStream& s, std::shared_ptr<T>& reference) {
    s >> reference;
    s.keep_alive().add(reference);
}

}  // namespace

ShootBatsMiniGameSceneObject::ShootBatsMiniGameSceneObject() = default;

ShootBatsMiniGameSceneObject::ShootBatsMiniGameSceneObject(std::string name) : name_(std::move(name)) {}

ShootBatsMiniGameSceneObject::~ShootBatsMiniGameSceneObject() {
    // The flights' callbacks go quiet before the holder finishes them.
    alive_.reset();
}

void ShootBatsMiniGameSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    io::write_string(s, name_);
    s << saved_input_handler_;
    s << bats_;
    s << uint32_t(in_flight_.size());
    for (const Flight& flight : in_flight_) {
        s << flight.bat;
        io::write_byte(s, flight.take_at_once);
    }
}

void ShootBatsMiniGameSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, 0)) return;
    std::string name;
    io::read_string(s, name);
    std::shared_ptr<logic::BaseInputHandler> handler;
    read_shared(s, handler);
    std::set<std::string> bats;
    s >> bats;
    std::vector<Flight> flights;
    uint32_t count = 0;
    // Counts are checked against the bytes left: a damaged save must not allocate gigabytes.
    if (io::read_array_count(s, count, logic::kMinReferenceBytes + 1)) {
        for (uint32_t i = 0; i < count && s.ok(); ++i) {
            Flight flight;
            read_shared(s, flight.bat);
            bool flag = false;
            io::read_byte(s, flag);
            if (!s.ok() || !flight.bat) continue;
            const RenderableSceneObject* bat = flight.bat.get();
            if (std::any_of(flights.begin(), flights.end(), [&](const Flight& f) { return f.bat.get() == bat; }))
                continue;
            // The picture that carried the bat was not saved.
            flight.take_at_once = true;
            flights.push_back(std::move(flight));
        }
    }
    if (!s.ok()) return;
    name_ = std::move(name);
    saved_input_handler_ = std::move(handler);
    bats_ = std::move(bats);
    in_flight_ = std::move(flights);
    // A loaded game keeps its own list of the bats left.
    bats_read_ = true;
}

BrevinorScene* ShootBatsMiniGameSceneObject::owner() const { return owning_scene(*this); }

void ShootBatsMiniGameSceneObject::on_attached() {
    BrevinorScene* scene = owner();
    if (!scene) return;
    if (const auto& handler = scene->input_handler(); handler && handler.get() != this && handler->scene() == scene) {
        saved_input_handler_ = handler;
        auto removed = scene->remove_object(handler.get());
    }
    config_ = std::make_shared<fw::FwPropertyHolder>(mini_game_config_path(scene, name_), scene_manager_id(scene));
    if (!bats_read_) {
        bats_.clear();
        // A name no object of the scene answers to could never be shot, and the game
        // would keep the scene's input for ever (a game started again after it was won).
        for (const std::string& bat : split_semicolon_list(config_->value("bats", "")))
            if (!bat.empty() && find_renderable_scene_object(*scene, bat)) bats_.insert(bat);
        bats_read_ = true;
    }
    for (const auto& object : scene->objects()) {
        auto* renderable = dynamic_cast<RenderableSceneObject*>(object.get());
        if (renderable && bats_.count(renderable->name())) renderable->set_visible(true);
    }
}

void ShootBatsMiniGameSceneObject::on_detached() {
    BrevinorScene* scene = owner();
    if (scene && saved_input_handler_ && !saved_input_handler_->scene()) scene->add_object(saved_input_handler_);
    saved_input_handler_.reset();
    config_.reset();
}

void ShootBatsMiniGameSceneObject::activate() {
    logic::BaseInputHandler::activate();
    alive_ = std::make_shared<bool>(true);
    renderables_ = std::make_unique<RenderablesHolder>(scene_dispatcher(*this));
    BrevinorScene* scene = owner();
    if (auto hints = find_hint_object(scene ? scene->game() : nullptr))
        hints->set_want_hint_function([this](const std::shared_ptr<RenderableSceneObject>& target) { return hint(target); });
}

void ShootBatsMiniGameSceneObject::deactivate() {
    logic::BaseInputHandler::deactivate();
    BrevinorScene* scene = owner();
    if (auto hints = find_hint_object(scene ? scene->game() : nullptr)) hints->set_want_hint_function({});
    // The flights are dropped with the holder: their bats are taken at the next update.
    alive_.reset();
    for (Flight& flight : in_flight_) flight.take_at_once = true;
    config_.reset();
    renderables_.reset();
}

void ShootBatsMiniGameSceneObject::on_button_down(bool context) {
    if (context) return;
    BrevinorScene* scene = owner();
    if (!scene) return;
    const math::Point2<int> at{cursor_x(), cursor_y()};
    for (size_t i = scene->ordered_objects_size(); i-- > 0;) {
        std::shared_ptr<RenderableSceneObject> object = scene->ordered_object(i).lock();
        if (!object || !object->is_visible() || !bats_.count(object->name())) continue;
        if (!object->renderable()->hit_test(at)) continue;
        if (shoot(*scene, object)) return;
    }
}

bool ShootBatsMiniGameSceneObject::shoot(BrevinorScene& scene, const std::shared_ptr<RenderableSceneObject>& bat) {
    const auto task = find_by_name_task(scene);
    const auto item = std::dynamic_pointer_cast<ItemByNameSceneObject>(bat);
    const auto& list = task ? task->get_control() : nullptr;
    if (!item || !list) return false;
    const auto entry = task->find_list_entry(*item);
    const size_t slot = entry ? list->slot_index(*entry) : list->slots_count();
    if (slot >= list->slots_count()) return false;
    auto picture = renderable_to_image(*bat->renderable());
    if (!picture) return false;
    const math::Point2<int> panel = list->absolute_position();
    const math::Point2<int> place = list->slot_position(slot);
    auto flight = std::make_shared<TakeObjectRenderable>(std::move(picture), bat->position(),
                                                         math::Point2<int>{panel.x + place.x, panel.y + place.y},
                                                         list->slot_size(slot), task->deep_level());
    const RenderableSceneObject* shot = bat.get();
    flight->set_on_taken([this, shot, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) on_flight_done(shot);
    });
    // Outside a game no picture flies: the bat is taken at the next update.
    const bool flies = renderables_ != nullptr;
    if (flies) renderables_->add(flight, 1, 0, "");
    in_flight_.push_back(Flight{bat, !flies});
    if (const auto* material = dynamic_cast<const MaterialSceneObject*>(bat.get())) {
        // A copy: the actions may change the bat's state.
        const ActionList actions = material->current_state_actions();
        if (!actions.empty()) dispatch_custom_actions(actions, scene);
    }
    bat->hide();
    play_sound("take_item_by_name");
    bats_.erase(bat->name());
    return true;
}

void ShootBatsMiniGameSceneObject::on_flight_done(const RenderableSceneObject* bat) {
    const auto found = std::find_if(in_flight_.begin(), in_flight_.end(), [&](const Flight& f) { return f.bat.get() == bat; });
    if (found == in_flight_.end()) return;
    const std::shared_ptr<RenderableSceneObject> landed = found->bat;
    in_flight_.erase(found);
    take(*landed);
}

void ShootBatsMiniGameSceneObject::take(const RenderableSceneObject& bat) {
    auto block = std::make_shared<NamedProperties>("take_object");
    block->parameters["name"] = bat.name();
    block->parameters["instantly"] = "true";
    if (BrevinorScene* scene = owner()) dispatch_custom_actions(ActionList{block}, *scene);
}

void ShootBatsMiniGameSceneObject::update(float dt) {
    if (renderables_) renderables_->remove_finished();
    if (!bats_.empty() || !in_flight_.empty()) {
        std::vector<std::shared_ptr<RenderableSceneObject>> marked;
        for (const Flight& flight : in_flight_)
            if (flight.take_at_once) marked.push_back(flight.bat);
        std::erase_if(in_flight_, [](const Flight& flight) { return flight.take_at_once; });
        for (const auto& bat : marked) take(*bat);
        return;
    }
    if (logic::BaseScene* scene = this->scene()) auto self = scene->remove_object(this);
}

float ShootBatsMiniGameSceneObject::hint(const std::shared_ptr<RenderableSceneObject>& target) {
    BrevinorScene* scene = owner();
    const auto hints = find_hint_object(scene ? scene->game() : nullptr);
    if (!hints || !target) return 0.0f;
    if (renderables_) renderables_->add(std::make_shared<BatsHintRenderable>(target), 1, 0, "");
    return hints->direct_hint_price();
}

BatsHintRenderable::BatsHintRenderable(const std::weak_ptr<RenderableSceneObject>& target)
    : RenderableSceneObjectHintRenderable(target.lock()), target_(target) {
    const auto object = target.lock();
    target_renderable_ = object ? object->renderable() : nullptr;
    if (!target_renderable_) finish();
}

BatsHintRenderable::~BatsHintRenderable() = default;

void BatsHintRenderable::update(float dt) {
    RenderableSceneObjectHintRenderable::update(dt);
    const auto object = target_.lock();
    if (!object || is_disappearing() || !target_renderable_) return;
    const math::Dimensions2<int> size = target_renderable_->dimensions();
    const math::Point2<float> at = object->float_position();
    set_position(round_point({at.x + float(size.width) * 0.5f, at.y + float(size.height) * 0.5f}));
}

}  // namespace kolta::fw_game::lw_engine
