#pragma once
// The farm's 3-D animation spot of dialog pages ("vd_animation"): an ".a3d" animation
// loaded lazily through the dialog's resources, faded with the page, hit where its
// pixels are not transparent, and put to a time by the page command "set_time". With
// "unload_on_die" the animation is recorded with the resource group loaded at the time,
// which unloads it. The town screen asks "draw_under_anim" whether it may stay drawn
// beneath the dialog. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/spots/basic_spot.h"

namespace kolta::fw {
class Control;
class PropertySpotHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace kolta::fw
namespace kolta::fw_game::gui {
class DialogResources;
}

namespace kolta::verdane {

class VDDialogPageAnimation3dSpot : public fw_game::gui::DialogPageSpot {
public:
    VDDialogPageAnimation3dSpot(fw_game::gui::DialogResources* resources, fw::Control* control,
                                const std::string& path, const std::string& manager_id);
    ~VDDialogPageAnimation3dSpot() override;

    void update(float dt) override;
    void on_draw(Fw::Graphics* g) override;
    uint32_t get_die_on_page() override { return die_on_page_; }
    bool inside(const Point& point) override;
    // "set_time" with "time" puts a loaded animation at that time.
    void on_page_action(const fw_game::NamedProperties& action) override;

    bool draw_under_anim() const { return draw_under_anim_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& render() const { return render_; }
    float current_time() const { return current_time_; }

private:
    void set_animation_name(const std::string& name);
    void load_render();

    fw_game::gui::DialogResources* resources_;
    fw::BasicSpot rect_;
    float current_time_ = 0;
    uint32_t die_on_page_ = 1;
    bool common_resource_ = false;
    bool unload_on_die_ = true;
    std::string animation_name_;
    bool draw_under_anim_ = false;
    std::shared_ptr<fw::a3d::AnimationRender> render_;
    std::unique_ptr<fw::PropertySpotHolder> holder_;
};

}  // namespace kolta::verdane
