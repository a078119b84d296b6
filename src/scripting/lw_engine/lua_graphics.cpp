#include "scripting/lw_engine/lua_graphics.h"

#include <algorithm>
#include <limits>

#include "framework/fonts/font.h"
#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/string_helpers.h"

namespace kolta::fw_game::lw_engine {
namespace {

// Sizes beyond what a rectangle holds are cut to it.
int32_t side(unsigned value) { return int32_t(std::min<unsigned>(value, std::numeric_limits<int32_t>::max())); }

}  // namespace

void LuaGraphicsWrapper::set_color(int r, int g, int b, int a) {
    if (graphics_) graphics_->SetColor(Fw::Color(r & 255, g & 255, b & 255, a & 255));
}

void LuaGraphicsWrapper::draw_line(int x1, int y1, int x2, int y2) {
    if (graphics_) graphics_->DrawLine(x1, y1, x2, y2);
}

void LuaGraphicsWrapper::draw_rect(int x, int y, unsigned width, unsigned height) {
    if (graphics_) graphics_->DrawRect(x, y, side(width), side(height));
}

void LuaGraphicsWrapper::fill_rect(int x, int y, unsigned width, unsigned height) {
    if (graphics_) graphics_->FillRect(x, y, side(width), side(height));
}

void LuaGraphicsWrapper::draw_text(int x, int y, const std::string& text, unsigned size) {
    if (!graphics_) return;
    auto font = fw::sys_fonts().get("Courier New", side(size));
    if (!font) return;
    Fw::Rect clip{0, 0, graphics_->GetClipRect().mWidth, graphics_->GetClipRect().mHeight};
    if (Fw::FwAppBase* app = Fw::GetApp()) clip = Fw::Rect{0, 0, app->GetWindowWidth(), app->GetWindowHeight()};
    font->DrawString(graphics_, x, y + font->GetAscent(), to_wstring(text), graphics_->GetColor(), clip);
}

}  // namespace kolta::fw_game::lw_engine
