#pragma once
// A storage box of the bouquets screen: one per bought level of the product storage,
// drawn as that storage part ("data/bouquets_shop/<location>/storadge_<n>") with the
// items scattered over it. The box's mask ("..._mask", or the picture itself) decides
// which points lie on it; a new item gets a free point away from the others. Boxes are
// not saved. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "verdane/farm/farm_types.h"
#include "verdane/scripting/script_faces.h"

namespace Fw {
class Graphics;
class Image;
}

namespace kolta::verdane {

class BouquetItem;
class Game;

// Scripts reach a box as "BouquetItems" with "remove_item".
class BouquetItems : public BouquetItemsScript {
public:
    // The box's rectangle is "position" and "dimensions" of
    // "root/bouquets_screen/<location>/box_<n>"; the picture's size replaces the dimensions.
    BouquetItems(Game* game, int capacity, int box_number);

    // Removes a held item first; an item without a place in the box (storage index -1,
    // or a position off the box) gets a free point.
    void add_item(const std::shared_ptr<BouquetItem>& item);
    void add_item_undragged(const std::shared_ptr<BouquetItem>& item);
    // Every occurrence of the item.
    void remove_item(std::shared_ptr<BouquetItem> item) override;
    // On the rectangle and on a pixel of the mask (else the picture) whose alpha is not 0.
    bool inside(const PointI& p) const;
    // A random point on the box; after a bounded number of misses the rectangle's centre.
    PointI random_point() const;
    // The best of 21 random points by distance to the nearest item; ties keep the earlier.
    PointI free_point() const;
    // Moves the items equal to the selector to the end, in their order.
    void raise_selected(const BouquetItem* selector);
    // The picture (a pale rectangle without one), then each item in list order with its
    // shadow below it: the item's silhouette in its shadow colour, moved by its shadow
    // offset and scaled by its shadow scale. Items equal to the selector are scaled by
    // "zoom_selected" of "root/bouquets_screen"; a dragged item lying here is dragged no
    // more.
    void draw(Fw::Graphics& g, const BouquetItem* selector);
    float zoom_selected() const { return zoom_selected_; }

    int box_number() const { return box_number_; }
    int capacity() const { return capacity_; }
    const std::vector<std::shared_ptr<BouquetItem>>& items() const { return items_; }
    const PointI& position() const { return position_; }
    const SizeI& dimensions() const { return dimensions_; }
    void set_rectangle(const PointI& position, const SizeI& dimensions);
    void set_mask(std::shared_ptr<Fw::Image> mask) { mask_ = std::move(mask); }
    void set_image(std::shared_ptr<Fw::Image> image) { image_ = std::move(image); }

    // Tries of random_point before it settles for the centre.
    static constexpr int kRandomPointTries = 1000;

private:
    Game* game_;
    std::vector<std::shared_ptr<BouquetItem>> items_;
    std::shared_ptr<Fw::Image> image_;
    std::shared_ptr<Fw::Image> mask_;
    int box_number_;
    PointI position_;
    SizeI dimensions_{50, 50};
    int capacity_;
    float zoom_selected_ = 1.0f;
};

}  // namespace kolta::verdane
