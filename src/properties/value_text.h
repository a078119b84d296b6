#pragma once
// Property values are text. These are the texts each value type is written as (the
// defaults a typed read creates) and read from (what an updater accepts).
#include <cstdint>
#include <string>
#include <vector>

#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace kolta {

// Integers separated by one character each or by blanks alone: "10; 20", "10,20",
// "10 20", "5 -3" (-3) and "5-3" (3). Stops at the first text that does not read as an
// integer.
void parse_int_list(const std::string& text, std::vector<int>& values);

}  // namespace kolta

namespace kolta::properties {

// Texts in braces: "{a}{b c}" gives "a" and "b c"; "{x{y}" gives "y". Always true.
bool parse_braced_list(const std::string& text, std::vector<std::string>& values);
// Lists of braced lists: "{{a}{b}}{{c}}" gives ("a", "b") and ("c"). Always true.
bool parse_braced_lists(const std::string& text, std::vector<std::vector<std::string>>& lists);

// A colour type of the framework: four integer components.
template <class C>
concept ColorLike = requires(C c) {
    c.mRed;
    c.mGreen;
    c.mBlue;
    c.mAlpha;
};

// Whether a text goes into a bound variable or a setter; they differ for colours only.
enum class ValueUse { variable, setter };

// "true" only for exactly that text.
inline bool parse_property_value(const std::string& text, bool& value, ValueUse) {
    value = text == "true";
    return true;
}
// The C library's atoi (and for unsigned, its 32 bits).
bool parse_property_value(const std::string& text, int& value, ValueUse);
bool parse_property_value(const std::string& text, unsigned int& value, ValueUse);
// The C library's atof in the C locale.
bool parse_property_value(const std::string& text, float& value, ValueUse);
inline bool parse_property_value(const std::string& text, std::string& value, ValueUse) {
    value = text;
    return true;
}
// Exactly two integers.
bool parse_property_value(const std::string& text, math::Point2<int>& value, ValueUse);
bool parse_property_value(const std::string& text, math::Vector2<int>& value, ValueUse);
bool parse_property_value(const std::string& text, math::Dimensions2<int>& value, ValueUse);

// Exactly three or four integers into a variable; three or more into a setter (a fifth
// and later are ignored). Alpha is 255 when three are given; each component is the low
// eight bits of its integer.
template <ColorLike C>
bool parse_property_value(const std::string& text, C& value, ValueUse use) {
    std::vector<int> numbers;
    kolta::parse_int_list(text, numbers);
    const bool accepted = use == ValueUse::variable ? numbers.size() == 3 || numbers.size() == 4
                                                    : numbers.size() >= 3;
    if (!accepted) return false;
    value.mRed = numbers[0] & 0xFF;
    value.mGreen = numbers[1] & 0xFF;
    value.mBlue = numbers[2] & 0xFF;
    value.mAlpha = numbers.size() >= 4 ? numbers[3] & 0xFF : 255;
    return true;
}

// The texts written for defaults: "true"/"false", "%d", "%g" with the three-digit
// exponent of the original platform ("1e-007"), and components joined by "; ".
std::string property_value_text(bool value);
std::string property_value_text(int value);
std::string property_value_text(float value);
std::string property_value_text(const math::Point2<int>& value);
std::string property_value_text(const math::Vector2<int>& value);
std::string property_value_text(const math::Dimensions2<int>& value);
template <ColorLike C>
std::string property_value_text(const C& value) {
    return std::to_string(value.mRed) + "; " + std::to_string(value.mGreen) + "; " +
           std::to_string(value.mBlue) + "; " + std::to_string(value.mAlpha);
}

}  // namespace kolta::properties

namespace kolta::fw {

// The first two integers of the text; false (pair untouched) when it holds fewer.
bool parse_int_pair(const std::string& text, std::pair<int, int>& pair);
// The first two integers, or (0, 0).
math::Point2<int> parse_point(const std::string& text);
math::Vector2<int> parse_vector(const std::string& text);
math::Dimensions2<int> parse_dimensions(const std::string& text);
// (0, 0, 0, 255) with red, green, blue from the first three integers and alpha from a
// fourth; components as parsed, unclamped; fewer than three leave opaque black.
template <properties::ColorLike C>
C parse_color(const std::string& text) {
    C color{};
    color.mRed = 0;
    color.mGreen = 0;
    color.mBlue = 0;
    color.mAlpha = 255;
    std::vector<int> numbers;
    kolta::parse_int_list(text, numbers);
    if (numbers.size() >= 3) {
        color.mRed = numbers[0];
        color.mGreen = numbers[1];
        color.mBlue = numbers[2];
        if (numbers.size() >= 4) color.mAlpha = numbers[3];
    }
    return color;
}

}  // namespace kolta::fw
