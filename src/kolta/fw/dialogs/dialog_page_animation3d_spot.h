#pragma once
// The "animation_3d" spot of dialog pages (namespace kolta::fw_game::gui, see
// dialog_interfaces.h): one .a3d animation of the dialog's resources, played from its
// first draw or hit test at the spot's position, tinted by the spot's alpha and hit on
// its opaque pixels. In design mode the spot's "dimensions" follow the animation's
// bounds. The animation can be given back to the resources when the page drops the spot.
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/spots/basic_spot.h"

namespace kolta::fw {
class Control;
class PropertySpotHolder;
}  // namespace kolta::fw

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::fw_game::gui {

class DialogResources;

class DialogPageAnimation3dSpot : public DialogPageSpot {
public:
    DialogPageAnimation3dSpot(DialogResources* resources, fw::Control* control, const std::string& path,
                              std::string manager_id, bool design_mode);
    ~DialogPageAnimation3dSpot() override;

    void update(float dt) override;
    void on_draw(Fw::Graphics* g) override;
    bool inside(const Point& point) override;
    void on_die() override;
    uint32_t get_die_on_page() override { return die_on_page_; }

    // The next draw or hit test loads the animation of the new name.
    void set_animation_name(const std::string& name);
    // Null when the resources have no animation of the name.
    void load_animation();

    const std::string& animation_name() const { return animation_name_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& render() const { return render_; }
    fw::BasicSpot& rect() { return spot_; }

private:
    DialogResources* resources_;
    bool design_mode_;
    fw::BasicSpot spot_;
    uint32_t die_on_page_ = 1;
    bool common_resource_ = false;
    bool unload_resource_on_die_ = false;
    std::unique_ptr<fw::PropertySpotHolder> layout_holder_;
    std::string animation_name_;
    std::shared_ptr<fw::a3d::AnimationRender> render_;
};

}  // namespace kolta::fw_game::gui
