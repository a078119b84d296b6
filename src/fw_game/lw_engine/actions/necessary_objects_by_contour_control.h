#pragma once
// The panel of the find-by-contour task: a background with one cell per shown item, each
// holding the item's white silhouette, a ready-made picture the item names, or the item's
// own picture, fitted into the cell. Pictures are made once per shown item, when the
// scene's resources can give them; the cells follow the task's list only once all of the
// scene's resources are loaded. A click on a cell asks the hint to point at that item.
// The panel holds its task through a link the task cuts when it is detached. Main thread
// only.
#include <list>
#include <memory>
#include <vector>

#include "fw_game/lw_engine/game/owner_link.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/dimensions2.h"

namespace Fw {
class Image;
}

namespace kolta::fw {
class PropertyControlHolder;
class PropertySpotHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::lw_engine {

class ItemByContourSceneObject;
class NecessaryObjectsByContourSceneObject;

class NecessaryObjectsByContourControl : public fw::Control {
public:
    static constexpr const char* layout_path = "root/gui/necessary_objects_by_contour";

    struct ContourData {
        std::weak_ptr<ItemByContourSceneObject> item;
        std::shared_ptr<Fw::Image> image;
    };
    struct CellRectData {
        fw::BasicSpot spot;
        std::shared_ptr<fw::PropertySpotHolder> holder;
    };

    explicit NecessaryObjectsByContourControl(NecessaryObjectsByContourSceneObject& owner);
    ~NecessaryObjectsByContourControl() override;

    // Cursor events.
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;

    // Called by the task once per frame: pictures made, then the cells rebuilt when dirty.
    void update(float elapsed_seconds);
    void mark_dirty() { dirty_ = true; }
    bool is_dirty() const { return dirty_; }

    const std::vector<std::shared_ptr<ContourData>>& contours() const { return contours_; }
    size_t pending_count() const { return pending_.size(); }
    const math::Dimensions2<int>& cell_dim() const { return cell_dim_; }
    // Where and how large the image is drawn in a cell: unscaled when it has the cell's
    // size, else fitted and centred.
    static void fit_in_cell(const math::Dimensions2<int>& cell, int& width, int& height, math::Point2<int>& offset);

private:
    void make_pictures();
    void rebuild();
    CellRectData& cell(size_t index);

    OwnerLink<NecessaryObjectsByContourSceneObject> owner_;
    std::shared_ptr<Fw::Image> background_;
    bool background_loaded_ = false;
    std::vector<std::shared_ptr<ContourData>> contours_;
    std::list<std::shared_ptr<ContourData>> pending_;
    bool dirty_ = true;
    math::Dimensions2<int> cell_dim_{50, 50};
    std::unique_ptr<fw::PropertyControlHolder> holder_;
    std::vector<std::unique_ptr<CellRectData>> cells_;
};

}  // namespace kolta::fw_game::lw_engine
