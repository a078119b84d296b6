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
using fw::a3d::MeshVertex;
using fw::a3d::Object;

constexpr const char* kTimerPath = TimeControl::animation_path;
constexpr const char* kHeroBarPath = LevelsExpControl::hero_bar_animation;
constexpr const char* kHelperBarPath = LevelsExpControl::tamsel_bar_animation;
constexpr const char* kWaterBarPath = HintLayer::water_animation_path;

// A rectangle from (x0, y0) to (x1, y1) in the animation's plane (x to the right, y up:
// screen y is −y), texture (0, 0) at its top-left corner.
std::vector<MeshVertex> rectangle(float x0, float y0, float x1, float y1) {
    return {MeshVertex{x0, y1, 0, 0, 0, 0}, MeshVertex{x1, y1, 0, 1, 0, 0}, MeshVertex{x0, y0, 0, 0, 1, 0},
            MeshVertex{x1, y0, 0, 1, 1, 0}};
}

void paint(Object& object, const std::string& texture) {
    object.material.set_alpha(1);
    object.material.diffuse_color = Fw::Color(255, 255, 255, 255);
    object.material.set_two_sided(true);
    object.material.diffuse_map.name = texture;
}

std::shared_ptr<Object> still_quad(const char* name, float x0, float y0, float x1, float y1,
                                   const std::string& texture) {
    auto object = std::make_shared<Object>();
    object->set_name(name);
    object->set_kind(Object::static_mesh);
    object->mesh.set_vertices(rectangle(x0, y0, x1, y1));
    object->mesh.set_indices({0, 1, 2, 2, 1, 3});
    object->mesh.center = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
    paint(*object, texture);
    return object;
}

// A bar left × top (top-left corner) of width × height: the trough, and the fill inside
// it, empty at the time 0 and full at 1.
std::unique_ptr<Animation> bar(float left, float top, float width, float height, const std::string& back,
                               const std::string& fill) {
    auto animation = std::make_unique<Animation>();
    animation->objects.push_back(still_quad("trough", left, top - height, left + width, top, back));
    const float inset = height > 4 ? 2 : 1;
    const float x0 = left + inset, x1 = left + width - inset, y0 = top - height + inset, y1 = top - inset;
    auto object = std::make_shared<Object>();
    object->set_name("fill");
    object->set_kind(Object::morph_mesh);
    auto& morph = object->morph;
    morph.frames = {rectangle(x0, y0, x0, y1), rectangle(x0, y0, x1, y1)};
    morph.indices = {0, 1, 2, 2, 1, 3};
    morph.centers = {{x0, (y0 + y1) / 2, 0}, {(x0 + x1) / 2, (y0 + y1) / 2, 0}};
    morph.keys.insert({0, 0});
    morph.keys.insert({1, 1});
    auto grow = Ptr<fw::a3d::MorphTimeController>(new fw::a3d::MorphTimeController());
    grow->track = Ptr<fw::a3d::FloatTrack>(new fw::a3d::FloatTrack());
    grow->track->insert({0, 0});
    grow->track->insert({1, 1});
    grow->track->start_time = 0;
    grow->track->end_time = 1;
    // Held at the end: a full bar stays full instead of starting over.
    grow->cycle = g::Controller::cycle_clamp;
    morph.add_controller(grow);
    paint(*object, fill);
    animation->objects.push_back(object);
    animation->reference_size[0] = int(left + width);
    animation->reference_size[1] = int(height - top);
    return animation;
}

// The day timer: a face filling the box and a hand from its centre that starts straight up
// and goes round clockwise once over the second.
std::unique_ptr<Animation> timer() {
    const float size = float(kTimerSize), c = size / 2;
    auto animation = std::make_unique<Animation>();
    animation->objects.push_back(still_quad("face", 0, -size, size, 0, "timer_face.png"));
    auto hand = still_quad("hand", -3, 0, 3, c - 14, "timer_hand.png");
    hand->mesh.center = {0, (c - 14) / 2, 0};
    auto& placement = hand->transformation;
    placement.set_position({c, -c, 0});
    // The screen's y runs down, so a positive turn about the view axis goes clockwise
    // there; quarter steps keep neighbouring keys from being opposite. The hand stops at
    // the end of the day instead of starting over.
    placement.rotation = Ptr<g::QuaternionTrack>(new g::QuaternionTrack());
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const float half_angle = float(quarter) * std::numbers::pi_v<float> / 4;
        placement.rotation->insert({{0, 0, std::sin(half_angle), std::cos(half_angle)}, float(quarter) * 0.25f});
    }
    placement.cycle = g::Controller::cycle_clamp;
    placement.rotation->start_time = 0;
    placement.rotation->end_time = 1;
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
        {kHeroBarPath, [] { return bar(0, 0, kExpBarWidth, kExpBarHeight, "exp_back.png", "exp_fill.png"); },
         {"exp_back.png", "exp_fill.png"}},
        {kHelperBarPath,
         [] { return bar(0, 0, kExpBarWidth, kExpBarHeight, "exp_back.png", "exp_fill_tamsel.png"); },
         {"exp_back.png", "exp_fill_tamsel.png"}},
        {kWaterBarPath,
         [] {
             return bar(-kWaterBarWidth / 2.0f, kWaterBarHeight / 2.0f, kWaterBarWidth, kWaterBarHeight,
                        "water_back.png", "water_fill.png");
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
