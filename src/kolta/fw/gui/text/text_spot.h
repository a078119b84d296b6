#pragma once
// A spot showing a block of wrapped, aligned wide text in one font and colour, with an
// optional reveal: the first visible_chars characters are drawn in full colour, the next
// appearing_chars fade in, the rest are not drawn. The text is laid out lazily; text,
// font and size changes lay it out again. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/images/color.h"
#include "kolta/fw/gui/spots/basic_spot.h"

namespace Fw {
class Font;
}

namespace kolta::fw {

class TextSpot : public BasicSpot {
public:
    struct Line {
        std::wstring text;
        int x_offset = 0;
        int y_offset = 0;
    };

    TextSpot();
    ~TextSpot() override;

    // Written escapes are expanded: backslash-n, "&quot;" and backslash-t (four blanks).
    // Every effective change makes the whole text visible and calls on_text_changed.
    void set_text(const std::wstring& text);
    const std::wstring& get_text() const;
    void set_font(const std::shared_ptr<Fw::Font>& font);
    const std::shared_ptr<Fw::Font>& get_font() const;
    void set_color(const Fw::Color& color);
    const Fw::Color& get_color() const;
    // Lines: 0 left, 1 centre, other right. The block (left-aligned lines): 0 left or top,
    // 1 centre, 2 right or bottom.
    void set_align(int align);
    int get_align() const;
    void set_rect_alignment_hor(int align);
    int get_rect_alignment_hor() const;
    void set_rect_alignment_ver(int align);
    int get_rect_alignment_ver() const;
    void set_visible_chars(int count);
    int get_visible_chars() const;
    void set_appearing(int count, float factor);
    int get_appearing_chars() const;
    float get_appearing_factor() const;
    void set_wrap_words(bool wrap);
    void set_paragraph_offsets(int indent, int spacing);
    void set_on_text_changed(std::function<void()> callback);
    // Where the text stands (a layout path), named by the warnings of what it draws.
    void set_path(const std::string& path);
    const std::string& get_path() const;

    std::pair<int, int> get_text_dimensions();
    // The spot takes the size of its laid-out text.
    void fit_to_text();
    // How far the feet of the last line's letters ("p", "y") reach below the text's
    // height; 0 without text or font.
    int get_ink_overhang();
    int get_line_count();
    std::wstring get_line(int index);
    std::pair<int, int> get_line_offset(int index);

protected:
    void on_draw(Fw::Graphics* g) override;
    void on_dimensions_changed() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The character-by-character reveal that text spot owners run: every time_appear seconds
// chars_per_time more characters become solid while the next chars_per_time fade in.
struct TextReveal {
    bool active = false;
    int chars_per_time = 0;
    int shown = 0;
    int appearing = 0;
    float fraction = 0;
    float elapsed = 0;
    float time_appear = 0;

    // time_appear 0 switches the reveal off; the spot keeps what it shows.
    void set(int chars, float seconds);
    void restart(TextSpot& spot);
    void update(TextSpot& spot, float seconds);
    bool finished(const TextSpot& spot) const { return shown >= int(spot.get_text().size()); }
};

}  // namespace kolta::fw
