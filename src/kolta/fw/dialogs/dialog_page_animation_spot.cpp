#include "kolta/fw/dialogs/dialog_page_animation_spot.h"

#include "framework/images/image.h"
#include "fw_game/game_helpers.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/spots/animation_spot.h"
#include "kolta/fw/gui/controls/control_property_holders.h"

namespace kolta::fw_game::gui {

DialogPageAnimationSpot::DialogPageAnimationSpot(DialogResources* resources, fw::Control* control,
                                                 const std::string& path, std::string manager_id)
    : resources_(resources),
      layout_holder_(std::make_unique<fw::PropertySpotHolder>(rect_, control, path, false, manager_id)) {
    auto& holder = *layout_holder_;
    bind_lifetime_keys(holder, *this, die_on_page_, &common_resource_, false);
    holder.value("image", "", bind_setter<const std::string&>([this](const std::string& name) { set_image(name); }));
    holder.point_value("position", {0, 0}, bind_setter<const Point&>([this](const Point& at) { set_position(at); }));
    holder.float_value("play_time", 1, bind_setter<float>([this](float seconds) { set_play_time(seconds); }));
    holder.bool_value("loop", false, bind_setter<bool>([this](bool loop) { set_loop(loop); }));
    holder.int_value("cols", 1, bind_setter<int>([this](int cols) { set_cols(cols); }));
    holder.int_value("rows", 1, bind_setter<int>([this](int rows) { set_rows(rows); }));
}

DialogPageAnimationSpot::~DialogPageAnimationSpot() {
    animation_.reset();
    layout_holder_.reset();
}

void DialogPageAnimationSpot::set_image(const std::string& name) {
    image_ = name;
    animation_.reset();
}

void DialogPageAnimationSpot::set_play_time(float seconds) {
    play_time_ = seconds;
    animation_.reset();
}

void DialogPageAnimationSpot::set_loop(bool loop) {
    loop_ = loop;
    animation_.reset();
}

void DialogPageAnimationSpot::set_cols(int cols) {
    cols_ = cols > 0 ? cols : 1;
    animation_.reset();
}

void DialogPageAnimationSpot::set_rows(int rows) {
    rows_ = rows > 0 ? rows : 1;
    animation_.reset();
}

void DialogPageAnimationSpot::build_animation() {
    std::shared_ptr<Fw::Image> grid = resources_ ? resources_->image(image_, common_resource_) : nullptr;
    if (!grid) return;
    // The counts go onto the shared image, as every user of the grid sees it.
    grid->mNumRows = rows_;
    grid->mNumCols = cols_;
    auto animation = std::make_shared<fw::AnimationSpot>();
    animation->set_image(grid);
    const math::Point2<int> frame = animation->get_frame_size();
    layout_holder_->set_dimensions({frame.x, frame.y});
    animation->set_loop(loop_);
    animation->set_play_time(play_time_);
    animation->play();
    animation_ = std::move(animation);
}

void DialogPageAnimationSpot::update(float dt) {
    DialogPageSpot::update(dt);
    if (animation_) animation_->update(dt);
}

void DialogPageAnimationSpot::on_draw(Fw::Graphics* g) {
    if (!animation_) build_animation();
    if (!animation_) return;
    animation_->set_position(get_position().x, get_position().y);
    animation_->set_alpha(get_alpha());
    animation_->draw(g);
}

bool DialogPageAnimationSpot::inside(const Point& point) {
    if (!animation_) build_animation();
    if (!animation_) return false;
    const std::shared_ptr<Fw::Image>& grid = animation_->get_image();
    return grid && image_pixel_visible(*grid, {point.x - get_position().x, point.y - get_position().y});
}

}  // namespace kolta::fw_game::gui
