#include "verdane/samples/test_screen/skin_controls.h"

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"

namespace kolta::verdane {

SkinPicture::SkinPicture(kolta::fw::Control& parent, const std::string& path, const std::string& manager_id)
    : BasicStatic(parent, path, manager_id) {
    image_ = kolta::fw::skin()->image_from_path(path);
    if (image_) set_dimensions({image_->GetWidth(), image_->GetHeight()});
}

void SkinPicture::on_draw(Fw::Graphics* g) { kolta::fw::draw_image(image_, g, 0, 0); }

SkinText::SkinText(kolta::fw::Control& parent, const std::string& path, const std::string& manager_id)
    : BasicStatic(parent, path, manager_id) {
    kolta::fw::Skin& skin = *kolta::fw::skin();
    text_ = skin.get_text(path);
    font_ = skin.get_font(skin.string_value(path, "font", std::string()));
    color_ = skin.color(path);
}

void SkinText::on_draw(Fw::Graphics* g) {
    if (!g || !font_) return;
    font_->DrawString(g, 0, font_->GetAscent(), text_, color_, g->GetClipRect());
}

}  // namespace kolta::verdane
