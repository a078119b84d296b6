#include "fw_game/lw_engine/actions/necessary_objects_by_contour_control.h"

#include <map>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

const logic::ActionType& want_hint_action() {
    static const logic::ActionType type("want_hint");
    return type;
}

}  // namespace

NecessaryObjectsByContourControl::NecessaryObjectsByContourControl(NecessaryObjectsByContourSceneObject& owner)
    : owner_(owner.link()) {
    if (!has_property_manager(fw::common_property_manager_id)) return;
    holder_ = std::make_unique<fw::PropertyControlHolder>(*this, layout_path, fw::common_property_manager_id);
    holder_->dimensions_value("cell_dim", cell_dim_, properties::make_value_updater(&cell_dim_));
}

NecessaryObjectsByContourControl::~NecessaryObjectsByContourControl() = default;

void NecessaryObjectsByContourControl::update(float) {
    NecessaryObjectsByContourSceneObject* owner = owner_.get();
    if (!owner) return;
    const auto* scene = dynamic_cast<const BrevinorScene*>(owner->scene());
    const std::shared_ptr<SceneResourcesObject> resources = scene ? scene->scene_resources() : nullptr;
    if (!pending_.empty() && resources) make_pictures();
    if (dirty_ && resources && resources->loaded_count() == resources->total_count()) rebuild();
}

void NecessaryObjectsByContourControl::make_pictures() {
    NecessaryObjectsByContourSceneObject* owner = owner_.get();
    const auto* scene = owner ? dynamic_cast<const BrevinorScene*>(owner->scene()) : nullptr;
    const std::shared_ptr<SceneResourcesObject> resources = scene ? scene->scene_resources() : nullptr;
    if (!resources) return;
    for (auto entry = pending_.begin(); entry != pending_.end();) {
        const auto item = (*entry)->item.lock();
        if (!item) {
            entry = pending_.erase(entry);
            continue;
        }
        if (!item->contour_image_id().empty()) {
            if (auto ready = resources->image(item->contour_image_id())) {
                (*entry)->image = std::move(ready);
                entry = pending_.erase(entry);
                continue;
            }
        }
        std::shared_ptr<Fw::MemoryImage> picture;
        if (const auto& renderable = item->renderable()) picture = renderable_to_image(*renderable);
        if (!picture) {
            // The picture may come with a later update.
            ++entry;
            continue;
        }
        (*entry)->image = item->use_orig_image() ? std::shared_ptr<Fw::Image>(picture)
                                                 : make_silhouette_image(*picture, cell_dim_.width, cell_dim_.height);
        entry = pending_.erase(entry);
    }
}

void NecessaryObjectsByContourControl::rebuild() {
    NecessaryObjectsByContourSceneObject* owner = owner_.get();
    if (!owner) return;
    dirty_ = false;
    std::map<const ItemByContourSceneObject*, std::shared_ptr<ContourData>> kept;
    for (const auto& entry : contours_)
        if (const auto item = entry->item.lock()) kept.emplace(item.get(), entry);
    contours_.clear();
    for (size_t i = 0; i < owner->visible_count(); ++i) {
        const auto& item = owner->visible_item(i);
        if (const auto found = kept.find(item.get()); found != kept.end()) {
            contours_.push_back(found->second);
            kept.erase(found);
            continue;
        }
        auto entry = std::make_shared<ContourData>();
        entry->item = item;
        contours_.push_back(entry);
        pending_.push_back(entry);
    }
    // Entries no longer shown are not made any more.
    pending_.remove_if([&](const std::shared_ptr<ContourData>& entry) {
        for (const auto& [item, dropped] : kept)
            if (dropped == entry) return true;
        return false;
    });
}

NecessaryObjectsByContourControl::CellRectData& NecessaryObjectsByContourControl::cell(size_t index) {
    if (cells_.size() <= index) cells_.resize(index + 1);
    auto& made = cells_[index];
    if (!made) {
        made = std::make_unique<CellRectData>();
        if (holder_) {
            made->holder = std::make_shared<fw::PropertySpotHolder>(
                made->spot, this, holder_->path() + "/cells/cell_" + std::to_string(index + 1), true,
                holder_->manager_id());
        }
        made->spot.set_dimensions(cell_dim_.width, cell_dim_.height);
    }
    return *made;
}

void NecessaryObjectsByContourControl::fit_in_cell(const math::Dimensions2<int>& cell, int& width, int& height,
                                                   math::Point2<int>& offset) {
    offset = {0, 0};
    if (width == cell.width && height == cell.height) return;
    fw::fit_size_centered(cell.width, cell.height, width, height, offset);
}

void NecessaryObjectsByContourControl::on_draw(Fw::Graphics* g) {
    NecessaryObjectsByContourSceneObject* owner = owner_.get();
    if (!g || !owner) return;
    if (!background_loaded_) {
        background_loaded_ = true;
        if (GameResources* resources = game_resources_of_game(owner->scene() ? owner->scene()->game() : nullptr))
            background_ = resources->get_image("interface/contours_back");
    }
    if (background_) g->DrawImage(background_, 0, 0);
    for (size_t i = 0; i < contours_.size(); ++i) {
        const auto& image = contours_[i]->image;
        if (!image) continue;
        CellRectData& place = cell(i);
        place.spot.set_dimensions(cell_dim_.width, cell_dim_.height);
        const int x = place.spot.get_rect().left;
        const int y = place.spot.get_rect().top;
        int width = image->GetWidth();
        int height = image->GetHeight();
        math::Point2<int> offset{0, 0};
        fit_in_cell(cell_dim_, width, height, offset);
        if (width == image->GetWidth() && height == image->GetHeight())
            g->DrawImage(image, x + offset.x, y + offset.y);
        else
            g->DrawImageStretched(image.get(), x + offset.x, y + offset.y, width, height);
    }
}

fw::VotingResult NecessaryObjectsByContourControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::CursorEvent*>(&event) != nullptr;
}

fw::HandlingResult NecessaryObjectsByContourControl::process_event(const fw::events::Event& event) {
    NecessaryObjectsByContourSceneObject* owner = owner_.get();
    if (!owner || event.processed_by()) return false;
    const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event);
    if (!press) return false;
    const auto point = press->get_position();
    const auto origin = get_absolute_position();
    const auto size = get_dimensions();
    if (point.x < origin.x || point.y < origin.y || point.x >= origin.x + size.width ||
        point.y >= origin.y + size.height)
        return false;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (!cells_[i]) continue;
        const fw::SpotRect& rect = cells_[i]->spot.get_rect();
        const int left = origin.x + rect.left;
        const int top = origin.y + rect.top;
        if (point.x < left || point.y < top || point.x >= left + cell_dim_.width || point.y >= top + cell_dim_.height)
            continue;
        const auto item = i < contours_.size() ? contours_[i]->item.lock() : nullptr;
        if (item && owner->scene() && owner->scene()->game() && owner->scene()->game()->session())
            owner->scene()->action_dispatcher().dispatch(ObjectAction(want_hint_action(), item));
        return true;
    }
    return false;
}

}  // namespace kolta::fw_game::lw_engine
