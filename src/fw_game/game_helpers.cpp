#include "fw_game/game_helpers.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "framework/image_files/image_png_writer.h"
#include "framework/images/image.h"

namespace kolta::fw_game {
namespace {

// The position where the trailing digits start; npos when the name has none or is all digits.
size_t digits_start(const std::string& name) {
    size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    if (start == name.size() || start == 0) return std::string::npos;
    return start;
}

bool inside(Fw::Image& image, math::Point2<int32_t> point) {
    return uint32_t(point.x) < uint32_t(image.GetWidth()) && uint32_t(point.y) < uint32_t(image.GetHeight());
}

}  // namespace

bool parse_number_suffix(const std::string& name, int32_t* number) {
    const size_t start = digits_start(name);
    if (start == std::string::npos) return false;
    if (number) {
        int64_t value = 0;
        for (size_t i = start; i < name.size(); ++i) {
            value = value * 10 + (name[i] - '0');
            if (value > std::numeric_limits<int32_t>::max()) {
                value = std::numeric_limits<int32_t>::max();
                break;
            }
        }
        *number = int32_t(value);
    }
    return true;
}

void split_number_suffix(std::string& name, std::string& separator) {
    const size_t start = digits_start(name);
    if (start == std::string::npos) return;
    if (name[start - 1] == '_') {
        name.resize(start - 1);
        separator = "_";
    } else {
        name.resize(start);
        separator.clear();
    }
}

void remove_number_suffix(std::string& name) {
    std::string separator;
    split_number_suffix(name, separator);
}

bool image_pixel_visible(Fw::Image& image, math::Point2<int32_t> point) {
    return inside(image, point) && image.get_pixel(point.x, point.y).mAlpha > 0;
}

bool image_pixel_not_opaque(Fw::Image& image, math::Point2<int32_t> point) {
    return !inside(image, point) || image.get_pixel(point.x, point.y).mAlpha < 255;
}

bool save_image_file(const std::string& path, Fw::Image& image) { return Fw::WriteImageAsPng(image, path); }

float angle_from_up(math::Point2<float> centre, math::Point2<float> point) {
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    return std::atan2(-dx, -dy);
}

}  // namespace kolta::fw_game
