#include "verdane/bouquets/bouquet_items.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/game/state/game.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

bool opaque_at(Fw::Image& image, const PointI& p) {
    if (p.x < 0 || p.y < 0 || p.x >= image.GetWidth() || p.y >= image.GetHeight()) return false;
    return image.get_pixel(p.x, p.y).mAlpha != 0;
}

}  // namespace

BouquetItems::BouquetItems(Game* game, int capacity, int box_number)
    : game_(game), box_number_(box_number), capacity_(capacity) {
    const std::string location = game ? game->current_location() : std::string();
    const std::string picture = "data/bouquets_shop/" + location + "/storadge_" + std::to_string(box_number);
    if (const auto resources = VDResourceManager::instance()) {
        image_ = resources->image(picture);
        mask_ = resources->image(picture + "_mask");
    }
    if (!fw::property_manager(fw::common_property_manager_id)) return;
    zoom_selected_ = fw::FwPropertyHolder("root/bouquets_screen", fw::common_property_manager_id)
                         .float_value("zoom_selected", 1.0f);
    fw::FwPropertyHolder holder("root/bouquets_screen/" + location + "/box_" + std::to_string(box_number),
                                fw::common_property_manager_id);
    position_ = holder.point_value("position", {0, 0});
    dimensions_ = holder.dimensions_value("dimensions", {50, 50});
    if (image_) dimensions_ = {image_->GetWidth(), image_->GetHeight()};
}

void BouquetItems::set_rectangle(const PointI& position, const SizeI& dimensions) {
    position_ = position;
    dimensions_ = dimensions;
}

bool BouquetItems::inside(const PointI& p) const {
    if (p.x < position_.x || p.x >= position_.x + dimensions_.width || p.y < position_.y ||
        p.y >= position_.y + dimensions_.height)
        return false;
    const PointI local{p.x - position_.x, p.y - position_.y};
    if (mask_) return opaque_at(*mask_, local);
    if (image_) return opaque_at(*image_, local);
    return true;
}

PointI BouquetItems::random_point() const {
    for (int i = 0; i < kRandomPointTries; ++i) {
        const int r1 = Fw::Rand();
        const int r2 = Fw::Rand();
        const float fy = static_cast<float>(r1 % 32767) / 32767.0f;
        const float fx = static_cast<float>(r2 % 32767) / 32767.0f;
        const PointI p{static_cast<int>(static_cast<float>(dimensions_.width) * fx + static_cast<float>(position_.x) + 0.5f),
                       static_cast<int>(static_cast<float>(dimensions_.height) * fy + static_cast<float>(position_.y) + 0.5f)};
        if (inside(p)) return p;
    }
    return {position_.x + dimensions_.width / 2, position_.y + dimensions_.height / 2};
}

PointI BouquetItems::free_point() const {
    PointI best = random_point();
    int best_distance = 0;
    for (int i = 0; i < 20; ++i) {
        const PointI c = random_point();
        int d = 1000;
        for (const auto& item : items_) {
            const double dx = c.x - item->position().x;
            const double dy = c.y - item->position().y;
            d = std::min(d, static_cast<int>(std::sqrt(dx * dx + dy * dy)));
        }
        if (d > best_distance) {
            best = c;
            best_distance = d;
        }
    }
    return best;
}

void BouquetItems::add_item(const std::shared_ptr<BouquetItem>& item) {
    if (!item) return;
    remove_item(item);
    if (item->storage_index() == -1 || !inside(item->position())) item->set_position(free_point());
    item->set_storage_index(box_number_);
    items_.push_back(item);
}

void BouquetItems::add_item_undragged(const std::shared_ptr<BouquetItem>& item) {
    if (!item) return;
    item->set_dragged(false);
    add_item(item);
}

void BouquetItems::remove_item(std::shared_ptr<BouquetItem> item) { std::erase(items_, item); }

void BouquetItems::raise_selected(const BouquetItem* selector) {
    if (!selector) return;
    std::stable_partition(items_.begin(), items_.end(),
                          [selector](const std::shared_ptr<BouquetItem>& item) { return !selector->equal(*item); });
}

void BouquetItems::draw(Fw::Graphics& g, const BouquetItem* selector) {
    ProfileBlock scope("BouquetItems::draw");
    if (image_) {
        g.DrawImage(image_.get(), position_.x, position_.y);
    } else {
        const Fw::Color kept = g.GetColor();
        g.SetColor(Fw::Color(255, 255, 255, 100));
        g.FillRect(position_.x, position_.y, dimensions_.width, dimensions_.height);
        g.SetColor(kept);
    }
    for (const auto& item : items_) {
        const auto animation = item->animation();
        if (!animation) continue;
        fw::a3d::AnimationRender render;
        render.set_animation(animation);
        float scale = item->scale();
        if (selector && selector->equal(*item)) scale *= zoom_selected_;
        const PointI at = item->position();
        if (item->is_dragged()) item->set_dragged(false);
        // The shadow: the item's silhouette in the shadow colour.
        const int kept_op = g.GetColorOp();
        const Fw::Color kept_colour = render.get_color();
        g.SetColorOp(3);
        render.set_color(item->shadow_color());
        render.set_position(static_cast<float>(at.x + item->shadow_offset().x),
                            static_cast<float>(at.y + item->shadow_offset().y));
        render.set_scale(scale * item->shadow_scale());
        render.render(g);
        render.set_position(static_cast<float>(at.x), static_cast<float>(at.y));
        render.set_scale(scale);
        render.set_color(kept_colour);
        g.SetColorOp(kept_op);
        render.render(g);
    }
}

}  // namespace kolta::verdane
