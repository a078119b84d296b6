#pragma once
// Small helpers the game layer calls from many places: names numbered by a trailing
// decimal suffix (item_12), pixel hit tests on images, the angle of a point around a
// centre, and writing an image to a file.
#include <cstdint>
#include <string>

#include "kolta/math/point2.h"

namespace Fw {
class Image;
}

namespace kolta::fw_game {

// True when the name ends in decimal digits and is not made of digits only; the number
// (saturated at the 32-bit limits) goes to number when one is wanted.
bool parse_number_suffix(const std::string& name, int32_t* number = nullptr);
// a_b_3 gives a_b with the separator "_"; tree2 gives tree with no separator. A name
// without trailing digits, or of digits only, stays as it is.
void split_number_suffix(std::string& name, std::string& separator);
// item_12 and item12 both give item.
void remove_number_suffix(std::string& name);

// Inside the image (negative coordinates are outside) with an alpha above 0.
bool image_pixel_visible(Fw::Image& image, math::Point2<int32_t> point);
// Outside the image, or an alpha below 255: clicks go through such pixels.
bool image_pixel_not_opaque(Fw::Image& image, math::Point2<int32_t> point);
// A PNG file at path, its folders created first; false when it cannot be written.
bool save_image_file(const std::string& path, Fw::Image& image);

// Radians from the upward screen direction to the point around the centre: 0 straight
// above, -pi/2 to the right, pi/2 to the left, +-pi below (y grows downwards).
float angle_from_up(math::Point2<float> centre, math::Point2<float> point);

}  // namespace kolta::fw_game
