#pragma once
// The player's hint: a charge that fills over time (scaled by the difficulty), the prices a
// hint takes from it, refusals while it is not full or the target lies outside the open
// container, the default or script-driven hinter, and the markers on screen: a container's
// marker moves onto the object once it shows and charges the rest, markers of one request
// go together, markers on inventory slots hold the panel open. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/game_objects/hinter.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"

namespace kolta::fw {
class Control;
class FwPropertyHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::logic {
class ActionSubscriptions;
class BaseGame;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class BaseHintRenderable;
class BrevinorScene;
class ContainerSceneObject;
class HintRenderable;
class InventoryItemSceneObject;
class RenderableSceneObject;
class RenderablesHolder;

class HintGameObject : public logic::BaseGameObject, public ScriptHintFace {
public:
    static constexpr uint32_t version = 1;
    // The price a custom want-hint function takes for the target.
    using WantHintFunction = std::function<float(const std::shared_ptr<RenderableSceneObject>&)>;

    HintGameObject();
    ~HintGameObject() override;

    // u32 1, the energy, the hidden-mode byte.
    void save(io::OStream& s) const override;
    // Version 0 has no hidden-mode byte.
    void load(io::IStream& s) override;

    // Subscribes "lb_down", "want_hint", "hint_button_pressed", "make_app_window" and
    // "custom_action", makes the control and the markers' holder.
    void activate() override;
    void deactivate() override;
    // Charging, then the markers' bookkeeping.
    void update(float dt) override;

    // One hinter pass between the global mark "in_hint" set and cleared.
    virtual void on_hint_button_pressed();
    // The energy indicator; game variants make their own panel.
    virtual std::shared_ptr<fw::Control> create_control();
    // The marks of container hints and of "hint_object"; a variant may answer its own kind.
    virtual std::shared_ptr<BaseHintRenderable> create_scene_object_hint_renderable(
        const std::shared_ptr<RenderableSceneObject>& object);
    virtual std::shared_ptr<BaseHintRenderable> create_inventory_item_hint_renderable(
        const std::shared_ptr<InventoryItemSceneObject>& item);

    void request_hint() { on_hint_button_pressed(); }
    // "want_hint" for the target: refused unless the charge is full.
    void want_hint(const std::shared_ptr<RenderableSceneObject>& target);
    // "hint_object": markers on the named objects or inventory slots, uncharged except
    // through a container.
    void hint_objects(const std::string& names, bool infinite);
    LWDoHint& do_hint() { return do_hint_; }

    float energy() const override { return energy_; }
    // Scripts' charge: the energy moves by the amount, kept within 0..1.
    void charge(float amount) override { set_energy(energy_ + amount); }
    float charge_time() const override { return effective_charge_time(); }
    bool hidden_mode() const override { return hidden_mode_; }
    void set_energy(float energy);
    // Clamped to 0..1.
    void add_energy(float amount) { set_energy(energy_ + amount); }
    // The difficulty factor times the charge time.
    float effective_charge_time() const;
    float direct_hint_price() const { return direct_hint_price_; }
    void set_direct_hint_price(float price) { direct_hint_price_ = price; }
    float indirect_hint_price() const { return indirect_hint_price_; }
    void set_charge_time(float seconds) { charge_time_ = seconds; }
    void set_recharge_sound_muted(bool muted) { recharge_sound_muted_ = muted; }
    void set_want_hint_function(WantHintFunction function) { want_hint_function_ = std::move(function); }
    // "lua" selects the script-driven hinter; anything else (also "Lua") the default one.
    void set_hinter_type(const std::string& type);
    const std::shared_ptr<fw::FwPropertyHolder>& property_holder() const { return holder_; }
    const std::shared_ptr<fw::Control>& control() const { return control_; }

    // Shows the marker on the control layer; with keep_inventory the inventory panel stays
    // open until the marker finishes; play_sound plays "hint" on the next update.
    void show_hint_renderable(std::shared_ptr<BaseHintRenderable> renderable, int layer, bool keep_inventory,
                              bool play_sound);
    // Markers fade out, anything else in the holder ends at once.
    void fast_remove_hints();
    std::vector<std::shared_ptr<BaseHintRenderable>> hints() const;
    bool keeps_inventory_shown() const;
    size_t pending_container_hints() const { return pending_container_hints_.size(); }

private:
    void handle_action(const logic::BaseAction& action);
    void handle_custom_action(const NamedProperties& block);
    void set_hint_message(const std::string& path, BrevinorScene& scene, bool through_scene);
    bool blocked_by_fader(BrevinorScene& scene, int32_t deep_level);
    void direct_hint(const std::shared_ptr<RenderableSceneObject>& object);
    void container_hint(const std::shared_ptr<ContainerSceneObject>& container,
                        const std::shared_ptr<RenderableSceneObject>& object,
                        std::vector<std::shared_ptr<BaseHintRenderable>>* batch);
    void scene_actions_hint(const std::shared_ptr<RenderableSceneObject>& object);
    void make_control();
    void recharge(float dt);
    void clear_markers();

    float energy_ = 1.0f;
    WantHintFunction want_hint_function_;
    bool recharge_sound_muted_ = false;
    bool hidden_mode_ = false;
    LWDoHint do_hint_{this};
    std::shared_ptr<fw::Control> control_;
    std::unique_ptr<RenderablesHolder> renderables_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
    std::map<std::shared_ptr<BaseHintRenderable>, std::shared_ptr<RenderableSceneObject>> pending_container_hints_;
    std::vector<std::vector<std::shared_ptr<BaseHintRenderable>>> hint_groups_;
    std::vector<std::shared_ptr<BaseHintRenderable>> inventory_hints_;
    float charge_time_ = 0.0f;
    float direct_hint_price_ = 1.0f;
    float indirect_hint_price_ = 0.33f;
    bool dummy_control_ = false;
    bool hint_sound_pending_ = false;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The first hint object among the game's objects; null without one.
std::shared_ptr<HintGameObject> find_hint_object(const logic::BaseGame* game);

}  // namespace kolta::fw_game::lw_engine
