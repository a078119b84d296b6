#include "kolta/string_helpers.h"

#include <cstdint>
#include <utility>

#include "kolta/fw_helpers/rand.h"
#include "platform/c_locale.h"
#include "platform/text.h"

namespace kolta {

void split(const std::string& text, char delimiter, std::vector<std::string>& pieces) {
    pieces.clear();
    std::string current;
    bool after_delimiter = false;
    for (char c : text) {
        if (c == delimiter) {
            if (!after_delimiter) pieces.push_back(std::move(current));
            current.clear();
            after_delimiter = true;
        } else {
            current += c;
            after_delimiter = false;
        }
    }
    pieces.push_back(std::move(current));
}

std::string format_index(int index) {
    std::string text = std::to_string(index);
    if (text.size() < 5) text.insert(0, 5 - text.size(), '0');
    return text;
}

float random_between(float low, float high) {
    const float f = static_cast<float>(Fw::Rand() % 32767) / 32767.0f;
    return low + (high - low) * f;
}

int random_int_between(int low, int high) {
    // high < low made the count of values 0 (a division by zero) or negative.
    if (high < low) std::swap(low, high);
    const std::int64_t count = std::int64_t{high} - low + 1;
    const std::int64_t r = Fw::Rand();
    return static_cast<int>(low + r % count);
}

std::vector<std::string> split_semicolon_list(const std::string& text) {
    std::vector<std::string> items;
    const char* blanks = " \t\r\n\v\f";
    auto trimmed = [&](std::size_t from, std::size_t to) {
        const std::size_t first = text.find_first_not_of(blanks, from);
        if (first == std::string::npos || first >= to) return std::string();
        const std::size_t last = text.find_last_not_of(blanks, to - 1);
        return text.substr(first, last - first + 1);
    };
    const std::size_t end = text.size();
    std::size_t start = 0;
    for (std::size_t i = text.find(';'); i != std::string::npos; i = text.find(';', i + 1)) {
        items.push_back(trimmed(start, i));
        start = i + 1;
        while (start < end && static_cast<unsigned char>(text[start]) <= 32) ++start;
    }
    // A text ending in ";" (and blanks) has no last item after it.
    if (start < end) items.push_back(trimmed(start, end));
    return items;
}

std::string to_ansi_string(const std::wstring& text) { return platform::wide_to_ansi(text); }

std::wstring to_wstring(const std::string& text) { return platform::ansi_to_wide(text); }

namespace {

std::string pair_text(float first, float second) {
    return platform::format_c("%g; %g", static_cast<double>(first), static_cast<double>(second));
}

}  // namespace

std::string to_string(const math::Point2<int>& point) {
    return std::to_string(point.x) + "; " + std::to_string(point.y);
}

std::string to_string(const math::Vector2<int>& vector) { return to_string(math::Point2<int>(vector.x, vector.y)); }

std::string to_string(const math::Dimensions2<int>& dimensions) {
    return to_string(math::Point2<int>(dimensions.width, dimensions.height));
}

std::string to_string(const math::Point2<float>& point) { return pair_text(point.x, point.y); }

std::string to_string(const math::Vector2<float>& vector) { return pair_text(vector.x, vector.y); }

}  // namespace kolta
