#include "fw_game/lw_engine/hint_game_object.h"

#include <algorithm>

#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/brevinor_game.h"
#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/common.h"
#include "fw_game/lw_engine/custom_actions.h"
#include "fw_game/lw_engine/engine_actions.h"
#include "fw_game/lw_engine/hint_renderables.h"
#include "fw_game/lw_engine/scene_access.h"
#include "fw_game/lw_engine/scene_objects.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

HintGameObject::HintGameObject() = default;
HintGameObject::~HintGameObject() { fast_remove_hints(); }

void HintGameObject::save(io::OStream& s) const { s << uint32_t(0) << energy_; }

void HintGameObject::load(io::IStream& s) {
    uint32_t version = 0;
    float energy = 1.0f;
    s >> version >> energy;
    if (s.ok()) set_energy(energy);
}

void HintGameObject::activate() {
    if (!game() || !game()->session()) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(game()->action_dispatcher());
    subscriptions_->subscribe(custom_action_action(), [this](const logic::BaseAction& action) { on_custom_action(action); });
}

void HintGameObject::deactivate() { subscriptions_.reset(); }

void HintGameObject::set_energy(float energy) { energy_ = std::clamp(energy, 0.0f, 1.0f); }

void HintGameObject::set_hinter_type(const std::string& type) { do_hint_.set_hinter(make_hinter(type)); }

void HintGameObject::on_custom_action(const logic::BaseAction& action) {
    const auto& block = static_cast<const CustomAction&>(action).block;
    if (block.name != "hint_object") return;
    std::string name, infinite;
    block.get_string("name", name);
    block.get_string("infinite", infinite);
    const std::shared_ptr<BrevinorScene> scene = current_scene_of(game());
    if (!scene) return;
    auto object = find_renderable_scene_object(*scene, name);
    if (!object) return;
    auto renderable = create_scene_object_hint_renderable(object);
    if (!renderable) return;
    renderable->set_infinite(infinite == "true");
    add_hint_renderable(renderable, 1, false, true);
}

std::shared_ptr<HintRenderable> HintGameObject::create_scene_object_hint_renderable(
    const std::shared_ptr<RenderableSceneObject>& object) {
    return std::make_shared<RenderableSceneObjectHintRenderable>(object);
}

std::shared_ptr<HintRenderable> HintGameObject::create_inventory_item_hint_renderable(
    const std::shared_ptr<InventoryItemSceneObject>& item) {
    return std::make_shared<InventoryItemSceneObjectHintRenderable>(item, game());
}

void HintGameObject::request_hint() {
    auto* engine_game = dynamic_cast<BrevinorGame*>(game());
    if (engine_game) engine_game->set_global_mark("in_hint", true);
    do_hint_.do_hint();
    if (engine_game) engine_game->set_global_mark("in_hint", false);
}

void HintGameObject::add_hint_renderable(std::shared_ptr<BaseHintRenderable> renderable, int layer, bool keep_inventory,
                                         bool play_sound) {
    if (!renderable) return;
    hints_.push_back(renderable);
    keep_inventory_.push_back(keep_inventory);
    play_sound_ = play_sound_ || play_sound;
    if (game() && game()->session())
        game()->action_dispatcher().dispatch(logic::AddRenderableAction(std::move(renderable), layer, 0));
}

void HintGameObject::fast_remove_hints() {
    for (const auto& hint : hints_)
        if (!hint->is_finished()) hint->finish();
    hints_.clear();
    keep_inventory_.clear();
}

bool HintGameObject::keeps_inventory_shown() const {
    for (size_t i = 0; i < hints_.size(); ++i)
        if (keep_inventory_[i] && !hints_[i]->is_finished()) return true;
    return false;
}

void HintGameObject::update(float) {
    do_hint_.update();
    for (size_t i = hints_.size(); i-- > 0;) {
        if (!hints_[i]->is_finished()) continue;
        hints_.erase(hints_.begin() + std::ptrdiff_t(i));
        keep_inventory_.erase(keep_inventory_.begin() + std::ptrdiff_t(i));
    }
    if (play_sound_) {
        play_sound_ = false;
        lw_engine::play_sound("hint");
    }
}

std::shared_ptr<HintGameObject> find_hint_object(const logic::BaseGame* game) {
    if (!game) return nullptr;
    for (const auto& object : game->objects())
        if (auto hints = std::dynamic_pointer_cast<HintGameObject>(object)) return hints;
    return nullptr;
}

}  // namespace kolta::fw_game::lw_engine
