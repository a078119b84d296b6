#pragma once
// A font with fixed widths that records what it is asked to draw, for the text layout
// tests of the drawing context and the widgets.
#include <memory>
#include <string>
#include <vector>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"

namespace text_test {

struct Drawn {
    Fw::Graphics* g;
    int x, y;
    std::wstring text;
    Fw::Color color;
};

// Letters are 10 pixels wide, a space 5, a caret 7, a newline 0; the ascent is 8 with a
// padding of 1, the height 12 and the line spacing 14.
class FakeFont : public Fw::Font {
public:
    FakeFont() {
        mAscent = 8;
        mAscentPadding = 1;
        mHeight = 12;
        mLineSpacingOffset = 2;
    }
    static int Width(wchar_t c) {
        if (c == L' ') return 5;
        if (c == L'^') return 7;
        if (c == L'\n') return 0;
        return 10;
    }
    int StringWidth(const std::wstring& text) override {
        int width = 0;
        for (wchar_t c : text) width += Width(c);
        return width;
    }
    Fw::Rect DrawGlyphs(Fw::Graphics* g, int x, int y, const std::wstring& text, const Fw::Color& color,
                        const Fw::Rect&) override {
        drawn->push_back({g, x, y, text, color});
        return {x, y - mAscent, StringWidth(text), mHeight};
    }
    Fw::Font* Clone() override { return new FakeFont(*this); }

    std::shared_ptr<std::vector<Drawn>> drawn = std::make_shared<std::vector<Drawn>>();
};

// A destination large enough that nothing is clipped; it draws nothing itself.
class BigImage : public Fw::Image {
public:
    BigImage() {
        mWidth = 1000;
        mHeight = 1000;
    }
};

// A drawing context on a BigImage with a FakeFont set.
struct TextContext {
    BigImage image;
    Fw::Graphics g{&image};
    std::shared_ptr<FakeFont> font = std::make_shared<FakeFont>();
    TextContext() { g.SetFont(font); }
    std::vector<Drawn>& drawn() { return *font->drawn; }
};

}  // namespace text_test
