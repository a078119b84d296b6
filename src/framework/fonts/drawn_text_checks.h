#pragma once
// What a player must never see in a drawn text, looked for where each run of glyphs is
// drawn (Font::DrawString) and logged once per place: "Text with an unreplaced parameter:
// <where>" (a "%name%" left in it), "Text with a layout path: <where>" (a skin text that was
// missing shows its "root/..." path), "Text cut at its box: <where>" (glyphs that reach more
// than two pixels past the box of the control drawing them, on either axis, where the clip
// cuts them off) and
// "Text without its font: <where>" (words to be drawn with no font to draw them). <where> is
// the path of the place that draws (a control or a text spot), or the text itself in quotes
// where none is known.
#include <array>
#include <string>

#include "framework/images/geometry.h"

namespace Fw {

class Graphics;
class Image;

// The warnings' names, as the log begins them (the log readers of the tests look for them).
inline constexpr const char* kTextWithParameter = "Text with an unreplaced parameter";
inline constexpr const char* kTextWithPath = "Text with a layout path";
inline constexpr const char* kTextCut = "Text cut at its box";
inline constexpr const char* kTextWithoutFont = "Text without its font";
inline constexpr std::array<const char*, 4> kDrawnTextWarnings = {kTextWithParameter, kTextWithPath, kTextCut,
                                                                  kTextWithoutFont};

// A "%name%" (letters, digits, '_') with nothing replaced in it.
bool has_unreplaced_parameter(const std::wstring& text);
// A layout path such as "root/shop/price/@text".
bool has_layout_path(const std::wstring& text);

// How a drawn text names its place in the warnings.
std::string drawn_text_place(const std::string& path, const std::wstring& text);

// One of the named warnings, once for the place.
void warn_drawn_text(const char* what, const std::string& path, const std::wstring& text);

// The place that draws while it lives (one a thread, innermost first): a control with its
// path and its box on the image drawn into, or (the second form) a text spot that names
// itself inside the enclosing place's box. An empty path keeps the enclosing one's; the
// path given must outlive the place.
class DrawnTextPlace {
public:
    DrawnTextPlace(const std::string& path, const Rect& box, const Image* target);
    explicit DrawnTextPlace(const std::string& path);
    ~DrawnTextPlace();
    DrawnTextPlace(const DrawnTextPlace&) = delete;
    DrawnTextPlace& operator=(const DrawnTextPlace&) = delete;

    // The path of the innermost place; empty without one.
    static const std::string& current_path();

private:
    const std::string* path_;
    Rect box_;
    const Image* target_;
    bool has_box_;
    const DrawnTextPlace* outer_;

    friend void check_glyph_run(const Graphics& g, const std::wstring& text, const Rect& ink);
};

// The box (x, y, w, h in g's coordinates, before its translation) on g's image.
Rect target_rect(const Graphics& g, const Rect& rect);

// A run of glyphs just drawn into g: its words, and its ink (the rectangle its pixels cover,
// in g's coordinates before its translation) against g's clip and the place's box. A glyph
// that the clip cuts off where it is still inside the box (a list scrolled under its window,
// a screen sliding in) is the box's matter, not the text's.
void check_glyph_run(const Graphics& g, const std::wstring& text, const Rect& ink);

// Words that were to be drawn with no font, named by the innermost place.
void warn_text_without_font(const std::wstring& text);

}  // namespace Fw
