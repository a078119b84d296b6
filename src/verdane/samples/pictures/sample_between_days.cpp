#include "verdane/samples/pictures/sample_between_days.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "framework/image_files/image_lib.h"
#include "g/controller.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "verdane/samples/pictures/sample_animations.h"
#include "verdane/samples/pictures/sample_pictures.h"

namespace kolta::verdane {

namespace {

using Image = ImageLib::Image;
using fw::a3d::Animation;
using fw::a3d::Object;

constexpr const char* kMapFolder = "data/game/global_map/";
constexpr int kMarkerWidth = 176, kMarkerHeight = 128;
// The bouquet shop's medals, one per level of the sample farm's auto-bouquet help.
constexpr int kMedalSize = 48, kMedalLevels = 3;

// The country: the sea to the east and south, green land with darker woods and hills, a
// river winding down to the sea and a sandy road from the west.
std::unique_ptr<Image> country() {
    return painted(1024, 768, [](int x, int y) -> std::uint32_t {
        const float fx = float(x), fy = float(y);
        const float coast = 820.0f + 60.0f * std::sin(fy * 0.012f) - std::max(0.0f, fy - 560.0f) * 1.2f;
        if (fx > coast) {
            const bool wave = (x + 3 * (y / 24)) % 48 < 3 && y % 24 < 2;
            return wave ? 0xFF8EC8E8u : 0xFF3C7FB8u;
        }
        if (fx > coast - 14.0f) return 0xFFE6D49Au;
        const float river = 620.0f + 70.0f * std::sin(fy * 0.01f + 1.0f);
        if (std::abs(fx - river) < 8.0f + fy * 0.01f) return 0xFF5A9AD0u;
        const float road = 420.0f + 40.0f * std::sin(fx * 0.008f);
        if (fx < 560.0f && std::abs(fy - road) < 5.0f) return 0xFFC8A868u;
        const float wood = std::sin(fx * 0.03f) * std::sin(fy * 0.035f);
        if (wood > 0.75f) return 0xFF2F6B2Au;
        const float hill = std::sin(fx * 0.011f + 0.5f) * std::cos(fy * 0.013f);
        return hill > 0.5f ? 0xFF7DB050u : 0xFF67A040u;
    });
}

// A soft ring round a town's button: brightest on its edge, clear inside and out.
std::unique_ptr<Image> ring(std::uint32_t colour) {
    return painted(kMarkerWidth, kMarkerHeight, [colour](int x, int y) -> std::uint32_t {
        const float dx = (float(x) + 0.5f) / float(kMarkerWidth) * 2.0f - 1.0f;
        const float dy = (float(y) + 0.5f) / float(kMarkerHeight) * 2.0f - 1.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float glow = 1.0f - std::abs(d - 0.86f) / 0.12f;
        if (glow <= 0.0f) return 0u;
        return std::uint32_t(glow * 230.0f) << 24 | colour;
    });
}

// The same ring with a white speech balloon holding a "!" over its top.
std::unique_ptr<Image> quest_ring() {
    auto image = ring(0xF06090u);
    for (int y = 0; y < 34; ++y)
        for (int x = kMarkerWidth / 2 - 17; x < kMarkerWidth / 2 + 17; ++x) {
            const float dx = float(x - kMarkerWidth / 2) / 17.0f, dy = float(y - 17) / 17.0f;
            if (dx * dx + dy * dy > 1.0f) continue;
            const bool mark = std::abs(x - kMarkerWidth / 2) < 3 && ((y > 5 && y < 22) || (y > 24 && y < 29));
            image->Row(y)[x] = mark ? 0xFFC02050u : 0xFFFFFFFFu;
        }
    return image;
}

// A sign with a rim: the market sign of the global shop and the balloonist's post.
std::unique_ptr<Image> sign(int width, int height, std::uint32_t board, std::uint32_t rim, std::uint32_t stripe) {
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        if (x < 3 || y < 3 || x >= width - 3 || y >= height - 3) return rim;
        if (stripe != 0 && y < height / 3) return (x / 12) % 2 ? stripe : 0xFFFFFFFFu;
        return board;
    });
}

// A soft golden frame round the town's farm-shop button (128 x 40), 12 pixels wide.
std::unique_ptr<Image> button_glow() {
    constexpr int w = 152, h = 64, edge = 12;
    return painted(w, h, [](int x, int y) -> std::uint32_t {
        const int inside = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
        if (inside >= edge) return 0u;
        const float glow = 1.0f - std::abs(float(inside) - edge * 0.6f) / (edge * 0.6f);
        return glow <= 0.0f ? 0u : std::uint32_t(glow * 200.0f) << 24 | 0xFFD850u;
    });
}

// The lucky bag of the global shop: a brown sack tied with a golden cord.
std::unique_ptr<Image> lucky_bag() {
    return painted(48, 48, [](int x, int y) -> std::uint32_t {
        const float dx = (float(x) + 0.5f - 24.0f) / 20.0f, dy = (float(y) + 0.5f - 30.0f) / 17.0f;
        if (y >= 12 && y < 16 && x >= 16 && x < 32) return 0xFFE8C040u;
        if (y < 12 && std::abs(x - 24) < 4 + y / 3) return 0xFF9A6A3Au;
        if (dx * dx + dy * dy <= 1.0f) return dx * dx + dy * dy > 0.8f ? 0xFF5A3818u : 0xFFA87440u;
        return 0u;
    });
}

// The bouquet shop inside its tent: a plank floor, a pale canvas wall with poles, and
// the counter along the bottom.
std::unique_ptr<Image> shop_backdrop() {
    return painted(1024, 768, [](int x, int y) -> std::uint32_t {
        if (y >= 660) return (y - 660) % 20 < 2 ? 0xFF5A3A20u : 0xFF8A5A34u;
        if (y >= 520) return (x % 128 < 3) ? 0xFF6E4A2Au : 0xFFB07C4Cu;
        if (x % 256 < 10) return 0xFF9C7650u;
        return (x / 32) % 2 ? 0xFFF4E8D0u : 0xFFEADCC0u;
    });
}

// The tent's awning along the top: red and white stripes with a scalloped edge.
std::unique_ptr<Image> awning() {
    return painted(1024, 120, [](int x, int y) -> std::uint32_t {
        const int scallop = 100 + int(14.0f * std::abs(std::sin(float(x) * 3.14159265f / 64.0f)));
        if (y >= scallop) return 0u;
        return (x / 64) % 2 ? 0xFFFFFFFFu : 0xFFC83830u;
    });
}

// A medal of the bouquet shop: a gold, silver or bronze disc with a rim, hanging from a
// blue ribbon.
std::unique_ptr<Image> medal(int level) {
    const std::uint32_t faces[] = {0xFFFFD040u, 0xFFD0D8E0u, 0xFFD08848u};
    const std::uint32_t rims[] = {0xFF907010u, 0xFF707880u, 0xFF704018u};
    const std::uint32_t face = faces[(level - 1) % 3], rim = rims[(level - 1) % 3];
    return painted(kMedalSize, kMedalSize, [face, rim](int x, int y) -> std::uint32_t {
        const float dx = (float(x) + 0.5f - 24.0f) / 17.0f, dy = (float(y) + 0.5f - 29.0f) / 17.0f;
        const float d = dx * dx + dy * dy;
        if (d <= 1.0f) return d > 0.7f ? rim : face;
        if (y < 16 && std::abs(x - 24) < 8 - y / 4) return (x / 3) % 2 ? 0xFF3050C0u : 0xFF5070E0u;
        return 0u;
    });
}

// A marker centred on the animation's origin (the map puts it at a town's centre) that
// swells a little and back every second and a half.
std::unique_ptr<Animation> marker(const std::string& texture) {
    const float w = float(kMarkerWidth) / 2, h = float(kMarkerHeight) / 2;
    auto object = flat_picture("marker", -w, -h, w, h, texture);
    scale_keys(*object, {{{1.0f, 1.0f}, 0.0f}, {{1.08f, 1.08f}, 0.75f}, {{1.0f, 1.0f}, 1.5f}}, true);
    auto animation = single_object_animation(std::move(object), kMarkerWidth, kMarkerHeight);
    animation->loop = true;
    return animation;
}

// The glow over its button, centred on the animation's origin (the layout puts it at the
// button's middle), swelling a little and back once a second.
std::unique_ptr<Animation> glow_animation() {
    auto object = flat_picture("glow", -76, -32, 76, 32, "shop_button_glow.png");
    scale_keys(*object, {{{1.0f, 1.0f}, 0.0f}, {{1.05f, 1.12f}, 0.5f}, {{1.0f, 1.0f}, 1.0f}}, true);
    auto animation = single_object_animation(std::move(object), 152, 64);
    animation->loop = true;
    return animation;
}

// The awning hangs from the window's top edge: the first hangs still (a shop at rest draws
// nothing anew), the second rolls half way up once, opening the shop wider.
std::unique_ptr<Animation> tent(bool opening) {
    auto object = flat_picture("awning", 0, 0, 1024, 120, "awning.png");
    if (opening) scale_keys(*object, {{{1.0f, 1.0f}, 0.0f}, {{1.0f, 0.5f}, 1.5f}}, false);
    return single_object_animation(std::move(object), 1024, 120);
}

// A medal appears by growing from a fifth of its size round its middle, once.
std::unique_ptr<Animation> medal_animation(const std::string& texture) {
    const float half = float(kMedalSize) / 2;
    auto object = flat_picture("medal", -half, -half, half, half, texture);
    object->transformation.set_position({half, -half, 0.0f});
    scale_keys(*object, {{{0.2f, 0.2f}, 0.0f}, {{1.15f, 1.15f}, 0.4f}, {{1.0f, 1.0f}, 0.6f}}, false);
    return single_object_animation(std::move(object), kMedalSize, kMedalSize);
}

// The auto-bouquet help's bar under the medals: it fills from the left as the level's
// share grows (the shop plays it to the share, leaving out its last 1.167 seconds), and
// stands full in gold once every level is reached; a flower sits on its left end.
constexpr int kLevelBarWidth = 156, kLevelBarHeight = 16;

std::unique_ptr<Animation> level_bar(bool completed) {
    auto object =
        flat_picture("bar", 0, 0, kLevelBarWidth, kLevelBarHeight, completed ? "bar_completed.png" : "bar.png");
    if (completed) return single_object_animation(std::move(object), kLevelBarWidth, kLevelBarHeight);
    scale_keys(*object, {{{0.01f, 1.0f}, 0.0f}, {{1.0f, 1.0f}, 1.0f}, {{1.0f, 1.0f}, 2.167f}}, false);
    // The empty groove the fill grows along, so that the bar shows before the first sale.
    auto animation = single_object_animation(
        flat_picture("groove", 0, 0, kLevelBarWidth, kLevelBarHeight, "bar_groove.png"), kLevelBarWidth, kLevelBarHeight);
    animation->objects.push_back(std::move(object));
    return animation;
}

std::unique_ptr<Animation> level_flower() {
    return single_object_animation(flat_picture("flower", -4, -3, 18, 19, "flower.png"), 22, 22);
}

std::unique_ptr<Image> level_bar_picture(std::uint32_t fill, std::uint32_t edge) {
    return painted(kLevelBarWidth, kLevelBarHeight, [fill, edge](int x, int y) -> std::uint32_t {
        const bool rim = x == 0 || y == 0 || x == kLevelBarWidth - 1 || y == kLevelBarHeight - 1;
        return rim ? edge : fill;
    });
}

std::unique_ptr<Image> flower_picture() {
    return painted(22, 22, [](int x, int y) -> std::uint32_t {
        const float dx = float(x) - 10.5f, dy = float(y) - 10.5f;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < 3.5f) return 0xFFF0C020u;
        const float petal = 7.0f + 3.0f * std::cos(5.0f * std::atan2(dy, dx));
        return d < petal ? 0xFFF08AB0u : 0u;
    });
}

struct Written {
    std::string path;
    std::function<std::unique_ptr<Animation>()> animation;
    std::string texture;
    std::function<std::unique_ptr<Image>()> picture;
};

const std::vector<Written>& written() {
    static const std::vector<Written> all = {
        {std::string(kMapFolder) + "a3d/global_map.a3d",
         [] { return make_backdrop_animation("country", 1024, 768, "global_map.png"); }, "global_map.png", country},
        {std::string(kMapFolder) + "a3d/active.a3d", [] { return marker("active.png"); }, "active.png",
         [] { return ring(0xFFD040u); }},
        {std::string(kMapFolder) + "a3d/active_quest.a3d", [] { return marker("active_quest.png"); },
         "active_quest.png", quest_ring},
        {std::string(kMapFolder) + "global_shop_button.png", nullptr, "",
         [] { return sign(120, 72, 0xFFF0D890u, 0xFF6A4420u, 0xFF2E8B57u); }},
        {std::string(kMapFolder) + "balloonist_post.png", nullptr, "",
         [] { return sign(120, 72, 0xFFD8B478u, 0xFF5A3818u, 0); }},
        {"data/game/towns/shop_button_glow.a3d", [] { return glow_animation(); }, "shop_button_glow.png",
         button_glow},
        {"data/global_shop_items/lucky_bag.png", nullptr, "", lucky_bag},
        {"data/global_shop_items/interface/slot.png", nullptr, "",
         [] { return sign(96, 96, 0xFFF4E6C4u, 0xFF8A6A3Au, 0); }},
        {"data/global_shop_items/interface/slot_no_money.png", nullptr, "",
         [] { return sign(96, 96, 0xFFD8C8B0u, 0xFF8A4A3Au, 0); }},
        {"data/game/bouquets/a3d/shop_bg.a3d", [] { return make_backdrop_animation("shop", 1024, 768, "shop_bg.png"); },
         "shop_bg.png", shop_backdrop},
        {"data/bouquets_shop/tent_a3d/tent_1_1.a3d", [] { return tent(false); }, "awning.png", awning},
        {"data/bouquets_shop/tent_a3d/tent_1_2.a3d", [] { return tent(true); }, "awning.png", awning},
        {"data/bouquets_shop/bouquet_level_control/bouquet_level_control.a3d", [] { return level_bar(false); },
         "bar.png", [] { return level_bar_picture(0xFF60B040u, 0xFF2A5018u); }},
        {"data/bouquets_shop/bouquet_level_control/bouquet_level_control_completed.a3d",
         [] { return level_bar(true); }, "bar_completed.png", [] { return level_bar_picture(0xFFF0C830u, 0xFF806010u); }},
        {"data/bouquets_shop/bouquet_level_control/flowers.a3d", [] { return level_flower(); }, "flower.png",
         flower_picture},
        {"data/bouquets_shop/bouquet_level_control/bar_groove.png", nullptr, "",
         [] { return level_bar_picture(0xFF8A6A4Au, 0xFF3A2410u); }},
    };
    static const std::vector<Written> with_medals = [] {
        std::vector<Written> list = all;
        for (int level = 1; level <= kMedalLevels; ++level) {
            const std::string texture = "medal_" + std::to_string(level) + ".png";
            list.push_back({"data/bouquets_shop/medals_a3d/medal_" + std::to_string(level) + ".a3d",
                            [texture] { return medal_animation(texture); }, texture, [level] { return medal(level); }});
        }
        return list;
    }();
    return with_medals;
}

}  // namespace

const std::vector<std::string>& between_days_sample_paths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> list;
        for (const Written& file : written()) list.push_back(file.path);
        return list;
    }();
    return paths;
}

bool write_sample_between_days(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    for (const Written& file : written()) {
        const std::string path = folder + "/" + file.path;
        make_parent_folders(path);
        if (!file.animation) {
            if (!save_sample_picture(path, *file.picture(), error)) return false;
            continue;
        }
        if (!fw::a3d::save_animation_file(path, *file.animation(), error)) return false;
        const std::string texture = path.substr(0, path.find_last_of('/') + 1) + file.texture;
        if (!save_sample_picture(texture, *file.picture(), error)) return false;
    }
    return true;
}

}  // namespace kolta::verdane
