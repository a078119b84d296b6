#include "properties/value_text.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "kolta/string_helpers.h"
#include "platform/c_locale.h"

namespace kolta {

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// An integer as a stream reads one: blanks skipped, optional sign, digits.
bool read_int(const std::string& text, std::size_t& at, int& value) {
    std::size_t i = at;
    while (i < text.size() && is_space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    long long magnitude = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 0x80000000LL) return false;
    }
    const long long signed_value = negative ? -magnitude : magnitude;
    if (signed_value > INT_MAX || signed_value < INT_MIN) return false;
    value = static_cast<int>(signed_value);
    at = i;
    return true;
}

}  // namespace

void parse_int_list(const std::string& text, std::vector<int>& values) {
    values.clear();
    std::size_t at = 0;
    for (;;) {
        int value;
        if (!read_int(text, at, value)) return;
        values.push_back(value);
        const std::size_t end = at;
        while (at < text.size() && is_space(text[at])) ++at;
        if (at == text.size()) return;
        // Blanks alone may separate: a digit, or a sign after a blank, begins the next
        // integer; any other character is the one separator.
        const bool blank = at > end;
        const bool sign_starts = blank && (text[at] == '+' || text[at] == '-') && at + 1 < text.size() &&
                                 std::isdigit(static_cast<unsigned char>(text[at + 1]));
        if (!std::isdigit(static_cast<unsigned char>(text[at])) && !sign_starts) ++at;
    }
}

}  // namespace kolta

namespace kolta::properties {

bool parse_braced_list(const std::string& text, std::vector<std::string>& values) {
    values.clear();
    std::size_t open = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            open = i;
        } else if (text[i] == '}' && open != std::string::npos) {
            values.push_back(text.substr(open + 1, i - open - 1));
            open = std::string::npos;
        }
    }
    return true;
}

bool parse_braced_lists(const std::string& text, std::vector<std::vector<std::string>>& lists) {
    lists.clear();
    int depth = 0;
    std::size_t open = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            if (depth == 0) open = i;
            ++depth;
        } else if (text[i] == '}' && depth > 0) {
            // A "}" that closes no "{" is ignored.
            if (--depth == 0) {
                lists.emplace_back();
                parse_braced_list(text.substr(open + 1, i - open - 1), lists.back());
            }
        }
    }
    return true;
}

bool parse_property_value(const std::string& text, int& value, ValueUse) {
    value = std::atoi(text.c_str());
    return true;
}

bool parse_property_value(const std::string& text, unsigned int& value, ValueUse) {
    value = static_cast<unsigned int>(std::atoi(text.c_str()));
    return true;
}

bool parse_property_value(const std::string& text, float& value, ValueUse) {
    value = static_cast<float>(platform::atof_c(text.c_str()));
    return true;
}

namespace {

template <class T, class Make>
bool parse_exact_pair(const std::string& text, T& value, Make make) {
    std::vector<int> numbers;
    parse_int_list(text, numbers);
    if (numbers.size() != 2) return false;
    value = make(numbers[0], numbers[1]);
    return true;
}

}  // namespace

bool parse_property_value(const std::string& text, math::Point2<int>& value, ValueUse) {
    return parse_exact_pair(text, value, [](int a, int b) { return math::Point2<int>(a, b); });
}

bool parse_property_value(const std::string& text, math::Vector2<int>& value, ValueUse) {
    return parse_exact_pair(text, value, [](int a, int b) { return math::Vector2<int>(a, b); });
}

bool parse_property_value(const std::string& text, math::Dimensions2<int>& value, ValueUse) {
    return parse_exact_pair(text, value,
                            [](int a, int b) { return math::Dimensions2<int>(a, b); });
}

std::string property_value_text(bool value) { return value ? "true" : "false"; }

std::string property_value_text(int value) { return std::to_string(value); }

std::string property_value_text(float value) {
    std::string text = platform::format_c("%g", static_cast<double>(value));
    // The original platform writes at least three exponent digits.
    const std::size_t e = text.find_first_of("eE");
    if (e != std::string::npos && e + 1 < text.size()) {
        const std::size_t digits = e + 2;
        const std::size_t count = text.size() - digits;
        if (count < 3) text.insert(digits, 3 - count, '0');
    }
    return text;
}

std::string property_value_text(const math::Point2<int>& value) { return kolta::to_string(value); }

std::string property_value_text(const math::Vector2<int>& value) { return kolta::to_string(value); }

std::string property_value_text(const math::Dimensions2<int>& value) { return kolta::to_string(value); }

}  // namespace kolta::properties

namespace kolta::fw {

bool parse_int_pair(const std::string& text, std::pair<int, int>& pair) {
    std::vector<int> numbers;
    kolta::parse_int_list(text, numbers);
    if (numbers.size() < 2) return false;
    pair = {numbers[0], numbers[1]};
    return true;
}

math::Point2<int> parse_point(const std::string& text) {
    std::pair<int, int> pair{0, 0};
    parse_int_pair(text, pair);
    return {pair.first, pair.second};
}

math::Vector2<int> parse_vector(const std::string& text) {
    std::pair<int, int> pair{0, 0};
    parse_int_pair(text, pair);
    return {pair.first, pair.second};
}

math::Dimensions2<int> parse_dimensions(const std::string& text) {
    std::pair<int, int> pair{0, 0};
    parse_int_pair(text, pair);
    return {pair.first, pair.second};
}

}  // namespace kolta::fw
