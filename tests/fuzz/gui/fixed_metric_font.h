#pragma once
// The fuzz targets' font: widths from the character code (every modulo-th character is 0
// wide), pairs of equal characters kerned by a fixed amount.
#include <string>

#include "framework/fonts/font.h"

namespace gui_fuzz {

class FixedMetricFont : public Fw::Font {
public:
    FixedMetricFont(int scale, int zero_every, int equal_pair_kerning, int height, int ascent)
        : scale_(scale), zero_every_(zero_every), kerning_(equal_pair_kerning) {
        mHeight = height;
        mAscent = ascent;
    }
    int CharWidth(wchar_t c) override { return c % zero_every_ == 0 ? 0 : int(c % 8 + 1) * scale_; }
    int CharWidthAfter(wchar_t c, wchar_t previous) override {
        return CharWidth(c) + (c == previous ? kerning_ : 0);
    }
    int StringWidth(const std::wstring& text) override {
        int width = 0;
        wchar_t previous = 0;
        for (const wchar_t c : text) {
            width += CharWidthAfter(c, previous);
            previous = c;
        }
        return width;
    }
    Fw::Font* Clone() override { return new FixedMetricFont(*this); }

private:
    int scale_;
    int zero_every_;
    int kerning_;
};

}  // namespace gui_fuzz
