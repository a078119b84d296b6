#include "framework/fonts/drawn_text_checks.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"

namespace Fw {

namespace {

bool name_char(wchar_t c) { return c == L'_' || (c < 128 && std::iswalnum(wint_t(c))); }

thread_local const DrawnTextPlace* innermost = nullptr;

const std::string& no_path() {
    static const std::string empty;
    return empty;
}

}  // namespace

bool has_unreplaced_parameter(const std::wstring& text) {
    for (size_t open = text.find(L'%'); open != std::wstring::npos; open = text.find(L'%', open + 1)) {
        size_t end = open + 1;
        while (end < text.size() && name_char(text[end])) ++end;
        if (end > open + 1 && end < text.size() && text[end] == L'%') return true;
    }
    return false;
}

bool has_layout_path(const std::wstring& text) {
    for (size_t at = text.find(L"root/"); at != std::wstring::npos; at = text.find(L"root/", at + 1))
        if (at == 0 || !name_char(text[at - 1])) return true;
    return false;
}

std::string drawn_text_place(const std::string& path, const std::wstring& text) {
    if (!path.empty()) return path;
    constexpr size_t kLongest = 60;
    std::wstring shown = text.size() > kLongest ? text.substr(0, kLongest) + L"..." : text;
    for (wchar_t& c : shown)
        if (c == L'\n') c = L' ';
    return "\"" + kolta::to_ansi_string(shown) + "\"";
}

void warn_drawn_text(const char* what, const std::string& path, const std::wstring& text) {
    kolta::channels::warn_once(std::string(what) + ": " + drawn_text_place(path, text));
}

DrawnTextPlace::DrawnTextPlace(const std::string& path, const Rect& box, const Image* target)
    : path_(!path.empty() ? &path : innermost ? innermost->path_ : &no_path()),
      box_(box),
      target_(target),
      has_box_(true),
      outer_(innermost) {
    innermost = this;
}

DrawnTextPlace::DrawnTextPlace(const std::string& path)
    : path_(!path.empty() ? &path : innermost ? innermost->path_ : &no_path()),
      box_(innermost ? innermost->box_ : Rect{}),
      target_(innermost ? innermost->target_ : nullptr),
      has_box_(innermost && innermost->has_box_),
      outer_(innermost) {
    innermost = this;
}

DrawnTextPlace::~DrawnTextPlace() { innermost = outer_; }

const std::string& DrawnTextPlace::current_path() { return innermost ? *innermost->path_ : no_path(); }

Rect target_rect(const Graphics& g, const Rect& rect) {
    if (g.mScaleX == 1.0f && g.mScaleY == 1.0f)
        return {rect.mX + int32_t(g.mTransX), rect.mY + int32_t(g.mTransY), rect.mWidth, rect.mHeight};
    // As an image is stretched onto a scaled context.
    const float x = (float(rect.mX + int32_t(g.mTransX)) - g.mScaleOrigX) * g.mScaleX;
    const float y = (float(rect.mY + int32_t(g.mTransY)) - g.mScaleOrigY) * g.mScaleY;
    return {int32_t(std::floor(x) + g.mScaleOrigX), int32_t(std::floor(y) + g.mScaleOrigY),
            int32_t(std::ceil(float(rect.mWidth) * g.mScaleX)), int32_t(std::ceil(float(rect.mHeight) * g.mScaleY))};
}

void check_glyph_run(const Graphics& g, const std::wstring& text, const Rect& ink) {
    if (text.empty()) return;
    const DrawnTextPlace* place = innermost;
    const std::string& path = place ? *place->path_ : no_path();
    if (has_unreplaced_parameter(text)) warn_drawn_text(kTextWithParameter, path, text);
    if (has_layout_path(text)) warn_drawn_text(kTextWithPath, path, text);
    const Image* target = g.GetDestImage();
    // A context that only measures draws into nothing.
    if (!target || target->GetWidth() <= 0 || target->GetHeight() <= 0 || ink.mWidth <= 0 || ink.mHeight <= 0) return;
    const Rect drawn = target_rect(g, ink);
    const Rect& clip = g.GetClipRect();
    // Wholly out of sight, nothing of it shows cut.
    const Rect seen = IntersectRects(drawn, clip);
    if (seen.mWidth <= 0 || seen.mHeight <= 0) return;
    // Only the place's own box on this image bounds the text; drawn elsewhere (a picture
    // made of the words), the clip is all there is.
    const Rect box = place && place->has_box_ && place->target_ == target ? place->box_ : clip;
    const auto right = [](const Rect& r) { return r.mX + r.mWidth; };
    const auto bottom = [](const Rect& r) { return r.mY + r.mHeight; };
    // How far the ink reaches past both the clip and the box on one side. A glyph's cell
    // carries its shadow and its side bearing a pixel or two past the advance that lays the
    // words out: losing those cuts no word.
    constexpr int kSlack = 2;
    const auto past = [](int inside_clip, int inside_box) { return std::min(inside_clip, inside_box); };
    const bool cut = past(clip.mX - drawn.mX, box.mX - drawn.mX) > kSlack ||
                     past(right(drawn) - right(clip), right(drawn) - right(box)) > kSlack ||
                     past(clip.mY - drawn.mY, box.mY - drawn.mY) > kSlack ||
                     past(bottom(drawn) - bottom(clip), bottom(drawn) - bottom(box)) > kSlack;
    if (cut) warn_drawn_text(kTextCut, path, text);
}

void warn_text_without_font(const std::wstring& text) {
    if (!text.empty()) warn_drawn_text(kTextWithoutFont, DrawnTextPlace::current_path(), text);
}

}  // namespace Fw
