#pragma once
// What a message box shows and how it is handed to the process that shows it: the request
// and its bytes on the pipe, the text made into lines that fit the box (any bytes in: a
// text of thousands of lines or of broken UTF-8 still gives a box of a bounded size), and
// where the icon, the text and the buttons lie. Pure functions, no window system.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct BoxButton {
    int id;
    std::string text;
    // kBoxReturnDefault, kBoxEscapeDefault.
    unsigned flags;
};

struct BoxRequest {
    // kBoxError, kBoxWarning, kBoxInformation: the icon.
    unsigned flags = 0;
    std::string caption;
    std::string text;
    // None: one "OK".
    std::vector<BoxButton> buttons;
};

// The icon bits and the button defaults (the window system's message box values).
constexpr unsigned kBoxError = 0x10;
constexpr unsigned kBoxWarning = 0x20;
constexpr unsigned kBoxInformation = 0x40;
constexpr unsigned kBoxReturnDefault = 0x1;
constexpr unsigned kBoxEscapeDefault = 0x2;

// The most of a text, a caption and a label that is sent to the box: a box shows far less.
constexpr std::size_t kBoxMaxTextBytes = 64 * 1024;
constexpr std::size_t kBoxMaxLabelBytes = 1024;
// The most buttons a box shows; the default ones among the further are still taken by
// Return and Escape.
constexpr std::size_t kBoxMaxButtons = 12;

// The request as sent on the pipe: a header line, then each field as its length in digits,
// a line end and its bytes. Texts longer than the bounds above are cut.
std::string encode_box_request(const BoxRequest& request);
enum class BoxDecoded { whole, partial, bad };
// Reads a request from the bytes received so far.
BoxDecoded decode_box_request(const std::string& bytes, BoxRequest& request);
// Whether the request's text is longer than what is sent of it.
bool box_text_cut_for_sending(const BoxRequest& request);

// A text as the box draws it: UTF-8 decoded (a broken sequence is U+FFFD), "\r\n" and "\r"
// made "\n", a tab four blanks, every other control character left out.
std::u32string box_characters(const std::string& utf8);

// The advance of a character in pixels.
using BoxAdvance = std::function<int(char32_t)>;

struct BoxLines {
    std::vector<std::u32string> lines;
    // Some of the text is not shown: the last line shown ends in "…".
    bool cut = false;
};
// The text broken into lines no wider than width: at blanks where a line has one, else
// between characters; at most max_lines of them.
BoxLines box_lines(const std::u32string& text, int width, int max_lines, const BoxAdvance& advance);
// The line itself when it fits width, else its start that fits with "…" after it.
std::u32string box_fitted_line(const std::u32string& line, int width, const BoxAdvance& advance);
int box_line_width(const std::u32string& line, const BoxAdvance& advance);

struct BoxRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct BoxLayout {
    int width = 0, height = 0;
    bool icon = false;
    BoxRect icon_rect;
    // The text's top-left corner and its line height.
    int text_x = 0, text_y = 0, line_height = 0;
    BoxLines text;
    // The buttons shown, in the request's order, their labels fitted.
    std::vector<BoxRect> buttons;
    std::vector<std::u32string> labels;
    std::vector<int> ids;
    std::vector<unsigned> button_flags;
};
// Where everything lies; a box without buttons gets one "OK" (id 0, both defaults).
BoxLayout lay_out_box(const BoxRequest& request, int line_height, const BoxAdvance& advance);

}  // namespace platform
