#pragma once
// The text interface that widgets and game code draw and measure with. The y given
// to DrawString is the baseline.
#include <string>

#include "framework/images/color.h"
#include "framework/images/geometry.h"

namespace Fw {

class Graphics;

class Font {
public:
    Font() = default;
    Font(const Font&) = default;
    Font& operator=(const Font&) = delete;
    virtual ~Font() = default;

    virtual int GetMemorySize() { return 20; }
    virtual int GetAscent() { return mAscent; }
    virtual int GetAscentPadding() { return mAscentPadding; }
    virtual int GetDescent() { return mHeight - mAscent; }
    // How far below the baseline the deepest glyph's pixels reach, its shadow included: a
    // font's height ends at its descent, which the feet of letters such as "p" or "y" may
    // pass. Never less than the descent.
    virtual int GetInkDescent() { return GetDescent(); }
    virtual int GetHeight() { return mHeight; }
    virtual int GetLineSpacingOffset() { return mLineSpacingOffset; }
    virtual int GetLineSpacing() { return mHeight + mLineSpacingOffset; }
    virtual int StringWidth(const std::wstring& text) { return 0; }
    virtual int CharWidth(wchar_t c) { return StringWidth(std::wstring(1, c)); }
    // The width of c when it follows previous (0: c starts the string).
    virtual int CharWidthAfter(wchar_t c, wchar_t previous) { return CharWidth(c); }
    // Whether the font draws c as that character, with some width: not nothing, and not
    // another character standing in for it (a font may draw a code it lacks as the one
    // of its alphabet with the same low 8 bits). What a text field keeps must pass this,
    // so that the text kept is the text shown.
    virtual bool DrawsAsItself(wchar_t c) { return CharWidth(c) > 0; }
    // Draws the run of glyphs and looks it over for what a player must never see
    // (drawn_text_checks.h). Every font draws through here.
    void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color, const Rect& clip);
    virtual Font* Clone() = 0;

    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;

protected:
    // The font's own drawing of the run: the rectangle its glyphs' pixels cover, in g's
    // coordinates before its translation (empty when nothing was drawn). g may be null.
    virtual Rect DrawGlyphs(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                            const Rect& clip) {
        return {};
    }
};

}  // namespace Fw
