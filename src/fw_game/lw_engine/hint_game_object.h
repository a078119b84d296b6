#pragma once
// The game's hint object as the hint search and the hint data use it: the hint energy
// and the direct hint's price, the shown hint renderables, the request itself and the
// "hint_object" catalogue action that rings an object. Its charge timing, refusals and
// saved state join later under the same name. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/hinter.h"
#include "fw_game/lw_engine/lua_script_faces.h"

namespace kolta::fw_game::logic {
class ActionSubscriptions;
class BaseGame;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class BaseHintRenderable;
class HintRenderable;
class InventoryItemSceneObject;
class RenderableSceneObject;

class HintGameObject : public logic::BaseGameObject, public ScriptHintFace {
public:
    HintGameObject();
    ~HintGameObject() override;

    // u32 0 and the energy.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    // Subscribes "custom_action" ("hint_object").
    void activate() override;
    void deactivate() override;
    // Finishes a request waiting for a container, drops finished hints, plays "hint".
    void update(float dt) override;

    virtual std::shared_ptr<HintRenderable> create_scene_object_hint_renderable(
        const std::shared_ptr<RenderableSceneObject>& object);
    virtual std::shared_ptr<HintRenderable> create_inventory_item_hint_renderable(
        const std::shared_ptr<InventoryItemSceneObject>& item);

    // One hint request, with the global mark "in_hint" set around it.
    void request_hint();
    LWDoHint& do_hint() { return do_hint_; }

    float energy() const override { return energy_; }
    // Scripts' charge: the energy moves by the amount, kept within 0..1.
    void charge(float amount) override { set_energy(energy_ + amount); }
    // Without a charge timing of its own the hint is charged at once.
    float charge_time() const override { return 0.0f; }
    bool hidden_mode() const override { return false; }
    void set_energy(float energy);
    // Clamped to 0..1.
    void decrease_energy(float amount) { set_energy(energy_ - amount); }
    float direct_hint_price() const { return direct_hint_price_; }
    void set_direct_hint_price(float price) { direct_hint_price_ = price; }
    // "lua" or "default".
    void set_hinter_type(const std::string& type);

    // Shows the renderable on the game screen's render control layer; keep_inventory
    // keeps the inventory panel shown while it lives; play_sound plays "hint" once on the
    // next update.
    void add_hint_renderable(std::shared_ptr<BaseHintRenderable> renderable, int layer, bool keep_inventory,
                             bool play_sound);
    // Ends every shown hint at once.
    void fast_remove_hints();
    const std::vector<std::shared_ptr<BaseHintRenderable>>& hints() const { return hints_; }
    bool keeps_inventory_shown() const;

private:
    void on_custom_action(const logic::BaseAction& action);

    float energy_ = 1.0f;
    float direct_hint_price_ = 1.0f;
    bool play_sound_ = false;
    LWDoHint do_hint_{this};
    std::vector<std::shared_ptr<BaseHintRenderable>> hints_;
    std::vector<bool> keep_inventory_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

// The first hint object among the game's objects; null without one.
std::shared_ptr<HintGameObject> find_hint_object(const logic::BaseGame* game);

}  // namespace kolta::fw_game::lw_engine
