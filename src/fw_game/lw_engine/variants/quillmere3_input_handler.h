#pragma once
// The input handler of the engine's Quillmere3 variant: with an item in the hand the
// cursor tells what the item is over (the item's own cursor over nothing, its container
// cursor over a container or an exit, its object cursor over anything else), the object
// under the item is marked when the item's settings for it ask for a contour, and a miss
// click makes a sound only in scenes with a find task. Saved as u32 0, then the engine
// handler. Main thread only.
#include <memory>

#include "fw_game/lw_engine/scenes/scene_input_handler.h"

namespace kolta::fw_game::lw_engine {

class Quillmere3InputHandler : public BrevinorSceneInputHandler {
public:
    Quillmere3InputHandler();
    ~Quillmere3InputHandler() override;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // The contour goes at once when the item left the hand or its object is gone or hidden.
    void update(float dt) override;
    void deactivate() override;
    void update_target_hint(bool hide) override;
    void on_miss_click() override;

    // The object the item in the hand is marked over; empty when none.
    std::shared_ptr<MaterialSceneObject> contour_target() const { return contour_target_.lock(); }

private:
    void drop_contour();

    std::weak_ptr<MaterialSceneObject> contour_target_;
};

}  // namespace kolta::fw_game::lw_engine
