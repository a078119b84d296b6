#pragma once
// A light drawable owned, drawn, updated and moved by another object (a control, a page,
// a button): a rectangle, a visible flag and a drawing routine. Spots take no input and
// have no children. Main thread only.
#include <cstdint>
#include <utility>

namespace Fw {
class Graphics;
}

namespace kolta::fw {

struct SpotRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool visible = true;

    std::pair<int, int> get_dimensions() const { return {right - left, bottom - top}; }
};

class BasicSpot {
public:
    BasicSpot() = default;
    BasicSpot(const BasicSpot&) = delete;
    BasicSpot& operator=(const BasicSpot&) = delete;
    virtual ~BasicSpot() = default;

    // Owners call these, never the hooks directly.
    void draw(Fw::Graphics* g);
    bool update(float seconds) { return on_update(seconds); }

    void set_visible(bool visible) { rect_.visible = visible; }
    void hide() { set_visible(false); }
    bool is_visible() const { return rect_.visible; }

    SpotRect& get_rect() { return rect_; }
    const SpotRect& get_rect() const { return rect_; }
    // Calls on_position_changed also when nothing moved.
    void set_position(int x, int y);
    void set_dimensions(int width, int height);
    std::pair<int, int> get_dimensions() const { return rect_.get_dimensions(); }
    void set_rect(int left, int top, int right, int bottom);

protected:
    virtual void on_draw(Fw::Graphics* g) {}
    // Answers whether the spot changed.
    virtual bool on_update(float seconds) { return false; }
    virtual void on_position_changed() {}
    virtual void on_dimensions_changed() {}

private:
    SpotRect rect_;
};

}  // namespace kolta::fw
