#pragma once
// System fonts: a face name and a pixel height resolved through fontconfig and
// rendered with FreeType, as the framework's system fonts need them: metrics, advance
// widths and 8-bit coverage of rendered text.
//
// Windows face names are mapped to the fonts installed here: "Arial" and "Arial
// Unicode MS" to Liberation Sans (DejaVu Sans when it is missing), "Courier New" to
// Liberation Mono (DejaVu Sans Mono). Text is laid out at 96 dots per inch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The screen resolution text is laid out at.
constexpr int kScreenDpi = 96;

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
int mul_div(int a, int b, int c);

// An 8-bit coverage picture: 0 = no ink, 255 = full ink; rows top first.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Coverage() = default;
    Coverage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class SystemFont {
public:
    // The installed font for a face; pixel_height is the character (em) height in
    // pixels. Null only when no font at all can be found.
    static std::unique_ptr<SystemFont> Open(const std::string& face, int pixel_height, bool bold,
                                            bool italic, bool underline);
    ~SystemFont();
    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

    // Pixels from the top of a line to the baseline, and the line height.
    int ascent() const;
    int height() const;
    // The advance of one character; 0 for control characters (below 32). A character
    // the font lacks advances by its missing-glyph box.
    int char_width(char32_t c) const;
    // Whether the font has a glyph of its own for c (not the missing-glyph box).
    bool has_glyph(char32_t c) const;
    // The advance of a string: the sum of its characters' advances.
    int string_width(const std::u32string& text) const;
    // Draws text with its top-left corner at (x, top) into the coverage picture; the
    // baseline lies ascent() below top. Ink outside the picture is cut off.
    void draw(Coverage& target, int x, int top, const std::u32string& text) const;

    // The font file that was chosen and its family name, for the log.
    const std::string& file() const;
    const std::string& family() const;

private:
    struct Impl;
    explicit SystemFont(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The fontconfig families tried for a Windows face name, in order.
std::vector<std::string> system_font_families(const std::string& face);

}  // namespace platform
