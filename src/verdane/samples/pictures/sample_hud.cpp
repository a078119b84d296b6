#include "verdane/samples/pictures/sample_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/method_controllers.h"
#include "kolta/fw/a3d/registry.h"
#include "platform/file_io.h"
#include "verdane/hud/hint_layer.h"
#include "verdane/hud/levels_exp_control.h"
#include "verdane/hud/stat_panels.h"
#include "verdane/samples/pictures/sample_animations.h"
#include "verdane/samples/pictures/sample_pictures.h"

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

// The day counter's plate: a calendar leaf (a red band over a white sheet) at its left,
// where the money's plate shows its coin; the day's number stands beside it.
std::unique_ptr<Image> days_plate() {
    auto image = plate(120, 44, 0xE0506838u, 0xFF283818u);
    for (int y = 9; y < 35; ++y)
        for (int x = 12; x < 36; ++x) {
            const bool rim = x == 12 || x == 35 || y == 9 || y == 34;
            image->Row(y)[x] = rim ? 0xFF3A2818u : y < 16 ? 0xFFC83828u : 0xFFF4EEDCu;
        }
    // Two rings holding the leaf, and three lines of days.
    for (int x : {17, 30})
        for (int y = 6; y < 13; ++y) image->Row(y)[x] = image->Row(y)[x + 1] = 0xFF3A2818u;
    for (int y : {21, 25, 29})
        for (int x = 16; x < 32; x += 4) image->Row(y)[x] = image->Row(y)[x + 1] = 0xFF907860u;
    return image;
}

using Picture = SamplePicture;

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = {
        {"data/interface/money_holder.png", [] { return plate(160, 44, 0xE0705030u, 0xFF3A2818u); }},
        {"data/interface/bouquet_screen/money_holder.png", [] { return plate(160, 44, 0xE0806048u, 0xFF3A2818u); }},
        {"data/interface/days_holder.png", days_plate},
        {"data/interface/money/location_1.png", [] { return disc(28, 0xFFF0C830u, 0xFF9A7010u); }},
        {"data/game/level_exp_control/corner.png", [] { return plate(260, 110, 0xD0584030u, 0xFF2A1C10u); }},
        {"data/game/level_exp_control/hero.png", [] { return disc(48, 0xFFE8B890u, 0xFF704830u); }},
        {"data/game/level_exp_control/helper.png", [] { return disc(40, 0xFF70B060u, 0xFF305020u); }},
        {"data/game/level_up/back.png", [] { return plate(300, 48, 0xE0605040u, 0xFF302418u); }},
        {"data/game/level_up/back_skill_level.png", [] { return disc(36, 0xFF405868u, 0xFF1C2830u); }},
        {"data/game/level_up/hero_avatar.png", [] { return disc(120, 0xFFE8B890u, 0xFF704830u); }},
        {"data/game/level_up/helper_avatar.png", [] { return disc(120, 0xFF70B060u, 0xFF305020u); }},
        {"data/game/hero_avatar.png", [] { return disc(120, 0xFFE8B890u, 0xFF704830u); }},
        {"data/game/helper_avatar.png", [] { return disc(120, 0xFF70B060u, 0xFF305020u); }},
        {"data/game/level_up/skill_button.png", [] { return disc(96, 0xFF405868u, 0xFF1C2830u); }},
        {"data/game/level_up/skill_button_checked.png", [] { return disc(96, 0xFF80A8C0u, 0xFFFFD040u); }},
        {"data/game/level_up/attack.png", [] { return star(48, 0xFFD04830u); }},
        {"data/game/level_up/trade.png", [] { return disc(48, 0xFFF0C830u, 0xFF9A7010u); }},
        {"data/game/level_up/helper_pour.png", [] { return disc(48, 0xFF4090E0u, 0xFF184880u); }},
        {"data/tutorial/hole.png", [] { return disc(128, 0xFF000000u, 0xFF000000u); }},
        {"data/perks/perks_holder.png", [] { return disc(44, 0xFF483828u, 0xFFB09060u); }},
        {"data/perks/no_perk.png", [] { return disc(24, 0x80303030u, 0x80606060u); }},
        {"data/perks/rang_star.png", [] { return star(12, 0xFFFFD040u); }},
        {"data/perks/trader.png", [] { return disc(24, 0xFFE0B040u, 0xFF806010u); }},
        {"data/perks/swift_helper.png", [] { return disc(24, 0xFF60C0E0u, 0xFF205870u); }},
        {"data/perks/sharp_eye.png", [] { return star(24, 0xFFE06040u); }},
        {"data/perks/perk_button.png", [] { return disc(96, 0xFF4A5A38u, 0xFF22301Au); }},
        {"data/perks/perk_button_checked.png", [] { return disc(96, 0xFF7C9A5Cu, 0xFFFFD040u); }},
    };
    return all;
}

// --- the animations ---

using fw::a3d::Animation;
using fw::a3d::Object;

constexpr const char* kTimerPath = TimeControl::animation_path;
constexpr const char* kHeroBarPath = LevelsExpControl::hero_bar_animation;
constexpr const char* kHelperBarPath = LevelsExpControl::tamsel_bar_animation;
constexpr const char* kWaterBarPath = HintLayer::water_animation_path;

// The day timer: a face filling the box and a hand from its centre that starts straight up
// and goes round clockwise once over the second.
std::unique_ptr<Animation> timer() {
    const float size = float(kTimerSize), c = size / 2;
    auto animation = std::make_unique<Animation>();
    auto face = flat_picture("face", 0, 0, size, size, "timer_face.png");
    face->mesh.center = {c, -c, 0};
    animation->objects.push_back(std::move(face));
    auto hand = flat_picture("hand", -3, -(c - 14), 3, 0, "timer_hand.png");
    hand->mesh.center = {0, (c - 14) / 2, 0};
    hand->transformation.set_position({c, -c, 0});
    // Quarter steps keep neighbouring keys from being opposite. The hand stops at the end
    // of the day instead of starting over.
    turn_keys(*hand, {{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {1.0f, 1.0f}}, false);
    animation->objects.push_back(hand);
    animation->reference_size[0] = kTimerSize;
    animation->reference_size[1] = kTimerSize;
    return animation;
}

struct AnimationFile {
    const char* path;
    std::function<std::unique_ptr<Animation>()> make;
    std::vector<std::string> textures;
};

const std::vector<AnimationFile>& animation_files() {
    static const std::vector<AnimationFile> all = {
        {kTimerPath, timer, {"timer_face.png", "timer_hand.png"}},
        {kHeroBarPath,
         [] { return make_bar_animation(0, 0, kExpBarWidth, kExpBarHeight, "exp_back.png", "exp_fill.png"); },
         {"exp_back.png", "exp_fill.png"}},
        {kHelperBarPath,
         [] { return make_bar_animation(0, 0, kExpBarWidth, kExpBarHeight, "exp_back.png", "exp_fill_tamsel.png"); },
         {"exp_back.png", "exp_fill_tamsel.png"}},
        {kWaterBarPath,
         [] {
             // The water a thirsty plant has left: full when it asks, empty when it dries
             // (its time is the share of that water used up). A bar that filled instead
             // stood full over a plant about to dry, and players took it for watered.
             return make_bar_animation(-kWaterBarWidth / 2.0f, -kWaterBarHeight / 2.0f, kWaterBarWidth,
                                       kWaterBarHeight, "water_back.png", "water_fill.png", true);
         },
         {"water_back.png", "water_fill.png"}},
    };
    return all;
}

// A square of one colour, opaque.
std::unique_ptr<Image> solid(int size, std::uint32_t colour) {
    auto image = std::make_unique<Image>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) image->Row(y)[x] = colour;
    return image;
}

const std::vector<Picture>& animation_textures() {
    static const std::vector<Picture> all = {
        {"timer_face.png", [] { return disc(64, 0xFFF4ECD0u, 0xFF6A5030u); }},
        {"timer_hand.png", [] { return solid(4, 0xFF802020u); }},
        {"exp_back.png", [] { return solid(4, 0xFF302418u); }},
        {"exp_fill.png", [] { return solid(4, 0xFFE0B040u); }},
        {"exp_fill_tamsel.png", [] { return solid(4, 0xFF60C060u); }},
        {"water_back.png", [] { return solid(4, 0xFF283040u); }},
        {"water_fill.png", [] { return solid(4, 0xFF40A0F0u); }},
    };
    return all;
}

}  // namespace

const std::vector<std::string>& hud_image_paths() {
    static const std::vector<std::string> paths = sample_picture_paths(pictures());
    return paths;
}

std::unique_ptr<ImageLib::Image> make_hud_image(const std::string& path) {
    return make_sample_picture(pictures(), path);
}

const std::vector<std::string>& hud_animation_paths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> all;
        for (const AnimationFile& file : animation_files()) all.emplace_back(file.path);
        return all;
    }();
    return paths;
}

std::unique_ptr<fw::a3d::Animation> make_hud_animation(const std::string& path) {
    for (const AnimationFile& file : animation_files())
        if (path == file.path) return file.make();
    return nullptr;
}

const std::vector<std::string>& hud_animation_texture_names(const std::string& path) {
    static const std::vector<std::string> none;
    for (const AnimationFile& file : animation_files())
        if (path == file.path) return file.textures;
    return none;
}

std::unique_ptr<ImageLib::Image> make_hud_animation_texture(const std::string& name) {
    return make_sample_picture(animation_textures(), name);
}

bool write_sample_hud(const std::string& folder, std::string& error) {
    if (!write_sample_pictures(pictures(), folder, error)) return false;
    fw::a3d::register_a3d_classes();
    for (const AnimationFile& animation : animation_files()) {
        const std::string file = folder + "/" + animation.path;
        make_parent_folders(file);
        if (!fw::a3d::save_animation_file(file, *animation.make(), error)) return false;
        const std::string folder_of_file = file.substr(0, file.rfind('/') + 1);
        for (const std::string& texture : animation.textures) {
            const std::string picture = folder_of_file + texture;
            if (!ImageLib::SavePng(picture, *make_hud_animation_texture(texture))) {
                error = "cannot write " + picture;
                return false;
            }
        }
    }
    return true;
}

}  // namespace kolta::verdane
