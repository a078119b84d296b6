#pragma once
// One choice cell of the plant upgrade screen: the kind's picture and name, a green frame
// while the cursor is over it and a red one while it is the chosen cell. The cells of one screen
// share one list, so choosing a cell unchooses the others. Layout under the cell's path
// in the language properties: "text_spot" (the name) and "image_spot" (an a3d-image spot
// advanced every update; without an animation the kind's picture "data/vegetations/<kind>"
// stands along the cell's top instead). register_upgrade_vegetation_cells makes the upgrade screen
// build its slots from these cells. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class TextSpotProp;
}

namespace kolta::verdane {

class Animation3dSpotProp;
class Game;
class VDResourceManager;
class Vegetation;

class UpgradeVegetationControl : public fw::Control {
public:
    using Cells = std::vector<UpgradeVegetationControl*>;

    // The cell adds itself to nothing: the screen keeps the list (which must outlive it).
    UpgradeVegetationControl(fw::Control& parent, Game* game, const std::string& path, const std::string& kind,
                             int index, Cells& cells, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~UpgradeVegetationControl() override;

    // Chooses this cell when the point (game coordinates) lies in it.
    void choose_if_inside(const math::Point2<int>& point);
    // Unchooses every cell of the list and chooses this one.
    void choose();
    void unchoose() { chosen_ = false; }
    bool is_chosen() const { return chosen_; }
    bool is_hovered() const { return hovered_; }
    int index() const { return index_; }
    const std::string& kind() const { return kind_; }
    const std::shared_ptr<Vegetation>& plant() const { return plant_; }
    const std::shared_ptr<fw::TextSpotProp>& name_text() const { return name_text_; }

    // Keys only, and none is reported as handled, so presses pass on.
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_mouse_enter() override { hovered_ = true; }
    void on_mouse_leave() override { hovered_ = false; }
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

private:
    std::shared_ptr<fw::TextSpotProp> name_text_;
    std::unique_ptr<Animation3dSpotProp> image_spot_;
    std::string kind_;
    std::string path_;
    int index_;
    bool chosen_ = false;
    bool hovered_ = false;
    Game* game_;
    Cells& cells_;
    std::shared_ptr<Vegetation> plant_;
    std::shared_ptr<Fw::Image> picture_;
};

// The upgrade screen's slots become these cells.
void register_upgrade_vegetation_cells();

}  // namespace kolta::verdane
