#include "kolta/text_params.h"

#include <locale>
#include <sstream>

namespace kolta {
namespace {

template <class Number>
std::wstring stream_text(Number value) {
    std::wostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

template <class Text>
void apply_values(const std::map<Text, Text>& values, Text& text) {
    for (const auto& [placeholder, value] : values) {
        if (placeholder.empty()) continue;
        std::size_t at = text.find(placeholder);
        while (at != Text::npos) {
            text.replace(at, placeholder.size(), value);
            // Searching again from the start would never end for a value that holds
            // its own placeholder.
            at = text.find(placeholder, at + value.size());
        }
    }
}

}  // namespace

void TextParams::set(const wchar_t* placeholder, const wchar_t* value) {
    values_[placeholder] = value ? value : L"";
}
void TextParams::set(const wchar_t* placeholder, const std::wstring& value) { values_[placeholder] = value; }
void TextParams::set(const std::wstring& placeholder, const wchar_t* value) {
    values_[placeholder] = value ? value : L"";
}
void TextParams::set(const std::wstring& placeholder, const std::wstring& value) { values_[placeholder] = value; }
void TextParams::set(const wchar_t* placeholder, float value) { values_[placeholder] = stream_text(value); }
void TextParams::set(const std::wstring& placeholder, float value) { values_[placeholder] = stream_text(value); }
void TextParams::set(const wchar_t* placeholder, int value) { values_[placeholder] = stream_text(value); }
void TextParams::set(const std::wstring& placeholder, int value) { values_[placeholder] = stream_text(value); }
void TextParams::set(const wchar_t* placeholder, unsigned int value) { values_[placeholder] = stream_text(value); }
void TextParams::set(const std::wstring& placeholder, unsigned int value) {
    values_[placeholder] = stream_text(value);
}

void TextParams::apply(std::wstring& text) const { apply_values(values_, text); }

void StringParams::set(const char* placeholder, const char* value) { values_[placeholder] = value ? value : ""; }
void StringParams::set(const char* placeholder, const std::string& value) { values_[placeholder] = value; }

void StringParams::apply(std::string& text) const { apply_values(values_, text); }

}  // namespace kolta
