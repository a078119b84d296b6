#pragma once
// One tutorial step over the current screen (screen name "tutorial_screen", no layout of
// its own): a speech balloon with the step's text, over a dark veil that covers the
// whole window but for a hole that leaves the thing explained in full light. The screens
// below show through the veil. The step's settings live under "root/tutorial/<name>"
// ("baloon_base", "baloon_pos", "unfade_img_path", "unfade_img_pos", "fader_alpha"), the
// balloon's under "root/tutorial" ("baloon_x_offset", "text_dim", "text_font",
// "text_color"), all in the language properties, and the text at "root/tutorial/@<name>";
// a live change of a setting rebuilds the balloon or the veil. The balloon sits above
// and to the left of its anchor, mirrored to the right or below when it would leave the
// window on the left or at the top, clamped at the right and bottom edges. Its close
// button pops the screen; the steps "flower" and "water" have none and stay until their
// owner removes them. The keys do nothing. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "framework/images/memory_image.h"
#include "kolta/math/point2.h"
#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class Control;
class FwPropertyHolder;
class Tooltip;
}  // namespace kolta::fw

namespace kolta::verdane {

class ScreenHost;

inline constexpr const char* kTutorialScreenName = "tutorial_screen";

// The veil of a tutorial: width x height pixels of black at alpha (clamped to 0..1, times
// 255, rounded half up), with the hole's pixels (ARGB, hole_width wide) thinning the veil
// where they lie inside it: a veil alpha v under a hole alpha a becomes v (255 - a) / 255,
// rounded half up. Pixels outside the veil are skipped.
void build_tutorial_veil(Fw::MemoryImage& veil, int width, int height, float alpha, const std::uint32_t* hole,
                         int hole_width, int hole_height, math::Point2<int> hole_at);

class TutorialScreen : public VDBasicScreen {
public:
    static constexpr float kEffectTime = 0.2f;

    TutorialScreen(std::shared_ptr<ScreenHost> host, const std::string& tutorial_name);
    ~TutorialScreen() override;

    // Moves the balloon's anchor by the offset and the hole by the offset plus the
    // balloon's position; the tutorial's starter gives it before the push.
    void set_target_offset(const math::Point2<int>& offset);

    // The close button's action: the screen pops on the next update.
    void request_close() { close_requested_ = true; }

    const std::string& tutorial_name() const { return tutorial_name_; }
    const Fw::MemoryImage& veil() const { return fader_image_; }
    // The veil's alpha at the pixel; 0 outside it.
    int veil_alpha(int x, int y) const;
    const std::shared_ptr<fw::Tooltip>& balloon() const { return balloon_; }
    // The balloon's content has a close button.
    bool has_close_button() const;
    // Clicks the balloon's close button; nothing without one.
    void press_close_button();
    // The balloon's close button, where a player clicks it; null without one.
    fw::Control* close_button();
    float fader_alpha() const { return fader_alpha_; }

    void on_calculate() override;
    void draw(Fw::Graphics* g) override;
    fw::ScreenEffect* make_open_effect() override { return &effect_; }

private:
    void rebuild_balloon();
    void place_balloon();
    void rebuild_veil();

    std::shared_ptr<ScreenHost> host_;
    std::string tutorial_name_;
    std::string unfade_img_path_;
    math::Point2<int> unfade_img_pos_{0, 0};
    float fader_alpha_ = 0.5f;
    bool close_requested_ = false;
    Fw::MemoryImage fader_image_;
    math::Point2<int> baloon_pos_{0, 0};
    int baloon_x_offset_ = 20;
    math::Point2<int> target_offset_{0, 0};
    bool has_target_offset_ = false;
    std::string baloon_base_;
    std::shared_ptr<fw::Tooltip> balloon_;
    std::unique_ptr<fw::FwPropertyHolder> properties_;
    FaderPushScreenEffect effect_;
    bool built_ = false;
};

}  // namespace kolta::verdane
