#pragma once
// The game of the engine's Quillmere3 variant: the engine's game with three selectable
// scene-change transitions ("default" black fades, "fade" through a picture of the old
// screen, "zoom" into the pointer's place), a configured fade-out time of the old scene's
// ambient sounds, the interface kept visible while the next scene loads, and a saved
// count of requests to hide the interface. Saved as u32 1, the engine game, the count.
// Main thread only.
#include <cstdint>
#include <memory>

#include "fw_game/lw_engine/game/brevinor_game.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

// "root/common/params" + "/change_scene_zoom_in": the zoom transition's settings.
struct ZoomInSettings {
    uint32_t width = 256;
    float time = 0.75f;
    float fade_time = 0.25f;
};

class Quillmere3Game : public BrevinorGame {
public:
    static constexpr uint32_t version = 1;

    Quillmere3Game();
    ~Quillmere3Game() override;

    void save(io::OStream& s) const override;
    // A version newer than 1 fails the stream; version 0 leaves the count at 0.
    void load(io::IStream& s) override;

    std::shared_ptr<BrevinorGameScenario> create_scenario() override;
    // The dock-like inventory and the hint object with the hint and skip buttons.
    std::shared_ptr<logic::BaseGameObject> create_inventory_object() override;
    std::shared_ptr<logic::BaseGameObject> create_hint_object() override;
    // The engine's interface objects and the scene-exit shine.
    void add_interface_objects() override;
    void remove_interface_objects() override;
    // "default": the old scene fades to black in 0.25 s; any other effect: none.
    std::shared_ptr<BaseChangeSceneRenderable> create_change_scene_renderable(
        const std::shared_ptr<logic::BaseScene>& current, const std::shared_ptr<logic::BaseScene>& next, int& layer,
        int& second) override;
    // By the change's effect: "default", "fade" or "zoom"; none for any other text.
    std::shared_ptr<BaseChangeSceneRenderable> create_show_scene_renderable(
        const std::shared_ptr<logic::BaseScene>& current, const std::shared_ptr<logic::BaseScene>& next) override;
    bool hides_layers_while_loading() const override { return false; }
    float ambients_fade_out_time() const override { return ambients_fade_out_time_value_; }

    ZoomInSettings zoom_in_settings() const;

    // The interface panel's "hide_interface" and "show_interface".
    void hide_interface() { ++hide_interface_count_; }
    void show_interface() { --hide_interface_count_; }
    int32_t hide_interface_count() const { return hide_interface_count_; }

private:
    std::shared_ptr<BaseChangeSceneRenderable> create_zoom_in_renderable();

    int32_t hide_interface_count_ = 0;
    float ambients_fade_out_time_value_ = 1.0f;
    // "root/common/params" of the common database; null without one.
    std::shared_ptr<fw::FwPropertyHolder> params_;
};

}  // namespace kolta::fw_game::lw_engine
