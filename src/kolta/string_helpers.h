#pragma once
// Small text and number helpers used across the system.
#include <string>
#include <type_traits>
#include <vector>

#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace kolta {

// Replaces pieces by the parts of text between delimiters. A run of delimiters counts
// as one; a delimiter at the very start or end still gives an empty first or last
// piece; an empty text gives one empty piece.
void split(const std::string& text, char delimiter, std::vector<std::string>& pieces);

// At least five digits, zero-filled in front ("00003"; -3 gives "000-3"); the index of
// a repeated element in a property path.
std::string format_index(int index);

// low + (high - low) * f with f = (Fw::Rand() % 32767) / 32767: never reaches high.
float random_between(float low, float high);
// A value from low to high inclusive; one number is always drawn. Bounds given the
// wrong way round are swapped.
int random_int_between(int low, int high);

// The items between ";" separators, blanks around them trimmed ("a; b" gives a and b);
// two ";" in a row give an empty item, a leading ";" an empty first one, but a trailing
// ";" none after it ("x;;" gives x and ""); an empty text gives no items, a blank one
// one empty item.
std::vector<std::string> split_semicolon_list(const std::string& text);

// Wide text to the system's ANSI code page (windows-1251) and back.
std::string to_ansi_string(const std::wstring& text);
std::wstring to_wstring(const std::string& text);

// Decimal text of a number.
template <class T>
    requires std::is_arithmetic_v<T>
std::string to_string(T value) {
    return std::to_string(value);
}
// The pair texts: the first value, "; " and the second. Integers in decimal ("10; -3");
// floats as a stream writes them in the C locale, six significant digits ("0.5; 100").
std::string to_string(const math::Point2<int>& point);
std::string to_string(const math::Vector2<int>& vector);
std::string to_string(const math::Dimensions2<int>& dimensions);
std::string to_string(const math::Point2<float>& point);
std::string to_string(const math::Vector2<float>& vector);

}  // namespace kolta
