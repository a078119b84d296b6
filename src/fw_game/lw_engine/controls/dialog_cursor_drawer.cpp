#include "fw_game/lw_engine/controls/dialog_cursor_drawer.h"

#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

const char* const cursor_name = "cursors/skip_dialog_page";
const char* const layout_path = "root/gui/dialog/skip_page_cursor";

}  // namespace

DialogCursorDrawer::DialogCursorDrawer(gui::DialogResources& resources) {
    image_ = resources.image(cursor_name, true);
    if (!image_) {
        if (auto animation = resources.animation(cursor_name, true)) {
            animation_render_ = std::make_shared<fw::a3d::AnimationRender>();
            animation_render_->set_animation(std::move(animation));
        }
    }
    if (fw::Skin* skin = fw::skin()) text_.set_text(skin->get_text("root/dialog/@skip_page_cursor_text"));
    if (has_property_manager(fw::common_property_manager_id)) {
        fw::FwPropertyHolder common(layout_path, fw::common_property_manager_id);
        cursor_offset_ = common.vector_value("cursor_offset", {0, 0});
    }
    if (has_property_manager(fw::lang_property_manager_id)) {
        fw::FwPropertyHolder language(layout_path, fw::lang_property_manager_id);
        text_offset_ = language.vector_value("text_offset", {0, 0});
        text_.set_font(resources.font(language.value("font", "arial12"), true));
        text_.set_color(language.color_value("color", Fw::Color(0, 0, 0, 255)));
    } else {
        text_.set_font(resources.font("arial12", true));
        text_.set_color(Fw::Color(0, 0, 0, 255));
    }
    text_.set_dimensions(1024, 0);
    text_.get_text_dimensions();
}

DialogCursorDrawer::~DialogCursorDrawer() = default;

void DialogCursorDrawer::update(float elapsed_seconds) {
    if (animation_render_) animation_render_->update(elapsed_seconds);
}

void DialogCursorDrawer::draw(Fw::Graphics* g, int x, int y) {
    if (image_) {
        fw::draw_image(image_, g, x + cursor_offset_.x, y + cursor_offset_.y);
    } else if (animation_render_) {
        animation_render_->set_position(float(x + cursor_offset_.x), float(y + cursor_offset_.y));
        animation_render_->render(*g);
    }
    text_.set_position(x + text_offset_.x, y + text_offset_.y);
    text_.draw(g);
}

}  // namespace kolta::fw_game::lw_engine
