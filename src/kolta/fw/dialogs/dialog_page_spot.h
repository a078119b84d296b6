#pragma once
// The base of every spot kind of a dialog page (namespace kolta::fw_game::gui, see
// dialog_interfaces.h): a position, an opacity faded over time by the page's "show" and
// "hide" actions, the input and hit hooks the page offers the cursor through, and the
// page after which the spot is dropped. Held by shared pointers (the page's spot map and
// its render layers); main thread only.
#include <cstdint>
#include <memory>

#include "fw_game/base_renderable.h"
#include "kolta/math/point2.h"

namespace kolta::fw_game {
class NamedProperties;
}

namespace kolta::fw_game::gui {

struct AlphaFade {
    float duration = 0;
    float remaining = 0;
    float from = 0;
    float to = 0;
};

class DialogPageSpot : public BaseRenderable {
public:
    using Point = math::Point2<int>;

    DialogPageSpot() = default;

    // Advances the fade; kinds that override it call this first.
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) final { on_draw(&graphics); }

    virtual void on_draw(Fw::Graphics* g) = 0;
    // Points are relative to the dialog control.
    virtual bool on_position(const Point& point) { return false; }
    virtual bool on_select_press(const Point& point) { return false; }
    virtual bool on_context_press(const Point& point) { return false; }
    // The page drops the spot for good.
    virtual void on_die() {}
    // The page after which the spot is dropped; 0 keeps it to the end of the dialog.
    virtual uint32_t get_die_on_page() = 0;
    virtual bool inside(const Point& point) = 0;
    // Page actions other than "show" and "hide".
    virtual void on_page_action(const NamedProperties& action) {}

    // A running fade is not touched.
    void set_alpha(float alpha) { alpha_ = alpha; }
    float get_alpha() const { return alpha_; }
    void set_position(const Point& position) { position_ = position; }
    const Point& get_position() const { return position_; }
    void set_deep_level(int level) { BaseRenderable::set_deep_level(level); }
    // A time of 0 or less sets the alpha at once and leaves a running fade in place.
    void fade_alpha(float from, float to, float time);
    bool is_fading() const { return fade_ != nullptr; }
    // "show" and "hide" fade from the current alpha; other kinds go to on_page_action.
    void read_show_hide(const NamedProperties& action);

private:
    Point position_;
    float alpha_ = 1.0f;
    std::unique_ptr<AlphaFade> fade_;
};

}  // namespace kolta::fw_game::gui
