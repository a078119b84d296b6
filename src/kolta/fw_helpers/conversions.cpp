#include "kolta/fw_helpers/conversions.h"

#include <cstdint>

namespace Fw {
namespace {

int digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

template <class Text>
bool text_to_int(const Text& text, int& result) {
    result = 0;
    if (text.empty()) return false;
    // Unsigned arithmetic wraps on overflow as the 32-bit original did.
    std::uint32_t value = 0;
    std::uint32_t base = 10;
    bool negative = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<int>(text[i]);
        if (i == 0 && c == '-') {
            negative = true;
            continue;
        }
        if (i == 1 && value == 0 && (c == 'x' || c == 'X')) {
            base = 16;
            continue;
        }
        const int digit = digit_value(c);
        if (digit < 0 || digit >= static_cast<int>(base)) {
            result = 0;
            return false;
        }
        value = value * base + static_cast<std::uint32_t>(digit);
    }
    if (negative) value = 0u - value;
    result = static_cast<int>(value);
    return true;
}

}  // namespace

bool StringToInt(const std::string& text, int& result) { return text_to_int(text, result); }

bool WStringToInt(const std::wstring& text, int& result) { return text_to_int(text, result); }

bool WStringToDouble(const std::wstring& text, double& result) {
    result = 0.0;
    if (text.empty()) return false;
    double value = 0.0;
    double fraction_step = 0.1;
    bool negative = false;
    bool in_fraction = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (i == 0 && c == L'-') {
            negative = true;
        } else if (!in_fraction && c == L'.') {
            in_fraction = true;
        } else if (c >= L'0' && c <= L'9') {
            const int digit = c - L'0';
            if (in_fraction) {
                value += digit * fraction_step;
                fraction_step *= 0.1;
            } else {
                value = value * 10.0 + digit;
            }
        } else {
            return false;
        }
    }
    result = negative ? -value : value;
    return true;
}

bool HexStringToInt(const std::string& text, unsigned int& result) {
    std::uint32_t value = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int digit = digit_value(static_cast<unsigned char>(text[i]));
        if (digit < 0) return false;
        const std::size_t shift = 4 * (n - 1 - i);
        if (shift < 32) value += static_cast<std::uint32_t>(digit) << shift;
    }
    result = value;
    return true;
}

}  // namespace Fw
