#include "verdane/samples/sample_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "framework/image_files/image_lib.h"
#include "platform/file_io.h"

namespace kolta::verdane {

namespace {

using Image = ImageLib::Image;

// A rounded plate of one colour with a darker rim.
std::unique_ptr<Image> plate(int width, int height, std::uint32_t fill, std::uint32_t rim) {
    auto image = std::make_unique<Image>(width, height);
    const int radius = std::min(width, height) / 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int cx = std::clamp(x, radius, width - 1 - radius);
            const int cy = std::clamp(y, radius, height - 1 - radius);
            const double d = std::hypot(x - cx, y - cy);
            std::uint32_t pixel = 0;
            if (d <= radius - 2) pixel = fill;
            else if (d <= radius) pixel = rim;
            image->Row(y)[x] = pixel;
        }
    return image;
}

// A filled disc with a rim.
std::unique_ptr<Image> disc(int size, std::uint32_t fill, std::uint32_t rim) {
    auto image = std::make_unique<Image>(size, size);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
            image->Row(y)[x] = d <= r - 3 ? fill : d <= r ? rim : 0u;
        }
    return image;
}

// A five-pointed star.
std::unique_ptr<Image> star(int size, std::uint32_t fill) {
    auto image = std::make_unique<Image>(size, size);
    const double c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - c, dy = y + 0.5 - c;
            const double angle = std::atan2(dy, dx) + std::numbers::pi / 2;
            const double wave = 0.5 + 0.5 * std::cos(5 * angle);
            const double limit = c * (0.45 + 0.55 * wave);
            image->Row(y)[x] = std::hypot(dx, dy) <= limit ? fill : 0u;
        }
    return image;
}

struct Picture {
    const char* path;
    std::function<std::unique_ptr<Image>()> make;
};

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = {
        {"data/interface/money_holder.png", [] { return plate(160, 44, 0xE0705030u, 0xFF3A2818u); }},
        {"data/interface/bouquet_screen/money_holder.png", [] { return plate(160, 44, 0xE0806048u, 0xFF3A2818u); }},
        {"data/interface/days_holder.png", [] { return plate(120, 44, 0xE0506838u, 0xFF283818u); }},
        {"data/interface/money/location_1.png", [] { return disc(28, 0xFFF0C830u, 0xFF9A7010u); }},
        {"data/game/level_exp_control/corner.png", [] { return plate(260, 110, 0xD0584030u, 0xFF2A1C10u); }},
        {"data/game/level_exp_control/hero.png", [] { return disc(48, 0xFFE8B890u, 0xFF704830u); }},
        {"data/game/level_exp_control/helper.png", [] { return disc(40, 0xFF70B060u, 0xFF305020u); }},
        {"data/game/level_up/back.png", [] { return plate(300, 48, 0xE0605040u, 0xFF302418u); }},
        {"data/game/level_up/back_skill_level.png", [] { return disc(36, 0xFF405868u, 0xFF1C2830u); }},
        {"data/game/level_up/hero_avatar.png", [] { return disc(120, 0xFFE8B890u, 0xFF704830u); }},
        {"data/game/level_up/helper_avatar.png", [] { return disc(120, 0xFF70B060u, 0xFF305020u); }},
        {"data/perks/perks_holder.png", [] { return disc(44, 0xFF483828u, 0xFFB09060u); }},
        {"data/perks/no_perk.png", [] { return disc(24, 0x80303030u, 0x80606060u); }},
        {"data/perks/rang_star.png", [] { return star(12, 0xFFFFD040u); }},
        {"data/perks/trader.png", [] { return disc(24, 0xFFE0B040u, 0xFF806010u); }},
        {"data/perks/swift_helper.png", [] { return disc(24, 0xFF60C0E0u, 0xFF205870u); }},
    };
    return all;
}

}  // namespace

const std::vector<std::string>& hud_image_paths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> all;
        for (const Picture& picture : pictures()) all.emplace_back(picture.path);
        return all;
    }();
    return paths;
}

std::unique_ptr<ImageLib::Image> make_hud_image(const std::string& path) {
    for (const Picture& picture : pictures())
        if (path == picture.path) return picture.make();
    return nullptr;
}

bool write_sample_hud(const std::string& folder, std::string& error) {
    for (const Picture& picture : pictures()) {
        const std::string file = folder + "/" + picture.path;
        for (size_t at = file.find('/', 1); at != std::string::npos; at = file.find('/', at + 1))
            platform::make_directory(file.substr(0, at));
        if (!ImageLib::SavePng(file, *picture.make())) {
            error = "cannot write " + file;
            return false;
        }
    }
    return true;
}

}  // namespace kolta::verdane
