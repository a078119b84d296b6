#pragma once
// Shoot the bats: a game played on the scene itself. The bats are items of the scene's
// find-by-name task; while the game runs it stands in for the scene's own input handler,
// so that a left press can only shoot the topmost bat under the cursor. A shot bat flies to
// its place in the task's list and is taken there; with no bat left to shoot or flying,
// the game leaves the scene and the scene's handler comes back. It is no mini-game host:
// the scene never makes it its current game. Main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class RenderableSceneObject;
class RenderablesHolder;
class SceneObjectRenderableInterface;

class ShootBatsMiniGameSceneObject : public logic::BaseInputHandler {
public:
    struct Flight {
        std::shared_ptr<RenderableSceneObject> bat;
        // Taken at the next update instead of when its picture lands (after a load).
        bool take_at_once = false;
    };

    ShootBatsMiniGameSceneObject();
    explicit ShootBatsMiniGameSceneObject(std::string name);
    ~ShootBatsMiniGameSceneObject() override;

    // u32 0, the name, the scene's own input handler (a reference), the bats left (a set of
    // names), then the bats in flight: u32 count, each a reference and its one-byte flag.
    void save(io::OStream& s) const override;
    // Every bat that was in flight is taken at the next update, without its flight.
    void load(io::IStream& s) override;
    void update(float dt) override;
    // Takes the scene's input over and shows the bats still to shoot.
    void on_attached() override;
    void on_detached() override;
    // Into the game: the input, the holder of the flying pictures and the hint function.
    void activate() override;
    void deactivate() override;

    void on_cursor_move(bool) override {}
    void on_select_press(bool) override { on_button_down(false); }
    void on_select_release(bool) override {}
    // context: a right (context) press, which never shoots.
    void on_button_down(bool context);

    // The hint on a bat; the price it costs, 0 without the game's hint object.
    float hint(const std::shared_ptr<RenderableSceneObject>& target);

    const std::string& name() const { return name_; }
    const std::set<std::string>& bats() const { return bats_; }
    const std::vector<Flight>& in_flight() const { return in_flight_; }
    const std::shared_ptr<logic::BaseInputHandler>& saved_input_handler() const { return saved_input_handler_; }

private:
    BrevinorScene* owner() const;
    bool shoot(BrevinorScene& scene, const std::shared_ptr<RenderableSceneObject>& bat);
    void on_flight_done(const RenderableSceneObject* bat);
    void take(const RenderableSceneObject& bat);

    std::string name_;
    std::vector<Flight> in_flight_;
    std::shared_ptr<logic::BaseInputHandler> saved_input_handler_;
    std::set<std::string> bats_;
    // The bats are read from the configuration once: a second attach must not bring back
    // bats already taken, or the game could never end.
    bool bats_read_ = false;
    std::shared_ptr<fw::FwPropertyHolder> config_;
    std::unique_ptr<RenderablesHolder> renderables_;
    // The flights' callbacks hold it weakly: a flight that lands after the game left the
    // game (or was dropped with it) takes nothing.
    std::shared_ptr<bool> alive_;
};

// The hint ring on a bat: it follows the bat's picture while the bat moves.
class BatsHintRenderable : public RenderableSceneObjectHintRenderable {
public:
    explicit BatsHintRenderable(const std::weak_ptr<RenderableSceneObject>& target);
    ~BatsHintRenderable() override;
    void update(float dt) override;

private:
    std::weak_ptr<RenderableSceneObject> target_;
    std::shared_ptr<SceneObjectRenderableInterface> target_renderable_;
};

}  // namespace kolta::fw_game::lw_engine
