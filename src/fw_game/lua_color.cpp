#include "fw_game/lua_color.h"

#include <cmath>

namespace kolta::fw_game {

std::int64_t to_whole_number(double value) {
    if (!std::isfinite(value)) return 0;
    const double whole = std::trunc(value);
    constexpr double two_to_63 = 9223372036854775808.0;
    if (whole >= -two_to_63 && whole < two_to_63) return static_cast<std::int64_t>(whole);
    // Beyond 2^63 a double is a multiple of 2048, so these steps are exact.
    constexpr double two_to_64 = 2 * two_to_63;
    double low = std::fmod(whole, two_to_64);
    if (low >= two_to_63) low -= two_to_64;
    if (low < -two_to_63) low += two_to_64;
    return static_cast<std::int64_t>(low);
}

LuaColor::LuaColor(double red, double green, double blue, double alpha)
    : alpha_(std::uint8_t(to_whole_number(alpha))),
      red_(std::uint8_t(to_whole_number(red))),
      green_(std::uint8_t(to_whole_number(green))),
      blue_(std::uint8_t(to_whole_number(blue))) {}

}  // namespace kolta::fw_game
