#include "kolta/xml/xml_node.h"

#include <climits>
#include <cwchar>

#include "platform/c_locale.h"

namespace kolta::fw::xml {

int text_as_int(const std::wstring& text) {
    // The wide-string-to-long conversion of a 32-bit long: out-of-range values clamp.
    const long long value = std::wcstoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float text_as_float(const std::wstring& text) {
    // Only ASCII can be part of a number; the C-locale parse takes the longest prefix.
    std::string ascii;
    for (wchar_t c : text) {
        if (c <= 0 || c >= 0x80) break;
        ascii.push_back(static_cast<char>(c));
    }
    return static_cast<float>(platform::strtod_c(ascii.c_str()));
}

const Attribute* Node::find_attribute(const std::string& name) const {
    const auto it = attributes_.find(name);
    return it == attributes_.end() ? nullptr : &*it;
}

}  // namespace kolta::fw::xml
