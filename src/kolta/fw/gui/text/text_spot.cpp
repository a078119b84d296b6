#include "kolta/fw/gui/text/text_spot.h"

#include <algorithm>
#include <vector>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "kolta/fw/gui/text/drawn_text_checks.h"
#include "kolta/profiler.h"

namespace kolta::fw {

namespace {

void replace_all(std::wstring& text, const std::wstring& from, const std::wstring& to) {
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

struct TextSpot::Impl {
    explicit Impl(TextSpot& spot) : owner(spot) {}

    TextSpot& owner;
    std::wstring text;
    std::shared_ptr<Fw::Font> font;
    Fw::Color color{0, 0, 0, 255};
    int align = 0;
    int rect_alignment_hor = 0;
    int rect_alignment_ver = 0;
    int visible_chars = 0;
    int appearing_chars = 0;
    float appearing_factor = 0.5f;
    std::pair<int, int> text_size{0, 0};
    bool wrap_words = true;
    int paragraph_indent = 0;
    int paragraph_spacing = 0;
    std::function<void()> on_text_changed;
    std::vector<Line> lines;
    std::string path;
    // Whether the text as it stands now was looked over for the warnings.
    bool checked = false;

    void ensure_lines() {
        if (!lines.empty()) return;
        if (font && !text.empty()) {
            build_lines();
        } else {
            text_size = {0, 0};
        }
    }
    void build_lines();
    int line_x(const Line& line) const;
    void draw(Fw::Graphics* g);
    void check(int text_top);
};

void TextSpot::Impl::build_lines() {
    text_size = {0, 0};
    lines.clear();
    const int available = owner.get_dimensions().first;
    const int size = int(text.size());
    int c = -1;
    int pending_x = paragraph_indent;
    int pending_y = 0;
    int last_blank = -1;
    const auto store = [&](int from, int to) {
        lines.push_back(Line{text.substr(size_t(from), size_t(std::max(0, to - from))), pending_x, pending_y});
    };
    for (int i = 0; i < size; ++i) {
        const wchar_t ch = text[size_t(i)];
        if (ch == L'\n') {
            store(c + 1, i);
            c = i;
            last_blank = -1;
            pending_x = paragraph_indent;
            pending_y = paragraph_spacing;
            continue;
        }
        if (ch == L' ') last_blank = i;
        const int width = font->StringWidth(text.substr(size_t(c + 1), size_t(i - c))) + pending_x;
        if (width > available) {
            if (last_blank > c) {
                store(c + 1, last_blank);
                c = last_blank;
                last_blank = -1;
                pending_x = pending_y = 0;
            } else if (wrap_words) {
                store(c + 1, i);
                c = i - 1;
                pending_x = pending_y = 0;
            }
        } else if (i == size - 1) {
            store(c + 1, i + 1);
            c = i;
        }
    }
    if (c + 1 < size) store(c + 1, size);
    int width = 0;
    int height = 0;
    const int spacing = font->GetLineSpacingOffset();
    for (const Line& line : lines) {
        width = std::max(width, line.x_offset + font->StringWidth(line.text));
        height += font->GetHeight() + spacing + line.y_offset;
    }
    if (!lines.empty()) height -= spacing;
    text_size = {width, height};
}

int TextSpot::Impl::line_x(const Line& line) const {
    const SpotRect& rect = owner.get_rect();
    const int spot_width = rect.right - rect.left;
    int x = rect.left;
    if (align == 1) {
        x += (spot_width - font->StringWidth(line.text)) / 2;
    } else if (align != 0) {
        x += spot_width - font->StringWidth(line.text);
    } else if (rect_alignment_hor == 1) {
        x += (spot_width - text_size.first) / 2;
    } else if (rect_alignment_hor == 2) {
        x += spot_width - text_size.first;
    }
    return x + line.x_offset;
}

// The words and the glyphs are looked over where they are drawn; the spot adds what only
// its layout knows: lines that reach past its box, on either axis.
void TextSpot::Impl::check(int text_top) {
    checked = true;
    const SpotRect& rect = owner.get_rect();
    // The clip below lets the last line's feet pass the foot by the ink overhang: a box
    // shorter than its lines cuts them all the same.
    bool cut = text_top < rect.top || text_top + text_size.second > rect.bottom + 1;
    for (const Line& line : lines) {
        if (cut) break;
        const int x = line_x(line);
        cut = x < rect.left || x + font->StringWidth(line.text) > rect.right + 1;
    }
    if (cut) warn_drawn_text(kTextCut, path, text);
}

void TextSpot::Impl::draw(Fw::Graphics* g) {
    ProfileBlock scope("TextSpot::on_draw");
    if (text.empty()) return;
    if (!font) {
        if (!checked) warn_drawn_text(kTextWithoutFont, path.empty() ? Fw::DrawnTextPlace::current_path() : path, text);
        checked = true;
        return;
    }
    const Fw::DrawnTextPlace place(path);
    ensure_lines();
    const SpotRect& rect = owner.get_rect();
    const int spot_height = rect.bottom - rect.top;
    int y = rect.top + font->GetAscent();
    if (rect_alignment_ver == 1) {
        y += (spot_height - text_size.second) / 2;
    } else if (rect_alignment_ver == 2) {
        y += spot_height - text_size.second;
    }
    if (!checked) check(y - font->GetAscent());
    Fw::Color fading = color;
    fading.mAlpha = int32_t(appearing_factor * float(color.mAlpha));
    // The feet of the last line's letters may reach below a rect fitted to the text:
    // they are drawn, not cut.
    const Fw::Rect clip{rect.left + int(g->mTransX), rect.top + int(g->mTransY), rect.right - rect.left + 1,
                        spot_height + 1 + owner.get_ink_overhang()};
    // A negative count reveals nothing rather than everything.
    int solid = std::max(0, visible_chars);
    int appearing = std::max(0, appearing_chars);
    for (const Line& line : lines) {
        if (solid == 0 && appearing == 0) break;
        y += line.y_offset;
        int x = line_x(line);
        std::wstring shown = line.text;
        shown.erase(std::remove(shown.begin(), shown.end(), L'\n'), shown.end());
        const int length = int(shown.size());
        std::wstring offered;
        if (solid >= length) {
            if (!shown.empty()) font->DrawString(g, x, y, shown, color, clip);
            solid -= length;
        } else if (solid > 0) {
            const std::wstring head = shown.substr(0, size_t(solid));
            font->DrawString(g, x, y, head, color, clip);
            const wchar_t next = shown[size_t(solid)];
            x += font->StringWidth(head) + font->CharWidthAfter(next, head.back()) - font->CharWidth(next);
            offered = shown.substr(size_t(solid));
            solid = 0;
        } else {
            offered = shown;
        }
        if (appearing > 0 && !offered.empty()) {
            const int count = std::min(appearing, int(offered.size()));
            font->DrawString(g, x, y, offered.substr(0, size_t(count)), fading, clip);
            appearing -= count;
        }
        y += font->GetHeight() + font->GetLineSpacingOffset();
    }
}

TextSpot::TextSpot() : impl_(std::make_unique<Impl>(*this)) {}
TextSpot::~TextSpot() = default;

void TextSpot::set_text(const std::wstring& text) {
    if (text == impl_->text) return;
    std::wstring expanded = text;
    replace_all(expanded, L"\\n", L"\n");
    replace_all(expanded, L"&quot;", L"\"");
    replace_all(expanded, L"\\t", L"    ");
    impl_->text = std::move(expanded);
    impl_->lines.clear();
    impl_->checked = false;
    impl_->visible_chars = int(text.size());
    if (impl_->on_text_changed) impl_->on_text_changed();
}

const std::wstring& TextSpot::get_text() const { return impl_->text; }

void TextSpot::set_font(const std::shared_ptr<Fw::Font>& font) {
    impl_->font = font;
    impl_->lines.clear();
    impl_->checked = false;
}

const std::shared_ptr<Fw::Font>& TextSpot::get_font() const { return impl_->font; }

void TextSpot::set_color(const Fw::Color& color) {
    ProfileBlock scope("TextSpotProp::set_color");
    impl_->color = color;
}

const Fw::Color& TextSpot::get_color() const { return impl_->color; }
void TextSpot::set_align(int align) { impl_->align = align; }
int TextSpot::get_align() const { return impl_->align; }
void TextSpot::set_rect_alignment_hor(int align) { impl_->rect_alignment_hor = align; }
int TextSpot::get_rect_alignment_hor() const { return impl_->rect_alignment_hor; }
void TextSpot::set_rect_alignment_ver(int align) { impl_->rect_alignment_ver = align; }
int TextSpot::get_rect_alignment_ver() const { return impl_->rect_alignment_ver; }
void TextSpot::set_visible_chars(int count) { impl_->visible_chars = count; }
int TextSpot::get_visible_chars() const { return impl_->visible_chars; }

void TextSpot::set_appearing(int count, float factor) {
    impl_->appearing_chars = count;
    impl_->appearing_factor = factor;
}

int TextSpot::get_appearing_chars() const { return impl_->appearing_chars; }
float TextSpot::get_appearing_factor() const { return impl_->appearing_factor; }
void TextSpot::set_wrap_words(bool wrap) { impl_->wrap_words = wrap; }

void TextSpot::set_paragraph_offsets(int indent, int spacing) {
    impl_->paragraph_indent = indent;
    impl_->paragraph_spacing = spacing;
}

void TextSpot::set_on_text_changed(std::function<void()> callback) { impl_->on_text_changed = std::move(callback); }
void TextSpot::set_path(const std::string& path) { impl_->path = path; }
const std::string& TextSpot::get_path() const { return impl_->path; }

std::pair<int, int> TextSpot::get_text_dimensions() {
    impl_->ensure_lines();
    return impl_->text_size;
}

void TextSpot::fit_to_text() {
    const auto [width, height] = get_text_dimensions();
    set_dimensions(width, height);
}

int TextSpot::get_ink_overhang() {
    impl_->ensure_lines();
    if (!impl_->font || impl_->lines.empty()) return 0;
    return std::max(0, impl_->font->GetInkDescent() - impl_->font->GetDescent());
}

int TextSpot::get_line_count() {
    impl_->ensure_lines();
    return int(impl_->lines.size());
}

std::wstring TextSpot::get_line(int index) {
    impl_->ensure_lines();
    if (index < 0 || index >= int(impl_->lines.size())) return std::wstring();
    return impl_->lines[size_t(index)].text;
}

std::pair<int, int> TextSpot::get_line_offset(int index) {
    impl_->ensure_lines();
    if (index < 0 || index >= int(impl_->lines.size())) return {0, 0};
    const Line& line = impl_->lines[size_t(index)];
    return {line.x_offset, line.y_offset};
}

void TextSpot::on_draw(Fw::Graphics* g) {
    if (g != nullptr) impl_->draw(g);
}

void TextSpot::on_dimensions_changed() {
    impl_->lines.clear();
    impl_->checked = false;
}

void TextReveal::set(int chars, float seconds) {
    chars_per_time = chars;
    time_appear = seconds;
    active = seconds != 0;
}

void TextReveal::restart(TextSpot& spot) {
    if (!active) return;
    shown = 0;
    appearing = chars_per_time;
    fraction = 0;
    elapsed = 0;
    spot.set_appearing(chars_per_time, 0);
    spot.set_visible_chars(0);
}

void TextReveal::update(TextSpot& spot, float seconds) {
    if (!active) return;
    // A negative period would never end the catch-up loop: such a reveal shows everything.
    if (time_appear < 0) {
        shown = int(spot.get_text().size());
        spot.set_visible_chars(shown);
        return;
    }
    elapsed += seconds;
    while (elapsed > time_appear) {
        shown += chars_per_time;
        elapsed -= time_appear;
    }
    fraction = elapsed / time_appear;
    spot.set_visible_chars(shown);
    spot.set_appearing(appearing, fraction);
}

}  // namespace kolta::fw
