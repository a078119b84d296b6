#include "platform/box_layout.h"

#include <algorithm>
#include <charconv>

#include "platform/text.h"

namespace platform {

namespace {

constexpr char kHeader[] = "box 1\n";
constexpr std::size_t kMaxFieldDigits = 12;

constexpr char32_t kEllipsis = U'\u2026';

// The box's measures in pixels.
constexpr int kMargin = 14;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kTextWidth = 560;
constexpr int kMaxLines = 30;
constexpr int kMinWidth = 260;
constexpr int kButtonHeight = 26;
constexpr int kButtonMinWidth = 84;
constexpr int kButtonPadding = 14;
constexpr int kButtonGap = 8;
constexpr int kButtonMaxLabel = 240;
constexpr int kTextToButtons = 18;

void put_field(std::string& out, const std::string& value) {
    out += std::to_string(value.size());
    out += '\n';
    out += value;
}

// A field at position; false when the bytes end first (partial) or do not read (bad).
bool take_field(const std::string& bytes, std::size_t& position, std::string& value, bool& bad) {
    const std::size_t end = bytes.find('\n', position);
    if (end == std::string::npos) {
        bad = bytes.size() - position > kMaxFieldDigits;
        return false;
    }
    std::size_t length = 0;
    const char* first = bytes.data() + position;
    const char* last = bytes.data() + end;
    const auto [stop, error] = std::from_chars(first, last, length);
    if (error != std::errc() || stop != last || first == last || length > kBoxMaxTextBytes) {
        bad = true;
        return false;
    }
    if (bytes.size() - (end + 1) < length) return false;
    value.assign(bytes, end + 1, length);
    position = end + 1 + length;
    return true;
}

bool take_number(const std::string& bytes, std::size_t& position, unsigned long& number, bool& bad) {
    std::string text;
    if (!take_field(bytes, position, text, bad)) return false;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || stop != text.data() + text.size() || text.empty()) {
        bad = true;
        return false;
    }
    return true;
}

// A UTF-8 text cut to at most limit bytes, at the start of a character.
std::string cut_utf8(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

std::string encode_box_request(const BoxRequest& request) {
    std::string out = kHeader;
    put_field(out, std::to_string(request.flags));
    put_field(out, cut_utf8(request.caption, kBoxMaxLabelBytes));
    put_field(out, cut_utf8(request.text, kBoxMaxTextBytes));
    put_field(out, std::to_string(request.buttons.size()));
    for (const BoxButton& button : request.buttons) {
        put_field(out, std::to_string(button.id));
        put_field(out, std::to_string(button.flags));
        put_field(out, cut_utf8(button.text, kBoxMaxLabelBytes));
    }
    return out;
}

bool box_text_cut_for_sending(const BoxRequest& request) { return request.text.size() > kBoxMaxTextBytes; }

BoxDecoded decode_box_request(const std::string& bytes, BoxRequest& request) {
    constexpr std::size_t header = sizeof kHeader - 1;
    if (bytes.compare(0, std::min(bytes.size(), header), kHeader, std::min(bytes.size(), header)) != 0)
        return BoxDecoded::bad;
    if (bytes.size() < header) return BoxDecoded::partial;
    std::size_t position = header;
    bool bad = false;
    BoxRequest read;
    unsigned long flags = 0, count = 0;
    const auto result = [&] { return bad ? BoxDecoded::bad : BoxDecoded::partial; };
    if (!take_number(bytes, position, flags, bad) || !take_field(bytes, position, read.caption, bad) ||
        !take_field(bytes, position, read.text, bad) || !take_number(bytes, position, count, bad))
        return result();
    // Far more than a box shows, and still a bound on what is read.
    if (count > 1000) return BoxDecoded::bad;
    read.flags = static_cast<unsigned>(flags);
    for (unsigned long i = 0; i < count; ++i) {
        unsigned long id = 0, button_flags = 0;
        BoxButton button{};
        if (!take_number(bytes, position, id, bad) || !take_number(bytes, position, button_flags, bad) ||
            !take_field(bytes, position, button.text, bad))
            return result();
        if (id > 0xFFFF) return BoxDecoded::bad;
        button.id = static_cast<int>(id);
        button.flags = static_cast<unsigned>(button_flags);
        read.buttons.push_back(std::move(button));
    }
    if (position != bytes.size()) return BoxDecoded::bad;
    request = std::move(read);
    return BoxDecoded::whole;
}

std::u32string box_characters(const std::string& utf8) {
    const std::wstring wide = utf8_to_wide(utf8);
    std::u32string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const auto c = static_cast<char32_t>(wide[i]);
        if (c == U'\r') {
            out += U'\n';
            if (i + 1 < wide.size() && wide[i + 1] == L'\n') ++i;
        } else if (c == U'\n') {
            out += c;
        } else if (c == U'\t') {
            out.append(4, U' ');
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            continue;
        } else {
            out += c;
        }
    }
    return out;
}

int box_line_width(const std::u32string& line, const BoxAdvance& advance) {
    int width = 0;
    for (char32_t c : line) width += advance(c);
    return width;
}

namespace {

// The start of line that fits width with "…" after it.
std::u32string ellipsized(const std::u32string& line, int width, const BoxAdvance& advance) {
    const int room = width - advance(kEllipsis);
    std::u32string out;
    int used = 0;
    for (char32_t c : line) {
        const int w = advance(c);
        if (used + w > room) break;
        out += c;
        used += w;
    }
    while (!out.empty() && out.back() == U' ') out.pop_back();
    return out + kEllipsis;
}

}  // namespace

std::u32string box_fitted_line(const std::u32string& line, int width, const BoxAdvance& advance) {
    if (box_line_width(line, advance) <= width) return line;
    return ellipsized(line, width, advance);
}

BoxLines box_lines(const std::u32string& text, int width, int max_lines, const BoxAdvance& advance) {
    BoxLines result;
    max_lines = std::max(1, max_lines);
    width = std::max(1, width);
    std::size_t position = 0;
    // One more line than shown is looked for: it tells a text that is cut.
    while (position <= text.size() && static_cast<int>(result.lines.size()) <= max_lines) {
        const std::size_t end = std::min(text.find(U'\n', position), text.size());
        std::size_t start = position;
        do {
            // The longest piece of [start, end) that fits, broken after its last blank
            // where it has one; at least one character, so that every pass moves on.
            std::size_t stop = start;
            std::size_t last_blank = std::u32string::npos;
            int used = 0;
            while (stop < end) {
                const int w = advance(text[stop]);
                if (stop > start && used + w > width) break;
                if (text[stop] == U' ') last_blank = stop;
                used += w;
                ++stop;
            }
            std::size_t next = stop;
            if (stop < end) {
                // Broken at the blank that did not fit, else after the last blank taken;
                // the blanks at the break go.
                if (text[stop] != U' ' && last_blank != std::u32string::npos && last_blank > start) {
                    stop = last_blank;
                    next = last_blank;
                }
                while (next < end && text[next] == U' ') ++next;
            }
            result.lines.push_back(text.substr(start, stop - start));
            start = next;
        } while (start < end && static_cast<int>(result.lines.size()) <= max_lines);
        position = end + 1;
    }
    if (static_cast<int>(result.lines.size()) > max_lines) {
        result.lines.resize(static_cast<std::size_t>(max_lines));
        result.cut = true;
        result.lines.back() = ellipsized(result.lines.back(), width, advance);
    }
    return result;
}

BoxLayout lay_out_box(const BoxRequest& request, int line_height, const BoxAdvance& advance) {
    BoxLayout layout;
    layout.line_height = std::max(1, line_height);
    layout.icon = (request.flags & (kBoxError | kBoxWarning | kBoxInformation)) != 0;
    layout.text = box_lines(box_characters(request.text), kTextWidth, kMaxLines, advance);
    int text_width = 0;
    for (const std::u32string& line : layout.text.lines) text_width = std::max(text_width, box_line_width(line, advance));
    const int text_height = static_cast<int>(layout.text.lines.size()) * layout.line_height;
    layout.text_x = kMargin + (layout.icon ? kIconSize + kIconGap : 0);
    layout.text_y = kMargin;
    if (layout.icon) {
        layout.icon_rect = {kMargin, kMargin, kIconSize, kIconSize};
        // A short text stands beside the middle of the icon.
        if (text_height < kIconSize) layout.text_y = kMargin + (kIconSize - text_height) / 2;
    }
    const int top_height = std::max(layout.icon ? kIconSize : 0, layout.text_y - kMargin + text_height);

    std::vector<BoxButton> buttons = request.buttons;
    if (buttons.empty()) buttons.push_back({0, "OK", kBoxReturnDefault | kBoxEscapeDefault});
    if (buttons.size() > kBoxMaxButtons) buttons.resize(kBoxMaxButtons);
    std::vector<int> widths;
    for (const BoxButton& button : buttons) {
        layout.labels.push_back(box_fitted_line(box_characters(button.text), kButtonMaxLabel, advance));
        layout.ids.push_back(button.id);
        layout.button_flags.push_back(button.flags);
        widths.push_back(std::max(kButtonMinWidth, box_line_width(layout.labels.back(), advance) + 2 * kButtonPadding));
    }

    // Rows of buttons no wider than the text's room, right-aligned.
    const int room = std::max(kMinWidth - 2 * kMargin, layout.text_x - kMargin + std::max(text_width, kTextWidth / 2));
    std::vector<std::vector<std::size_t>> rows(1);
    int row_width = 0, widest_row = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int added = (rows.back().empty() ? 0 : kButtonGap) + widths[i];
        if (!rows.back().empty() && row_width + added > room) {
            rows.emplace_back();
            row_width = 0;
        }
        row_width += rows.back().empty() ? widths[i] : added;
        rows.back().push_back(i);
        widest_row = std::max(widest_row, row_width);
    }
    const int content = std::max({kMinWidth - 2 * kMargin, layout.text_x - kMargin + text_width, widest_row});
    layout.width = content + 2 * kMargin;
    const int buttons_top = kMargin + top_height + kTextToButtons;
    layout.buttons.resize(buttons.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int used = 0;
        for (std::size_t i : rows[r]) used += (used ? kButtonGap : 0) + widths[i];
        int x = layout.width - kMargin - used;
        const int y = buttons_top + static_cast<int>(r) * (kButtonHeight + kButtonGap);
        for (std::size_t i : rows[r]) {
            layout.buttons[i] = {x, y, widths[i], kButtonHeight};
            x += widths[i] + kButtonGap;
        }
    }
    layout.height = buttons_top + static_cast<int>(rows.size()) * (kButtonHeight + kButtonGap) - kButtonGap + kMargin;
    return layout;
}

}  // namespace platform
