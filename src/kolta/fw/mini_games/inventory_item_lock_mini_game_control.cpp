#include "kolta/fw/mini_games/inventory_item_lock_mini_game_control.h"

#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"

namespace kolta::fw::mini_games {

void InventoryItemLockMiniGameControl::SaveableData::save(io::OStream& s) const {
    s << uint32_t(0) << placed << needed;
}

void InventoryItemLockMiniGameControl::SaveableData::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    if (s.ok() && version != 0) s.set_state(io::Stream::failbit);
    if (s.ok()) s >> placed;
    if (s.ok()) s >> needed;
    if (!s.ok()) {
        placed.clear();
        needed.clear();
    }
}

InventoryItemLockMiniGameControl::InventoryItemLockMiniGameControl() = default;

InventoryItemLockMiniGameControl::~InventoryItemLockMiniGameControl() = default;

void InventoryItemLockMiniGameControl::build() {
    set_dimensions(application_size());
    if (!data_) data_ = std::make_shared<SaveableData>();
    std::shared_ptr<BaseMiniGameResources> resources = callback() ? callback()->resources() : nullptr;
    std::shared_ptr<a3d::Animation> animation = resources ? resources->animation("open_lock") : nullptr;
    render_.reset();
    if (animation) {
        render_ = std::make_shared<a3d::AnimationRender>();
        render_->set_animation(animation);
        if (data_->needed.empty())
            for (const auto& [name, node] : animation->nodes) data_->needed.insert(name);
    }
    items_.clear();
    for (const std::string& name : data_->needed) {
        auto item = std::make_shared<ItemData>();
        if (resources) item->image = resources->image(name);
        items_[name] = item;
    }
}

math::Point2<int> InventoryItemLockMiniGameControl::place_position(const std::string& name) const {
    const math::Vector2<float> at = render_->animation()->get_object_position(name, render_->get_time());
    return {int(std::lround(at.x)), int(std::lround(at.y))};
}

bool InventoryItemLockMiniGameControl::place(const std::string& item_name, const math::Point2<int>& point) {
    if (!render_ || !data_) return false;
    const auto item = items_.find(item_name);
    if (item == items_.end() || !item->second->image) return false;
    if (data_->placed.count(item_name) || !render_->animation()->has_node(item_name)) return false;
    const math::Point2<int> at = place_position(item_name);
    const int w = item->second->image->GetWidth(), h = item->second->image->GetHeight();
    // The hit area is measured from the picture's centre, as the drawing places it.
    const int dx = at.x + w / 2 - point.x, dy = at.y + h / 2 - point.y;
    if (dx < 0 || dx >= w || dy < 0 || dy >= h) return false;
    data_->placed.insert(item_name);
    bool complete = true;
    for (const std::string& name : data_->needed) complete = complete && data_->placed.count(name) != 0;
    if (complete && callback()) callback()->set_complete(true);
    return true;
}

void InventoryItemLockMiniGameControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("InventoryItemLockMiniGameControl::draw");
    if (!render_) return;
    render_->render(*g);
    if (!data_) return;
    for (const std::string& name : data_->placed) {
        const auto item = items_.find(name);
        if (item == items_.end() || !item->second->image) continue;
        const math::Point2<int> at = place_position(name);
        const auto& image = item->second->image;
        g->DrawImage(image, at.x - image->GetWidth() / 2, at.y - image->GetHeight() / 2);
    }
}

}  // namespace kolta::fw::mini_games
