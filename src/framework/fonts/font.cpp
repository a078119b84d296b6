#include "framework/fonts/font.h"

#include "framework/fonts/drawn_text_checks.h"
#include "framework/images/graphics.h"

namespace Fw {

void Font::DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color, const Rect& clip) {
    const Rect ink = DrawGlyphs(g, x, y, text, color, clip);
    if (g) check_glyph_run(*g, text, ink);
}

}  // namespace Fw
