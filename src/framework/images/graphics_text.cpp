// Text layout of the drawing context: plain strings, strings with inline colour codes,
// and word-wrapped paragraphs.
#include <algorithm>

#include "framework/fonts/drawn_text_checks.h"
#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"

namespace Fw {

namespace {

// A colour code is a caret, six characters and a closing caret.
constexpr int32_t kColorCodeLength = 8;

int32_t HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return 0;
}

// The packed 0xRRGGBB colour that the code starting with the caret at text[at] names.
uint32_t CodeColor(const std::wstring& text, size_t at, uint32_t base_color) {
    if (text[at + 1] == L'o') {
        return text.compare(at + 1, 6, L"oldclr") == 0 ? base_color : 0;
    }
    uint32_t rgb = 0;
    for (size_t i = at + 1; i < at + 7; ++i) rgb = rgb << 4 | uint32_t(HexDigit(text[i]));
    return rgb;
}

// Words a context with no font was asked to draw; a context that only measures says nothing.
void NoteMissingFont(const Graphics& g, const std::wstring& text) {
    const Image* target = g.GetDestImage();
    if (target && target->GetWidth() > 0 && target->GetHeight() > 0) warn_text_without_font(text);
}

}  // namespace

void Graphics::DrawString(const std::wstring& text, int32_t x, int32_t y) {
    if (mFont) {
        mFont->DrawString(this, x, y, text, mColor, mClipRect);
    } else {
        NoteMissingFont(*this, text);
    }
}

int32_t Graphics::DrawColoredString(const std::wstring& text, int32_t x, int32_t y, int32_t width,
                                    int32_t justification, bool draw, int32_t start, int32_t length,
                                    int32_t base_color) {
    // Widths come from the font: without one there is nothing to draw or measure.
    if (!mFont) {
        if (draw) NoteMissingFont(*this, text);
        return 0;
    }
    if (base_color == -1) base_color = mColor.ToInt();
    const size_t size = text.size();
    const size_t first = size_t(std::clamp<int64_t>(start, 0, int64_t(size)));
    const size_t end = length < 0 ? size : size_t(std::min<int64_t>(int64_t(first) + length, int64_t(size)));

    if (draw && (justification == 0 || justification == 1)) {
        // The measuring pass must not leave the colour of the last code behind, or the
        // first piece would be drawn in it.
        const Color saved = mColor;
        const int32_t measured = DrawColoredString(text, x, y, width, -1, false, start, length, base_color);
        mColor = saved;
        x += justification == 0 ? (width - measured) / 2 : width - measured;
    }

    int32_t total = 0;
    std::wstring piece;
    auto flush = [&] {
        if (draw && !piece.empty()) mFont->DrawString(this, x + total, y, piece, mColor, mClipRect);
        total += mFont->StringWidth(piece);
        piece.clear();
    };
    size_t i = first;
    while (i < end) {
        const wchar_t c = text[i];
        if (!mWriteColoredString || c != L'^') {
            piece.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < end && text[i + 1] == L'^') {
            piece.push_back(L'^');
            i += 2;
            continue;
        }
        // A code cut off by the end of the text ends the text there.
        if (end - i < size_t(kColorCodeLength)) {
            i = end;
            break;
        }
        const uint32_t rgb = CodeColor(text, i, uint32_t(base_color));
        flush();
        mColor.mRed = int32_t(rgb >> 16 & 0xFF);
        mColor.mGreen = int32_t(rgb >> 8 & 0xFF);
        mColor.mBlue = int32_t(rgb & 0xFF);
        i += kColorCodeLength;
    }
    flush();
    return total;
}

int32_t Graphics::DrawWrappedString(const Rect& rect, const std::wstring& text, int32_t line_spacing,
                                    int32_t justification, int32_t* widest, int32_t length,
                                    int32_t* last_width) {
    if (!mFont) {
        NoteMissingFont(*this, text);
        return 0;
    }
    const Color saved = mColor;
    const int32_t base_color = saved.ToInt();
    const size_t end = length < 0 ? text.size() : std::min(size_t(length), text.size());
    if (line_spacing == -1) line_spacing = mFont->GetLineSpacing();

    int32_t y_offset = mFont->GetAscent() - mFont->GetAscentPadding();
    int32_t x_offset = last_width ? *last_width : 0;
    int32_t widest_line = 0;

    auto draw_line = [&](size_t from, size_t to) {
        return DrawColoredString(text.substr(from, to - from), rect.mX + x_offset, rect.mY + y_offset,
                                 rect.mWidth, justification, true, 0, -1, base_color);
    };

    size_t line_start = 0;
    size_t i = 0;
    int32_t line_width = x_offset;
    int32_t break_width = 0;  // the line's width up to its break point
    bool has_break = false;
    size_t break_point = 0;
    wchar_t previous = 0;
    while (i < end) {
        const wchar_t c = text[i];
        size_t unit = 1;  // characters this step covers
        if (mWriteColoredString && c == L'^') {
            if (i + 1 < end && text[i + 1] == L'^') {
                unit = 2;
            } else {
                i += kColorCodeLength;
                continue;
            }
        }
        if (c == L' ' || c == L'\n') {
            has_break = true;
            break_point = i;
            break_width = line_width;
        }
        if (c == L'\n') {
            line_width = rect.mWidth + 1;
        } else {
            line_width += mFont->CharWidthAfter(c, previous);
            previous = c;
        }
        if (line_width <= rect.mWidth) {
            i += unit;
            continue;
        }

        size_t next;
        if (!has_break) {
            // No place to wrap: cut before this character, but always take one.
            const size_t cut = i > line_start ? i : i + unit;
            const int32_t drawn = draw_line(line_start, cut);
            widest_line = std::max(widest_line, x_offset + drawn);
            if (last_width) *last_width = x_offset + drawn;
            next = cut;
        } else {
            // Lines far outside the clip are only counted.
            const int32_t line_y = int32_t(mTransY + float(rect.mY + y_offset));
            if (line_y >= mClipRect.mY && line_y < mClipRect.mY + mClipRect.mHeight + line_spacing) {
                draw_line(line_start, break_point);
            }
            // The wrapped line ends at its break point: neither the overflowing word nor
            // the forced width of a newline counts for the widest line.
            widest_line = std::max(widest_line, break_width);
            next = break_point + 1;
            if (text[break_point] != L'\n') {
                while (next < end && text[next] == L' ') ++next;
            }
        }
        y_offset += line_spacing;
        x_offset = 0;
        line_width = 0;
        previous = 0;
        has_break = false;
        line_start = next;
        i = next;
    }

    if (line_start < end) {
        const int32_t drawn = draw_line(line_start, end);
        widest_line = std::max(widest_line, x_offset + drawn);
        if (last_width) *last_width = x_offset + drawn;
        y_offset += line_spacing;
    } else if (end > 0 && text[end - 1] == L'\n') {
        if (last_width) *last_width = 0;
        y_offset += line_spacing;
    }

    if (widest && widest_line > *widest) *widest = widest_line;
    mColor = saved;
    return y_offset + mFont->GetDescent() - line_spacing;
}

int32_t Graphics::MeasureWrappedHeight(int32_t width, const std::wstring& text, int32_t line_spacing,
                                       int32_t* widest) {
    Graphics measure(nullptr);
    measure.SetFont(mFont);
    return measure.DrawWrappedString(Rect{0, 0, width, 0}, text, line_spacing, -1, widest, -1, nullptr);
}

}  // namespace Fw
