#pragma once
// The colour of scripts and the script number as a whole number: plain values that the
// scene engine's script renderables keep as well as the Lua bindings.
#include <cstdint>

namespace kolta::fw_game {

// A script number as a whole number: truncated towards zero, then the low 64 bits of
// it; not-a-number and infinities give 0. Converting a double straight to an integer
// type it does not fit is undefined.
std::int64_t to_whole_number(double value);

class LuaColor {
public:
    LuaColor() = default;
    // Script numbers: each component keeps the low eight bits of to_whole_number.
    LuaColor(double red, double green, double blue, double alpha = 255);

    std::uint8_t alpha() const { return alpha_; }
    std::uint8_t red() const { return red_; }
    std::uint8_t green() const { return green_; }
    std::uint8_t blue() const { return blue_; }

    bool operator==(const LuaColor&) const = default;

private:
    std::uint8_t alpha_ = 255;
    std::uint8_t red_ = 0;
    std::uint8_t green_ = 0;
    std::uint8_t blue_ = 0;
};

}  // namespace kolta::fw_game
