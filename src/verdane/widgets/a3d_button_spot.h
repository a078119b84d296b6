#pragma once
// The 3-D animation part of a farm button: one ".a3d" animation per button state, placed
// around the state's anchor by "h_align" and "v_align", the current state's animation
// kept running, hits on the animation's visible pixels, and optionally a skin text
// written into a named texture of the animations. The progress form shows a fraction of
// its animation instead of playing it: a progress set by its owner, or a countdown it
// runs itself. Everything is read from the spot's layout node. Main thread only.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/dialogs/button_with_spots.h"

namespace Fw {
class Font;
class MemoryImage;
}  // namespace Fw

namespace kolta::fw {
class AnimationLoader;
class FwPropertyHolder;
}  // namespace kolta::fw

namespace kolta::fw::a3d {
class Animation;
class AnimationRender;
}  // namespace kolta::fw::a3d

namespace kolta::verdane {

class VDResourceManager;

class VDA3DButtonSpot : public fw_game::gui::ButtonWithSpots::BaseSpot {
public:
    using State = fw_game::gui::ButtonWithSpots::State;
    using AnimationPtr = std::shared_ptr<fw::a3d::Animation>;

    // Without a loader the farm's resource manager loads the animations; without
    // resources its shared instance gives the text fonts.
    VDA3DButtonSpot(const AnimationPtr& normal, const AnimationPtr& active, const AnimationPtr& selected,
                    const AnimationPtr& disabled, const std::string& path, const std::string& manager_id,
                    std::shared_ptr<fw::AnimationLoader> loader, bool use_given_animations,
                    std::shared_ptr<VDResourceManager> resources = nullptr);
    ~VDA3DButtonSpot() override;

    static std::shared_ptr<VDA3DButtonSpot> create(const std::string& path, const std::string& manager_id,
                                                   std::shared_ptr<fw::AnimationLoader> loader);
    static std::shared_ptr<VDA3DButtonSpot> create(const AnimationPtr& normal, const AnimationPtr& active,
                                                   const AnimationPtr& selected, const AnimationPtr& disabled,
                                                   const std::string& path, const std::string& manager_id,
                                                   std::shared_ptr<fw::AnimationLoader> loader);

    void set_visible(bool visible) { visible_ = visible; }
    bool is_visible() const { return visible_; }

    void set_image(const std::string& name, State state);
    void set_position(const math::Point2<int>& anchor, State state);
    void set_text_position(const math::Point2<int>& at, State state);
    void set_text_color(const Fw::Color& color, State state);
    void set_h_align(const std::string& align) { h_align_ = align; }
    void set_v_align(const std::string& align) { v_align_ = align; }
    void set_text_h_align(const std::string& align);
    void set_text_v_align(const std::string& align);
    void set_text_path(const std::string& path);
    void set_texture_name(const std::string& name);
    void set_font_name(const std::string& name);

    // Null for a state without an animation.
    fw::a3d::AnimationRender* render(State state) const { return renders_[state].get(); }
    const std::shared_ptr<Fw::MemoryImage>& text_image(State state) const { return text_images_[state]; }

    void update(float seconds, State state) override;
    void draw(Fw::Graphics& g, State state) override;
    math::Point2<int> position(State state) override;
    math::Dimensions2<int> dimensions(State state) override;
    bool inside(const math::Point2<int>& point, State state) override;

protected:
    // Moves the state's render to the spot's place and draws it.
    void draw_render(Fw::Graphics& g, State state);

private:
    void change_state(int from, State to);
    void rebuild_text_images();

    bool visible_ = true;
    std::string h_align_ = "left";
    std::string v_align_ = "top";
    std::string text_path_;
    std::string texture_name_;
    std::string font_name_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::shared_ptr<fw::AnimationLoader> animation_loader_;
    std::shared_ptr<VDResourceManager> resources_;
    bool reset_time_on_change_ = true;
    std::array<std::shared_ptr<fw::a3d::AnimationRender>, 4> renders_;
    std::array<math::Point2<int>, 4> positions_{};
    std::array<bool, 4> need_update_{true, true, true, true};
    std::string text_h_align_ = "left";
    std::string text_v_align_ = "top";
    std::array<Fw::Color, 4> text_colors_;
    std::array<math::Point2<int>, 4> text_positions_{};
    std::array<std::shared_ptr<Fw::MemoryImage>, 4> text_images_;
    std::map<int, math::Dimensions2<int>> dimensions_cache_;
    std::shared_ptr<Fw::Font> text_font_;
    int last_state_ = 4;
};

class VDProgressA3DButtonSpot : public VDA3DButtonSpot {
public:
    VDProgressA3DButtonSpot(const AnimationPtr& normal, const AnimationPtr& active, const AnimationPtr& selected,
                            const AnimationPtr& disabled, const std::string& path, const std::string& manager_id,
                            std::shared_ptr<fw::AnimationLoader> loader, bool use_given_animations, bool countdown,
                            std::shared_ptr<VDResourceManager> resources = nullptr);
    ~VDProgressA3DButtonSpot() override;

    // The fraction of the animation shown in progress mode; not clamped.
    void set_progress(float progress) { progress_ = progress; }
    float progress() const { return progress_; }
    void start_countdown(float seconds);
    // The countdown of `total` seconds with `remaining` of them left (clamped to 0..total).
    void start_countdown(float total, float remaining);
    float remaining() const { return remaining_; }
    float total() const { return total_; }
    // Countdown: nothing remains; progress: the fraction reached 1.
    bool is_finished() const;

    void update(float seconds, State state) override;
    void draw(Fw::Graphics& g, State state) override;

private:
    float remaining_ = 0;
    float total_ = 0;
    bool countdown_;
    float progress_ = 0;
};

}  // namespace kolta::verdane
