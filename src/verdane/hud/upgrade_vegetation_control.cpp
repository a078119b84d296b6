#include "verdane/hud/upgrade_vegetation_control.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/profiler.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/game/state/game.h"
#include "verdane/screens/between_days/upgrade_vegetation_screen.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/animation3d_spot.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/small_widgets.h"

namespace kolta::verdane {

UpgradeVegetationControl::UpgradeVegetationControl(fw::Control& parent, Game* game, const std::string& path,
                                                   const std::string& kind, int index, Cells& cells,
                                                   std::shared_ptr<VDResourceManager> resources)
    : fw::Control(parent, path, fw::lang_property_manager_id), kind_(kind), path_(path), index_(index), game_(game),
      cells_(cells) {
    name_text_ = construct_text_spot_prop_farm(this, path + "/text_spot", fw::lang_property_manager_id,
                                               fw::lang_property_manager_id, resources);
    if (name_text_) name_text_->set_text_path("root/item_names/@" + kind);
    image_spot_ = std::make_unique<Animation3dSpotProp>(*this, path + "/image_spot", resources);
    if (!resources) resources = VDResourceManager::instance();
    if (resources) picture_ = resources->image("data/vegetations/" + kind);
    plant_ = std::make_shared<Vegetation>();
    plant_->init_kind(kind, game ? game->current_location() : std::string());
    plant_->create_functions();
}

UpgradeVegetationControl::~UpgradeVegetationControl() {
    cells_.erase(std::remove(cells_.begin(), cells_.end(), this), cells_.end());
}

void UpgradeVegetationControl::choose_if_inside(const math::Point2<int>& point) {
    if (inside(point)) choose();
}

void UpgradeVegetationControl::choose() {
    for (UpgradeVegetationControl* cell : cells_) cell->unchoose();
    chosen_ = true;
}

fw::VotingResult UpgradeVegetationControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::KeyEvent*>(&event) != nullptr;
}

fw::HandlingResult UpgradeVegetationControl::process_event(const fw::events::Event&) { return false; }

void UpgradeVegetationControl::on_update(float seconds) {
    ProfileBlock scope("UpgradeVegetationControl::on_update");
    if (image_spot_ && image_spot_->spot()) image_spot_->spot()->update(seconds);
}

void UpgradeVegetationControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("UpgradeVegetationControl::on_draw");
    const auto& spot = image_spot_ ? image_spot_->spot() : nullptr;
    if (spot && spot->has_animation()) {
        spot->draw(g);
    } else if (picture_) {
        // Without an animation of its own the cell shows the kind's picture, as the
        // seedling shop does, centred along the cell's top.
        g->DrawImage(picture_.get(), (get_dimensions().width - picture_->GetWidth()) / 2, 0);
    }
    if (name_text_ && name_text_->spot()) name_text_->spot()->draw(g);
    if (chosen_ || hovered_) {
        g->SetColor(chosen_ ? Fw::Color(255, 0, 0, 255) : Fw::Color(0, 255, 0, 255));
        const auto size = get_dimensions();
        const int w = size.width, h = size.height;
        // Three one-pixel outlines; the outer one runs along x = w and y = h.
        for (int i = 0; i < 3; ++i) {
            g->DrawLine(i, i, w - i, i);
            g->DrawLine(w - i, i, w - i, h - i);
            g->DrawLine(w - i, h - i, i, h - i);
            g->DrawLine(i, h - i, i, i);
        }
    }
    g->SetColor(Fw::Color(0, 0, 0, 255));
}

namespace {

// The screen's view of a cell; the cells of one screen share the list that the first
// slot (index 0) starts.
class CellSlot : public UpgradeSlot {
public:
    CellSlot(fw::Control& parent, Game* game, const std::string& path, const std::string& kind, int index,
             std::shared_ptr<UpgradeVegetationControl::Cells> cells)
        : cells_(std::move(cells)),
          cell_(std::make_unique<UpgradeVegetationControl>(parent, game, path, kind, index, *cells_)) {
        cells_->push_back(cell_.get());
    }
    fw::Control& control() override { return *cell_; }
    int index() const override { return cell_->index(); }
    bool is_selected() const override { return cell_->is_chosen(); }
    void set_selected(bool selected) override {
        if (selected) cell_->choose();
        else cell_->unchoose();
    }
    bool contains(const math::Point2<int>& point) const override { return cell_->inside(point); }

private:
    std::shared_ptr<UpgradeVegetationControl::Cells> cells_;
    std::unique_ptr<UpgradeVegetationControl> cell_;
};

}  // namespace

void register_upgrade_vegetation_cells() {
    set_upgrade_slot_factory([cells = std::shared_ptr<UpgradeVegetationControl::Cells>()](
                                 fw::Control& parent, Game* game, const std::string& path, const std::string& kind,
                                 int index) mutable -> std::unique_ptr<UpgradeSlot> {
        if (index == 0 || !cells) cells = std::make_shared<UpgradeVegetationControl::Cells>();
        return std::make_unique<CellSlot>(parent, game, path, kind, index, cells);
    });
}

}  // namespace kolta::verdane
