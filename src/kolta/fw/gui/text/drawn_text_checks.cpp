#include "kolta/fw/gui/text/drawn_text_checks.h"

#include <cwctype>

#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"

namespace kolta::fw {

namespace {

bool name_char(wchar_t c) { return c == L'_' || (c < 128 && std::iswalnum(wint_t(c))); }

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
    return "\"" + to_ansi_string(shown) + "\"";
}

void warn_drawn_text(const char* what, const std::string& path, const std::wstring& text) {
    channels::warn_once(std::string(what) + ": " + drawn_text_place(path, text));
}

void check_drawn_words(const std::string& path, const std::wstring& text) {
    if (has_unreplaced_parameter(text)) warn_drawn_text(kTextWithParameter, path, text);
    if (has_layout_path(text)) warn_drawn_text(kTextWithPath, path, text);
}

}  // namespace kolta::fw
