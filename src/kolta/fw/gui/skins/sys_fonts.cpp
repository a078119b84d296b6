#include "kolta/fw/gui/skins/sys_fonts.h"

#include "framework/fonts/sys_font.h"

namespace kolta::fw {

namespace {
constexpr int kAnsiCharacterSet = 0;
constexpr int kDotsPerInch = 96;
}  // namespace

std::shared_ptr<Fw::Font> SysFonts::get(const std::string& face, int size) {
    std::shared_ptr<Fw::Font>& font = fonts_[face][size];
    if (!font)
        font = std::make_shared<Fw::SysFont>(face, size, kAnsiCharacterSet, false, false, false, kDotsPerInch);
    return font;
}

SysFonts& sys_fonts() {
    static SysFonts cache;
    return cache;
}

}  // namespace kolta::fw
