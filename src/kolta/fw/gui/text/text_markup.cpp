#include "kolta/fw/gui/text/text_markup.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <vector>

#include "framework/fonts/drawn_text_checks.h"
#include "framework/fonts/font.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"

namespace kolta::fw {

namespace {

using Block = TextMarkup::Block;

bool fits(int64_t sum, int max_width) {
    return uint32_t(int32_t(sum)) <= uint32_t(max_width);
}

bool is_blank(const Block& b) { return b.text.size() == 1 && b.text[0] == L' '; }
bool is_newline(const Block& b) { return b.text.size() == 1 && b.text[0] == L'\n'; }

// The colour of a tag value: hexadecimal AARRGGBB read as far as it goes; a value that
// starts with no digit is transparent black.
Fw::Color parse_color(const std::wstring& value) {
    std::wistringstream in(value);
    unsigned int argb = 0;
    in >> std::hex >> argb;
    return Fw::Color(uint32_t(argb));
}

// Widths that the layout asks again and again, measured once per font.
class BlankWidths {
public:
    int blank(const std::shared_ptr<Fw::Font>& font) {
        select(font);
        return blank_;
    }
    // The pen's advance over a text that follows a blank (its kerning after the blank).
    int advance(const std::shared_ptr<Fw::Font>& font, const std::wstring& text) {
        select(font);
        if (text.size() == 1 && text[0] == L' ') return two_blanks_ - blank_;
        return font->StringWidth(L" " + text) - blank_;
    }

private:
    void select(const std::shared_ptr<Fw::Font>& font) {
        if (font.get() == font_) return;
        font_ = font.get();
        blank_ = font->StringWidth(L" ");
        two_blanks_ = font->StringWidth(L"  ");
    }

    const Fw::Font* font_ = nullptr;
    int blank_ = 0;
    int two_blanks_ = 0;
};

}  // namespace

struct TextMarkup::Impl {
    std::shared_ptr<Fw::Font> font;
    Fw::Color color{255, 255, 255, 255};
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int max_width = -1;
    int h_align = 0;
    int line_offset = 0;
    std::wstring text;
    std::shared_ptr<FontLoader> font_loader;
    std::shared_ptr<ImageLoader> image_loader;
    std::vector<Block> blocks;

    void prepare_blocks();
    std::vector<Block> parse() const;
    void layout(std::vector<Block>& parsed);
    int finish_line(size_t first, size_t end, int top);
    void draw(Fw::Graphics* g) const;
    bool read_tag_value(const std::wstring& text, size_t from, std::wstring& value, size_t& end) const;
};

bool TextMarkup::Impl::read_tag_value(const std::wstring& source, size_t from, std::wstring& value,
                                      size_t& end) const {
    if (from >= source.size() || (source[from] != L'\'' && source[from] != L'(')) return false;
    const size_t close = source.find_first_of(L"')", from + 1);
    if (close == std::wstring::npos) return false;
    value.clear();
    for (size_t i = from + 1; i < close; ++i) {
        if (source[i] != L' ') value.push_back(source[i]);
    }
    end = close + 1;
    return true;
}

std::vector<Block> TextMarkup::Impl::parse() const {
    std::vector<Block> out;
    Fw::Color current_color = color;
    std::shared_ptr<Fw::Font> current_font = font;
    const auto add_text = [&](size_t from, size_t to) {
        if (to <= from) return;
        Block b;
        b.color = current_color;
        b.font = current_font;
        b.text.assign(text, from, to - from);
        out.push_back(std::move(b));
    };
    static const std::wstring kKeywords[] = {L"color", L"font", L"image"};
    size_t start = 0;
    size_t i = 0;
    std::wstring value;
    while (i < text.size()) {
        const wchar_t c = text[i];
        if (c == L'\n' || c == L' ') {
            add_text(start, i);
            add_text(i, i + 1);
            start = i = i + 1;
            continue;
        }
        if (c != L'#') {
            ++i;
            continue;
        }
        int keyword = -1;
        for (int k = 0; k < 3 && keyword < 0; ++k) {
            if (text.compare(i + 1, kKeywords[k].size(), kKeywords[k]) == 0) keyword = k;
        }
        size_t end = 0;
        // One separator character follows the keyword, whatever it is.
        if (keyword < 0 || !read_tag_value(text, i + 1 + kKeywords[keyword].size() + 1, value, end)) {
            ++i;
            continue;
        }
        add_text(start, i);
        start = i = end;
        const bool restore = value.empty() || value == L"default";
        if (keyword == 0) {
            current_color = restore ? color : parse_color(value);
        } else if (keyword == 1) {
            if (restore) {
                current_font = font;
            } else {
                current_font = font_loader ? font_loader->load(to_ansi_string(value)) : nullptr;
            }
        } else if (image_loader) {
            if (std::shared_ptr<Fw::Image> image = image_loader->load(to_ansi_string(value))) {
                Block b;
                b.color = current_color;
                b.image = std::move(image);
                out.push_back(std::move(b));
            }
        }
    }
    add_text(start, text.size());
    return out;
}

int TextMarkup::Impl::finish_line(size_t first, size_t end, int top) {
    if (first >= end) return 0;
    const Block& last = blocks[end - 1];
    const int line_width = last.x + last.width - blocks[first].x;
    int line_height = 0;
    for (size_t i = first; i < end; ++i) {
        const Block& b = blocks[i];
        if (b.font) line_height = std::max(line_height, b.font->GetHeight());
        if (b.image) line_height = std::max(line_height, b.image->GetHeight());
    }
    for (size_t i = first; i < end; ++i) {
        Block& b = blocks[i];
        if (b.font) {
            b.y = top + line_height - b.font->GetHeight() + b.font->GetAscent();
        } else if (b.image) {
            b.y = top + line_height - b.image->GetHeight();
        }
        b.line_width = line_width;
        b.line_height = line_height;
    }
    width = std::max(width, line_width);
    return line_height;
}

// The line and the current word are runs at the end of the laid-out blocks: the word
// always ends the line, so moving it to a new line only moves the line's start.
void TextMarkup::Impl::layout(std::vector<Block>& parsed) {
    blocks.clear();
    blocks.reserve(parsed.size());
    width = height = 0;
    BlankWidths widths;
    int y = 0;
    int x = 0;
    int64_t line_sum = 0;
    size_t line_start = 0;
    size_t word_start = 0;
    int word_width = 0;
    const auto new_line = [&](size_t first) {
        y += finish_line(line_start, first, y) + line_offset;
        line_start = word_start = first;
        word_width = 0;
    };
    size_t i = 0;
    while (i < parsed.size()) {
        Block& b = parsed[i];
        if (is_newline(b)) {
            const int h = line_start < blocks.size() ? finish_line(line_start, blocks.size(), y)
                                                     : (b.font ? b.font->GetHeight() : 0);
            y += h + line_offset;
            line_start = word_start = blocks.size();
            word_width = x = 0;
            line_sum = 0;
            ++i;
            continue;
        }
        if (b.font) {
            const int w = b.font->StringWidth(b.text);
            b.width = w;
            if (fits(line_sum + w, max_width)) {
                line_sum += w;
                b.x = x;
                b.y = 0;
                x += widths.advance(b.font, b.text);
                if (is_blank(b)) {
                    word_start = blocks.size();
                    word_width = 0;
                } else {
                    blocks.push_back(b);
                    word_width += w;
                }
                ++i;
                continue;
            }
            if (is_blank(b)) {
                new_line(blocks.size());
                x = 0;
                line_sum = 0;
                ++i;
                continue;
            }
            // The word so far moves to a new line and starts it at 0.
            const int moved_width = word_width;
            const size_t moved = word_start;
            new_line(moved);
            word_start = blocks.size();
            if (moved < blocks.size()) {
                const int shift = blocks[moved].x;
                for (size_t k = moved; k < blocks.size(); ++k) blocks[k].x -= shift;
            }
            x = moved_width;
            line_sum = moved_width;
            if (fits(line_sum + w, max_width)) continue;
            size_t cut = 0;
            int64_t sum = 0;
            for (; cut < b.text.size(); ++cut) {
                sum += b.font->StringWidth(std::wstring(1, b.text[cut]));
                if (!fits(sum + line_sum, max_width)) break;
            }
            if (cut == b.text.size()) {
                // Kerning makes the word wider than its letters: no letter overflows. A
                // line with something on it ends first; an empty one takes the word alone.
                if (line_sum != 0) {
                    new_line(blocks.size());
                    x = 0;
                    line_sum = 0;
                    continue;
                }
                b.x = x;
                b.y = 0;
                blocks.push_back(b);
                new_line(blocks.size());
                x = 0;
                line_sum = 0;
                // Blanks after it fall at the break, as blanks that overflow do.
                for (++i; i < parsed.size() && parsed[i].font && is_blank(parsed[i]);) ++i;
                continue;
            }
            if (cut == 0 && line_sum == 0) cut = 1;
            Block head = b;
            head.text.resize(cut);
            head.width = head.font->StringWidth(head.text);
            head.x = x;
            head.y = 0;
            b.text.erase(0, cut);
            blocks.push_back(std::move(head));
            new_line(blocks.size());
            x = 0;
            line_sum = 0;
            // A one-letter word cut on an empty line has nothing left to place.
            if (b.text.empty()) ++i;
            continue;
        }
        if (b.image) {
            const int iw = b.image->GetWidth();
            b.width = iw;
            if (line_sum != 0 && !fits(line_sum + iw, max_width)) {
                new_line(blocks.size());
                b.x = 0;
                x = iw;
                line_sum = iw;
            } else {
                b.x = x;
                x += iw;
                line_sum += iw;
            }
            b.y = 0;
            blocks.push_back(b);
            word_width += iw;
            ++i;
            continue;
        }
        b.width = 0;
        b.x = x;
        blocks.push_back(b);
        ++i;
    }
    height = y + finish_line(line_start, blocks.size(), y);
    if (h_align == 1 || h_align == 2) {
        for (Block& b : blocks) b.x += h_align == 1 ? (width - b.line_width) / 2 : width - b.line_width;
    }
}

void TextMarkup::Impl::prepare_blocks() {
    if (!blocks.empty()) return;
    ProfileBlock scope("TextMarkup::Impl::prepare_blocks()");
    std::vector<Block> parsed = parse();
    layout(parsed);
}

void TextMarkup::Impl::draw(Fw::Graphics* g) const {
    const Fw::Rect no_clip{0, 0, 0, 0};
    for (const Block& b : blocks) {
        if (b.image) {
            draw_image(b.image, g, x + b.x, y + b.y);
        } else if (b.font) {
            b.font->DrawString(g, x + b.x, y + b.y, b.text, b.color, no_clip);
        } else if (b.text.find_first_not_of(L" \n") != std::wstring::npos) {
            Fw::warn_text_without_font(b.text);
        }
    }
}

TextMarkup::TextMarkup() : impl_(std::make_unique<Impl>()) {}
TextMarkup::~TextMarkup() = default;

void TextMarkup::set_text(const std::wstring& text) {
    impl_->text = text;
    TextParams escapes;
    escapes.set(L"\\n", L"\n");
    escapes.apply(impl_->text);
    impl_->blocks.clear();
}

const std::wstring& TextMarkup::get_text() const { return impl_->text; }

void TextMarkup::set_font(const std::shared_ptr<Fw::Font>& font) {
    impl_->font = font;
    impl_->blocks.clear();
}

const std::shared_ptr<Fw::Font>& TextMarkup::get_font() const { return impl_->font; }

void TextMarkup::set_color(const Fw::Color& color) {
    impl_->color = color;
    impl_->blocks.clear();
}

const Fw::Color& TextMarkup::get_color() const { return impl_->color; }

void TextMarkup::set_max_width(int width) {
    impl_->max_width = width;
    impl_->blocks.clear();
}

int TextMarkup::get_max_width() const { return impl_->max_width; }

void TextMarkup::set_h_align(int align) {
    impl_->h_align = align;
    impl_->blocks.clear();
}

int TextMarkup::get_h_align() const { return impl_->h_align; }

void TextMarkup::set_line_offset(int offset) {
    impl_->line_offset = offset;
    impl_->blocks.clear();
}

int TextMarkup::get_line_offset() const { return impl_->line_offset; }

void TextMarkup::set_font_loader(const std::shared_ptr<FontLoader>& loader) {
    impl_->font_loader = loader;
    impl_->blocks.clear();
}

const std::shared_ptr<TextMarkup::FontLoader>& TextMarkup::get_font_loader() const { return impl_->font_loader; }

void TextMarkup::set_image_loader(const std::shared_ptr<ImageLoader>& loader) {
    impl_->image_loader = loader;
    impl_->blocks.clear();
}

const std::shared_ptr<TextMarkup::ImageLoader>& TextMarkup::get_image_loader() const {
    return impl_->image_loader;
}

void TextMarkup::set_position(int x, int y) {
    impl_->x = x;
    impl_->y = y;
}

std::pair<int, int> TextMarkup::get_position() const { return {impl_->x, impl_->y}; }

std::pair<int, int> TextMarkup::get_text_dimensions() {
    impl_->prepare_blocks();
    return {impl_->width, impl_->height};
}

int TextMarkup::get_ink_overhang() {
    impl_->prepare_blocks();
    int bottom = impl_->height;
    // Fonts repeat from block to block; each is asked once.
    const Fw::Font* last_font = nullptr;
    int ink_descent = 0;
    for (const Block& b : impl_->blocks) {
        if (!b.font) continue;
        if (b.font.get() != last_font) {
            last_font = b.font.get();
            ink_descent = b.font->GetInkDescent();
        }
        bottom = std::max(bottom, b.y + ink_descent);
    }
    return bottom - impl_->height;
}

void TextMarkup::draw(Fw::Graphics* g) {
    impl_->prepare_blocks();
    if (g != nullptr) impl_->draw(g);
}

size_t TextMarkup::get_block_count() {
    impl_->prepare_blocks();
    return impl_->blocks.size();
}

const TextMarkup::Block& TextMarkup::get_block(size_t index) {
    impl_->prepare_blocks();
    return impl_->blocks.at(index);
}

}  // namespace kolta::fw
