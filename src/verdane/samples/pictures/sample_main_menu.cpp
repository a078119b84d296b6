#include "verdane/samples/pictures/sample_main_menu.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "platform/file_io.h"
#include "verdane/samples/pictures/sample_animations.h"
#include "verdane/samples/pictures/sample_pictures.h"

namespace kolta::verdane {

namespace {

using Image = ImageLib::Image;
using Paint = SamplePaint;

std::uint32_t rgb(int r, int g, int b) {
    return 0xFF000000u | (std::uint32_t(std::clamp(r, 0, 255)) << 16) | (std::uint32_t(std::clamp(g, 0, 255)) << 8) |
           std::uint32_t(std::clamp(b, 0, 255));
}

// A sky that pales towards the horizon with a sun on the right, two rows of rolling hills
// and, from kMainMenuFieldTop down, the plain field.
std::unique_ptr<Image> background() {
    return painted(kMainMenuWidth, kMainMenuHeight, [](int x, int y) -> std::uint32_t {
        if (y >= kMainMenuFieldTop) return kMainMenuFieldColor;
        const double far_hill = 400 + 30 * std::sin(x / 110.0) + 18 * std::sin(x / 47.0 + 1.0);
        const double near_hill = 470 + 26 * std::sin(x / 80.0 + 2.0);
        if (y >= near_hill) return rgb(62, 110, 46);
        if (y >= far_hill) return rgb(96, 140, 78);
        if (std::hypot(x - 860, y - 120) < 56) return rgb(255, 236, 150);
        const int pale = y * 90 / 470;
        return rgb(90 + pale, 150 + pale / 2, 220);
    });
}

// The strokes of "V2" on the plate, in plate pixels: a V and a 2 drawn with thick lines.
bool on_letters(int x, int y) {
    const auto near_segment = [x, y](double x0, double y0, double x1, double y1) {
        const double dx = x1 - x0, dy = y1 - y0;
        const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) < 7.0;
    };
    if (near_segment(130, 40, 165, 120) || near_segment(165, 120, 200, 40)) return true;
    // The 2: an upper arc, a diagonal and a base line.
    const double r = std::hypot(x - 250.0, y - 64.0);
    if (r > 17 && r < 31 && (y < 64 || x > 250)) return true;
    return near_segment(272, 76, 226, 120) || near_segment(226, 120, 284, 120);
}

std::unique_ptr<Image> title() {
    constexpr int width = kMainMenuTitleWidth, height = kMainMenuTitleHeight, radius = 20;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const int cx = std::clamp(x, radius, width - 1 - radius), cy = std::clamp(y, radius, height - 1 - radius);
        const double d = std::hypot(x - cx, y - cy);
        if (d > radius) return 0;
        const int edge = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
        if (edge < 4) return 0xFF3A2410u;
        if (edge >= 8 && edge < 12) return kMainMenuTitleGold;
        if (on_letters(x, y)) return kMainMenuTitleGold;
        return (y / 9) % 2 ? 0xFF8E5C2Au : 0xFF9A6634u;
    });
}

std::unique_ptr<Image> edit_box() {
    constexpr int width = kEditBoxWidth, height = kEditBoxHeight;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        if (std::min(x, width - 1 - x) + std::min(y, height - 1 - y) < 3) return 0;
        const int edge = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
        if (edge < 3) return 0xFF3A2410u;
        if (edge < 5) return 0xFF9A6634u;
        return 0xFFF6EED6u;
    });
}

using Picture = SamplePicture;

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = {
        {kMainMenuBackgroundPicturePath, background},
        {kMainMenuTitlePath, title},
        {kEditBoxPath, edit_box},
    };
    return all;
}


}  // namespace

const std::vector<std::string>& main_menu_image_paths() {
    static const std::vector<std::string> paths = sample_picture_paths(pictures());
    return paths;
}

std::unique_ptr<ImageLib::Image> make_main_menu_image(const std::string& path) {
    return make_sample_picture(pictures(), path);
}

std::unique_ptr<fw::a3d::Animation> make_main_menu_background() {
    return make_backdrop_animation("landscape", kMainMenuWidth, kMainMenuHeight, kMainMenuBackgroundTexture);
}

const std::vector<std::pair<std::string, std::string>>& main_menu_group_resources() {
    static const std::vector<std::pair<std::string, std::string>> resources = {
        {"a3d::animation", kMainMenuBackgroundPath},
        {"fw::image", kMainMenuTitleResource},
    };
    return resources;
}

bool write_sample_main_menu(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    if (!write_sample_pictures(pictures(), folder, error)) return false;
    const std::string animation = folder + "/" + kMainMenuBackgroundPath;
    make_parent_folders(animation);
    return fw::a3d::save_animation_file(animation, *make_main_menu_background(), error);
}

}  // namespace kolta::verdane
