#pragma once
// Arrangers lay a list of items out inside a rectangle: a grid of a fixed number of
// columns, or rows that wrap when full. An item jumps to its place or glides there a
// tenth of the way on every update.
#include <functional>
#include <memory>
#include <vector>

#include "framework/images/geometry.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace kolta::fw {
class Control;
}

namespace kolta::fw_game::gui {

struct ArrangerSpacing {
    int horizontal = 0;
    int vertical = 0;
};

class ArrangerItem {
public:
    virtual ~ArrangerItem() = default;
    virtual void set_position(const math::Point2<int>& position) = 0;
    virtual math::Point2<int> position() const = 0;
    virtual math::Dimensions2<int> size() const = 0;
    virtual void update(float dt) {}
};

// Forwards to T's own placing and measuring: the item jumps to its place.
template <class T>
class SameInterfaceArrangerItem : public ArrangerItem {
public:
    explicit SameInterfaceArrangerItem(std::shared_ptr<T> object) : object_(std::move(object)) {}
    void set_position(const math::Point2<int>& position) override { object_->set_position(position); }
    math::Point2<int> position() const override { return object_->get_position(); }
    math::Dimensions2<int> size() const override { return object_->get_dimensions(); }

private:
    std::shared_ptr<T> object_;
};

class SimpleArrangerItem : public ArrangerItem {
public:
    SimpleArrangerItem(std::function<void(const math::Point2<int>&)> move,
                       std::function<math::Point2<int>()> get_position,
                       std::function<math::Dimensions2<int>()> get_size);
    // The first place is taken at once; later ones are glided to.
    void set_position(const math::Point2<int>& position) override;
    math::Point2<int> position() const override;
    math::Dimensions2<int> size() const override;
    void update(float dt) override;

private:
    std::function<void(const math::Point2<int>&)> move_;
    std::function<math::Point2<int>()> get_position_;
    std::function<math::Dimensions2<int>()> get_size_;
    math::Point2<int> target_;
    bool first_placement_ = true;
};

class Arranger {
public:
    virtual ~Arranger() = default;
    virtual void arrange() = 0;

    void add(std::shared_ptr<ArrangerItem> item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }
    // Throws std::out_of_range past the end.
    const std::shared_ptr<ArrangerItem>& item(std::size_t index) const { return items_.at(index); }
    void update(float dt);

protected:
    std::vector<std::shared_ptr<ArrangerItem>> items_;
};

class ColumnArranger : public Arranger {
public:
    // vertical_alignment: 0 top, 1 centre, 2 bottom.
    void set(const Fw::Rect& area, const ArrangerSpacing& spacing, unsigned columns, bool centre_last_row,
             int vertical_alignment);
    void arrange() override;
    // What the items covered after the last arrange.
    const Fw::Rect& bounds() const { return bounds_; }

private:
    Fw::Rect area_;
    ArrangerSpacing spacing_;
    unsigned columns_ = 1;
    bool centre_last_row_ = true;
    int vertical_alignment_ = 1;
    Fw::Rect bounds_;
};

class RectangleArranger : public Arranger {
public:
    // horizontal_alignment: 0 left, 1 right, 2 centre.
    void set(const Fw::Rect& area, const ArrangerSpacing& spacing, bool wrap, int horizontal_alignment);
    void arrange() override;

private:
    Fw::Rect area_;
    ArrangerSpacing spacing_;
    bool wrap_ = false;
    int horizontal_alignment_ = 2;
};

// Controls as arranger items.
using ControlArrangerItem = SameInterfaceArrangerItem<kolta::fw::Control>;

}  // namespace kolta::fw_game::gui
