#include "verdane/samples/pictures/sample_farm_shop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "verdane/samples/pictures/sample_animations.h"
#include "verdane/samples/pictures/sample_pictures.h"

namespace kolta::verdane {

namespace {

using Image = ImageLib::Image;
using Paint = SamplePaint;

std::uint32_t argb(int a, int r, int g, int b) {
    auto c = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

std::uint32_t shaded(std::uint32_t colour, int shift) {
    return argb(int(colour >> 24), int((colour >> 16) & 0xFF) + shift, int((colour >> 8) & 0xFF) + shift,
                int(colour & 0xFF) + shift);
}

// Sky in bands, hills along a slow wave with a fence on their foot, grass mown in diagonal
// stripes, and a sandy path from the bottom edge up to the gate.
std::unique_ptr<Image> farm() {
    return painted(kShopFarmWidth, kShopFarmHeight, [](int x, int y) -> std::uint32_t {
        const int horizon = 150 + static_cast<int>(18.0 * std::sin(x / 110.0));
        if (y < horizon - 40) return argb(255, 150 + y / 8, 200 + y / 12, 240);
        if (y < horizon) return (x / 90 + y / 14) % 7 == 0 ? 0xFF4E8A34u : 0xFF5C9A3Eu;
        // The fence: posts every 48 pixels and two rails.
        const int fence = y - horizon;
        if (fence < 26 && (x % 48 < 5 || fence == 6 || fence == 7 || fence == 16 || fence == 17))
            return fence == 0 ? 0xFF4A3018u : 0xFF8A6038u;
        // The path bends from the bottom middle towards the gate at the right.
        const double t = double(kShopFarmHeight - y) / double(kShopFarmHeight - horizon);
        const double middle = 512.0 + 330.0 * t * t;
        const double half = 46.0 - 30.0 * t;
        const double off = std::fabs(x - middle);
        if (off < half) return (x * 7 + y * 13) % 29 == 0 ? 0xFFB09060u : 0xFFD2B47Cu;
        if (off < half + 3) return 0xFF8E7448u;
        return ((x + y) / 40) % 2 == 0 ? 0xFF78B048u : 0xFF6EA442u;
    });
}

// A disc with a wooden rim and a face that is lighter under the pointer and darker and
// moved down a pixel while pressed; the red set has a red face.
// The farm's pictures of a sunny and of a rainy day: a sun with its rays, a cloud with drops.
std::unique_ptr<Image> weather_picture(bool sun) {
    constexpr int size = 96;
    return painted(size, size, [sun](int x, int y) -> std::uint32_t {
        const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (sun) {
            if (d < 26) return 0xFFFFD24Au;
            const double angle = std::atan2(dy, dx) * 8 / 3.14159265358979;
            const bool ray = std::abs(angle - std::round(angle)) < 0.12;
            return ray && d < 44 ? 0xFFF0B030u : 0u;
        }
        const auto in = [&](double cx, double cy, double r) {
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
        };
        if (in(34, 40, 18) || in(58, 34, 22) || in(72, 46, 14) || (y >= 40 && y < 58 && x > 20 && x < 80))
            return 0xFFB8C4D0u;
        const bool drop = y > 64 && y < 90 && (x % 16 == 4 || x % 16 == 5) && x > 20 && x < 80 && (y + x) % 12 < 7;
        return drop ? 0xFF4A90D8u : 0u;
    });
}

std::unique_ptr<Image> round_button(std::uint32_t face, int light, int press) {
    constexpr int size = kRoundButtonSize;
    return painted(size, size, [=](int x, int y) -> std::uint32_t {
        const double c = (size - 1) / 2.0;
        const double d = std::hypot(x - c, y - c);
        if (d > c) return 0;
        if (d > c - 6) return (x + y) % 11 == 0 ? 0xFF5A3A1Cu : 0xFF7A5230u;
        if (d > c - 8) return 0xFF3A2410u;
        // A highlight at the top left of the face.
        const double h = std::hypot(x - c + 12, y - c + 12 - press);
        return shaded(face, light + (h < 14 ? 30 : 0) - static_cast<int>(d / 3));
    });
}

// An icon: a coloured body on a transparent square with a dark outline, one shape a kind.
enum class IconShape { tank, barn, well, fountain, ridge, hive };

std::unique_ptr<Image> icon(IconShape shape, std::uint32_t body, int level) {
    constexpr int size = kSmallIconSize;
    return painted(size, size, [=](int x, int y) -> std::uint32_t {
        // The level: as many light dots along the bottom.
        if (y >= 42 && y < 46) return x >= 8 && x < 8 + 10 * level && (x - 8) % 10 < 6 ? 0xFFF0E0A0u : 0u;
        bool inside = false;
        switch (shape) {
            case IconShape::tank: inside = x >= 12 && x < 36 && y >= 8 && y < 40; break;
            case IconShape::barn: inside = (y >= 20 && y < 42 && x >= 8 && x < 40) || (y >= 6 && y < 20 && std::abs(x - 24) < y - 4); break;
            case IconShape::well: inside = std::hypot(x - 23.5, y - 24.0) < 15 && std::hypot(x - 23.5, y - 24.0) >= 8; break;
            case IconShape::fountain: inside = (y >= 30 && y < 40 && x >= 6 && x < 42) || (std::abs(x - 24) < 3 && y >= 8 && y < 30); break;
            case IconShape::ridge: inside = y >= 12 && y < 36 && x >= 4 && x < 44 && (y - 12) % 8 < 5; break;
            case IconShape::hive: inside = y >= 10 && y < 40 && std::abs(x - 24) < (y - 4) / 2 && (y - 10) % 7 < 5; break;
        }
        return inside ? shaded(body, 12 * (level - 1)) : 0u;
    });
}

// A six-pointed star of warm yellow with a red middle.
std::unique_ptr<Image> new_mark() {
    constexpr int size = kNewMarkSize;
    return painted(size, size, [](int x, int y) -> std::uint32_t {
        const double c = (size - 1) / 2.0;
        const double dx = x - c, dy = y - c;
        const double r = std::hypot(dx, dy);
        const double angle = std::atan2(dy, dx);
        const double edge = 9.0 + 6.0 * std::fabs(std::cos(3.0 * angle));
        if (r > edge) return 0;
        if (r < 6.0) return 0xFFD82A1Cu;
        return r > edge - 1.5 ? 0xFFA85C10u : 0xFFFFD040u;
    });
}

// The icons of the ridge plates, 26 pixels square; 0 where the plate shows through.
enum class PlateIcon { seedling, no_seedling, coin };
constexpr int kPlateIconSize = 26;

std::uint32_t grey(std::uint32_t colour) {
    const int level = (int((colour >> 16) & 0xFF) * 30 + int((colour >> 8) & 0xFF) * 59 + int(colour & 0xFF) * 11) / 100;
    return argb(int(colour >> 24), level, level, level);
}

bool inside_ellipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy < 1.0;
}

// A seedling of two leaves on a mound of soil; a coin with a raised ring.
std::uint32_t plate_icon(PlateIcon kind, int x, int y) {
    if (x < 0 || y < 0 || x >= kPlateIconSize || y >= kPlateIconSize) return 0;
    const double c = (kPlateIconSize - 1) / 2.0;
    if (kind == PlateIcon::coin) {
        const double r = std::hypot(x - c, y - c);
        if (r > 12.5) return 0;
        if (r > 10.5) return 0xFFA87818u;
        if (r > 6.0 && r < 7.2) return 0xFFC89828u;
        return std::hypot(x - c + 4, y - c + 4) < 3.0 ? 0xFFFFF0A0u : 0xFFF0C040u;
    }
    std::uint32_t pixel = 0;
    if (y >= 19 && inside_ellipse(x, y, c, 26.0, 12.0, 7.0)) pixel = 0xFF6A4424u;
    else if (std::fabs(x - c) < 1.5 && y >= 8 && y < 21) pixel = 0xFF3C8C2Cu;
    else if (inside_ellipse(x, y, 7.0, 10.0, 6.0, 3.0) || inside_ellipse(x, y, 18.0, 7.0, 6.0, 3.0)) pixel = 0xFF5AB040u;
    if (kind == PlateIcon::seedling) return pixel;
    // Struck through from the top left to the bottom right.
    if (std::abs(x - y) < 2) return 0xFFC02818u;
    return pixel ? grey(pixel) : 0u;
}

// A rounded rectangle of w x h: 0 outside, 1 on its rim of the given width, 2 inside.
int rounded_part(int x, int y, int w, int h, int radius, int rim) {
    const int cx = std::clamp(x, radius, w - 1 - radius), cy = std::clamp(y, radius, h - 1 - radius);
    const double d = std::hypot(x - cx, y - cy);
    if (d > radius) return 0;
    if (x < rim || y < rim || x >= w - rim || y >= h - rim || d > radius - rim) return 1;
    return 2;
}

// A ridge plate: the notch on top in the middle, a body of planks in a dark rim with
// rounded corners, and the icon in the middle of the body's height, left of the button.
std::unique_ptr<Image> ridge_plate(PlateIcon kind, std::uint32_t wood) {
    constexpr int w = kRidgePlateWidth, h = kRidgePlateHeight, notch = 6;
    constexpr std::uint32_t rim = 0xFF4A3018u;
    return painted(w, h, [=](int x, int y) -> std::uint32_t {
        if (y < notch) return std::fabs(x - (w - 1) / 2.0) <= y + 1.5 ? rim : 0u;
        const int body_y = y - notch;
        const int part = rounded_part(x, body_y, w, h - notch, 6, 3);
        if (part != 2) return part == 1 ? rim : 0u;
        const int icon_top = notch + (h - notch - kPlateIconSize) / 2;
        if (const std::uint32_t icon = plate_icon(kind, x - 8, y - icon_top)) return icon;
        // A seam between two planks, and the grain.
        if (body_y % 12 == 2) return shaded(wood, -40);
        return shaded(wood, (x * 3 + body_y * 17) % 23 == 0 ? -18 : ((x / 7 + body_y) % 9 == 0 ? 8 : 0));
    });
}

// The items panel's board: planks across a strip with a dark rim and rounded corners, a
// little translucent so that the farm shows faintly through it, and a lighter groove along
// the top edge where the round buttons rest.
std::unique_ptr<Image> items_board() {
    constexpr int w = kItemsBoardWidth, h = kItemsBoardHeight;
    constexpr std::uint32_t rim = 0xFF4A3018u, wood = 0xE89A7440u;
    return painted(w, h, [=](int x, int y) -> std::uint32_t {
        const int part = rounded_part(x, y, w, h, 14, 4);
        if (part != 2) return part == 1 ? rim : 0u;
        if (y == 6 || y == 7) return shaded(wood, 30);
        if (y % 24 == 10) return shaded(wood, -40);
        return shaded(wood, (x * 5 + y * 13) % 29 == 0 ? -18 : ((x / 9 + y) % 11 == 0 ? 8 : 0));
    });
}

// The ridge button's face: parchment in a wooden rim, lighter under the pointer, darker
// with its shine a pixel lower while pressed.
std::unique_ptr<Image> ridge_button(int light, int press) {
    constexpr int w = kRidgeButtonWidth, h = kRidgeButtonHeight;
    return painted(w, h, [=](int x, int y) -> std::uint32_t {
        const int part = rounded_part(x, y, w, h, 6, 2);
        if (part != 2) return part == 1 ? 0xFF5A3A1Cu : 0u;
        const int shine = y == 3 + press ? 24 : 0;
        return shaded(0xFFE8D6A8u, light + shine - y / 3);
    });
}

using Picture = SamplePicture;

struct IconKind {
    const char* prefix;
    IconShape shape;
    std::uint32_t body;
    int levels;  // as many as the sample farm sells of it
};

const IconKind kIconKinds[] = {
    {"water_storage", IconShape::tank, 0xFF3A78C8u, 3}, {"product_storage", IconShape::barn, 0xFFB04A30u, 4},
    {"well", IconShape::well, 0xFF8A8A90u, 3},         {"fountain", IconShape::fountain, 0xFF60B0E0u, 3},
    {"ridge", IconShape::ridge, 0xFF8A5A30u, 3},       {"beehive", IconShape::hive, 0xFFD8A440u, 7},
};

const std::vector<Picture>& pictures() {
    static const std::vector<std::string> icon_paths = [] {
        std::vector<std::string> paths{"data/shop_items/small_icons/location_1/ridge.png"};
        for (const IconKind& kind : kIconKinds)
            for (int level = 1; level <= kind.levels; ++level)
                paths.push_back("data/shop_items/small_icons/location_1/" + std::string(kind.prefix) + "_" +
                                std::to_string(level) + ".png");
        return paths;
    }();
    static const std::vector<Picture> all = [] {
        std::vector<Picture> table = {
            {kShopFarmPicturePath, farm},
            {kFarmAnimationPicturePath, farm},
            {"data/game/farms/location_1_sun.png", [] { return weather_picture(true); }},
            {"data/game/farms/location_1_rain.png", [] { return weather_picture(false); }},
            {"data/buttons/round_medival_button_normal.png", [] { return round_button(0xFF9A7440u, 0, 0); }},
            {"data/buttons/round_medival_button_active.png", [] { return round_button(0xFF9A7440u, 24, 0); }},
            {"data/buttons/round_medival_button_selected.png", [] { return round_button(0xFF9A7440u, -20, 1); }},
            {"data/buttons/round_medival_button_red_normal.png", [] { return round_button(0xFFA83C30u, 0, 0); }},
            {"data/buttons/round_medival_button_red_active.png", [] { return round_button(0xFFA83C30u, 24, 0); }},
            {"data/buttons/round_medival_button_red_selected.png", [] { return round_button(0xFFA83C30u, -20, 1); }},
            {"data/shop_items/new_icon.png", new_mark},
            {kItemsBoardPath, items_board},
            {kRidgeBuyPlatePath, [] { return ridge_plate(PlateIcon::seedling, 0xFF9A7440u); }},
            {kRidgeCantBuyPlatePath, [] { return ridge_plate(PlateIcon::no_seedling, 0xFF8A8078u); }},
            {kRidgeSellPlatePath, [] { return ridge_plate(PlateIcon::coin, 0xFF9A7440u); }},
            {kRidgeButtonPaths[0], [] { return ridge_button(0, 0); }},
            {kRidgeButtonPaths[1], [] { return ridge_button(20, 0); }},
            {kRidgeButtonPaths[2], [] { return ridge_button(-20, 1); }},
        };
        table.push_back({icon_paths[0].c_str(), [] { return icon(IconShape::ridge, 0xFF8A5A30u, 1); }});
        std::size_t at = 1;
        for (const IconKind& kind : kIconKinds)
            for (int level = 1; level <= kind.levels; ++level)
                table.push_back({icon_paths[at++].c_str(), [kind, level] { return icon(kind.shape, kind.body, level); }});
        return table;
    }();
    return all;
}

}  // namespace

const std::vector<std::string>& farm_shop_image_paths() {
    static const std::vector<std::string> paths = sample_picture_paths(pictures());
    return paths;
}

std::unique_ptr<ImageLib::Image> make_farm_shop_image(const std::string& path) {
    return make_sample_picture(pictures(), path);
}

std::unique_ptr<fw::a3d::Animation> make_new_mark_animation() {
    using fw::a3d::Object;
    auto star = std::make_shared<Object>();
    star->set_name("new_mark");
    star->set_kind(Object::static_mesh);
    const float half = kNewMarkSize / 2.0f;
    star->mesh.set_vertices(flat_square(-half, -half, half, half));
    star->mesh.set_indices({0, 1, 2, 2, 1, 3});
    textured(*star, kNewMarkTexture);
    auto& placement = star->transformation;
    // Without a camera the animation draws in pixels with y up: the middle sits half the
    // mark right of and below the origin.
    placement.set_position({half, -half, 0});
    placement.scale = Ptr<g::Vector3Track>(new g::Vector3Track());
    placement.scale->insert({{1, 1, 1}, 0.0f});
    placement.scale->insert({{1.25f, 1.25f, 1}, kNewMarkPeriod / 2});
    placement.scale->insert({{1, 1, 1}, kNewMarkPeriod});
    placement.scale->start_time = 0;
    placement.scale->end_time = kNewMarkPeriod;
    auto animation = std::make_unique<fw::a3d::Animation>();
    animation->objects = {star};
    animation->reference_size[0] = 1024;
    animation->reference_size[1] = 768;
    return animation;
}

bool write_sample_farm_shop(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    if (!write_sample_pictures(pictures(), folder, error)) return false;
    const std::string animation = folder + "/" + kNewMarkAnimationPath;
    make_parent_folders(animation);
    if (!fw::a3d::save_animation_file(animation, *make_new_mark_animation(), error)) return false;
    // The farm as the shop and the day draw it: its picture as a still backdrop.
    return fw::a3d::save_animation_file(
        folder + "/" + kFarmAnimationPath,
        *make_backdrop_animation("farm", kShopFarmWidth, kShopFarmHeight, "location_1.png"), error);
}

}  // namespace kolta::verdane
