#include "fw_game/lw_engine/game/text_images.h"

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/game/paths.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::shared_ptr<Fw::MemoryImage> framed_text(const std::string& base, const std::wstring& text,
                                             const std::shared_ptr<Fw::Font>& font, const Fw::Color& color,
                                             GameResources& resources) {
    ProfileBlock scope("create_frame");
    fw::FwPropertyHolder holder(base, fw::common_property_manager_id);
    fw::Tooltip tooltip(base, fw::common_property_manager_id);
    if (auto frame = resources.get_image(holder.value("frame_image", std::string()))) tooltip.set_frame_image(frame);
    auto content = std::make_shared<fw::StaticText>();
    content->spot().set_rect_alignment_hor(1);
    content->spot().set_rect_alignment_ver(1);
    content->set_dimensions({1024, 0});
    content->set_font(font);
    content->set_color(color);
    content->set_text(text);
    content->update_layout();
    tooltip.set_content(content);
    return fw::capture_control_memory_image(tooltip);
}

}  // namespace

std::shared_ptr<Fw::MemoryImage> create_framed_text_image(const std::string& style_path, const std::wstring& text,
                                                          GameResources& resources) {
    ProfileBlock scope("create_framed_text_image");
    fw::FwPropertyHolder common(style_path, fw::common_property_manager_id);
    fw::FwPropertyHolder lang(style_path, fw::lang_property_manager_id);
    const std::string base = common.value("tooltip_base", std::string());
    const std::shared_ptr<Fw::Font> font = resources.get_font(lang.value("font", std::string()));
    const Fw::Color color = lang.color_value<Fw::Color>("color", Fw::Color(255, 255, 255, 255));
    if (!font) return nullptr;
    if (!base.empty()) return framed_text(base, text, font, color, resources);
    const int width = font->StringWidth(text), height = font->GetHeight();
    auto picture = std::make_shared<Fw::MemoryImage>();
    if (width <= 0 || height <= 0) return picture;
    picture->Create(width, height);
    picture->ClearBits();
    Fw::Graphics g(picture.get());
    font->DrawString(&g, 0, font->GetAscent(), text, color, Fw::Rect{0, 0, width, height});
    return picture;
}

std::shared_ptr<Fw::MemoryImage> create_cursor_text_image(const std::string& style, const std::string& text_id,
                                                          GameResources& resources) {
    const std::wstring text = fw::skin_text("root/cursor_names/@" + text_id);
    return create_framed_text_image(text_cursor_key(style), text, resources);
}

}  // namespace kolta::fw_game::lw_engine
