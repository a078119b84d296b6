#pragma once
// The "animation" spot of dialog pages (namespace kolta::fw_game::gui, see
// dialog_interfaces.h): a frame animation cut from the grid of one image of the dialog's
// resources, built at the first draw or hit test and again after any change of its keys.
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/spots/basic_spot.h"

namespace kolta::fw {
class AnimationSpot;
class Control;
class PropertySpotHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::gui {

class DialogResources;

class DialogPageAnimationSpot : public DialogPageSpot {
public:
    DialogPageAnimationSpot(DialogResources* resources, fw::Control* control, const std::string& path,
                            std::string manager_id);
    ~DialogPageAnimationSpot() override;

    void update(float dt) override;
    void on_draw(Fw::Graphics* g) override;
    bool inside(const Point& point) override;
    uint32_t get_die_on_page() override { return die_on_page_; }

    // Each drops the built animation: the next draw starts a new one from its first frame.
    void set_image(const std::string& name);
    void set_play_time(float seconds);
    void set_loop(bool loop);
    void set_cols(int cols);
    void set_rows(int rows);
    const std::shared_ptr<fw::AnimationSpot>& animation() const { return animation_; }

private:
    void build_animation();

    DialogResources* resources_;
    fw::BasicSpot rect_;
    uint32_t die_on_page_ = 1;
    bool common_resource_ = false;
    std::string image_;
    float play_time_ = 1.0f;
    bool loop_ = false;
    int cols_ = 1;
    int rows_ = 1;
    std::shared_ptr<fw::AnimationSpot> animation_;
    std::unique_ptr<fw::PropertySpotHolder> layout_holder_;
};

}  // namespace kolta::fw_game::gui
