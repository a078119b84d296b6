#include "verdane/samples/pictures/sample_farm_screens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

int inset(int x, int y, int width, int height) {
    return std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
}

// A dark rim, a wooden band with a grain along it and a parchment middle; the corners are
// rounded off.
std::unique_ptr<Image> window_frame() {
    constexpr int size = kWindowFrameSize, border = kWindowFrameBorder;
    return painted(size, size, [=](int x, int y) -> std::uint32_t {
        const int cx = std::clamp(x, 8, size - 9), cy = std::clamp(y, 8, size - 9);
        if (std::hypot(x - cx, y - cy) > 8.0) return 0;
        const int d = inset(x, y, size, size);
        if (d < 2 || d == border - 2 || d == border - 1) return 0xFF3A2410u;
        if (d < border) {
            // The grain runs along the band: it follows the distance from the edge.
            const bool grain = (d + (x + y) / 17) % 5 == 0;
            return grain ? 0xFF7A4E26u : 0xFF9A6634u;
        }
        return 0xFFF2E6C6u;
    });
}

// A wooden face with a dark rim, cut corners and a lighter top half.
std::unique_ptr<Image> dialog_button() {
    constexpr int width = kFarmDialogButtonWidth, height = kFarmDialogButtonHeight;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        if (std::min(x, width - 1 - x) + std::min(y, height - 1 - y) < 4) return 0;
        if (inset(x, y, width, height) < 2) return 0xFF3A2410u;
        return y < height / 2 ? 0xFFB07A40u : 0xFF8E5C2Au;
    });
}

// A rounded dark-green plate with a light rim and the two bars of a pause sign at the top.
std::unique_ptr<Image> pause_back() {
    constexpr int width = kPauseBackWidth, height = kPauseBackHeight, radius = 24;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const int cx = std::clamp(x, radius, width - 1 - radius), cy = std::clamp(y, radius, height - 1 - radius);
        const double d = std::hypot(x - cx, y - cy);
        if (d > radius) return 0;
        if (d > radius - 4) return 0xFFD8C890u;
        const bool bar = y >= 24 && y < 72 && ((x >= width / 2 - 22 && x < width / 2 - 8) ||
                                               (x >= width / 2 + 8 && x < width / 2 + 22));
        return bar ? 0xFFF4EED8u : 0xE02E4A22u;
    });
}

// A leaf: the overlap of two discs along the diagonal, with a lighter vein.
std::unique_ptr<Image> leaf() {
    constexpr int size = kChangeLoadingLeafSize;
    return painted(size, size, [=](int x, int y) -> std::uint32_t {
        const float c = (size - 1) / 2.0f;
        const float dx = float(x) - c, dy = float(y) - c;
        const float u = (dx + dy) * 0.7071f, v = (dx - dy) * 0.7071f;
        const float r = size * 0.42f, shift = size * 0.22f;
        const bool inside = u * u + (v - shift) * (v - shift) < r * r && u * u + (v + shift) * (v + shift) < r * r;
        if (!inside) return 0;
        return std::fabs(v) < 1.5f ? 0xFFB8E08Cu : 0xFF4E9A2Eu;
    });
}

// A wooden frame kLoadingFrameBorder pixels wide round the window with a dark inner
// edge; the middle is see-through.
std::unique_ptr<Image> front_mask() {
    constexpr int width = 1024, height = 768, border = kLoadingFrameBorder;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const int d = inset(x, y, width, height);
        if (d >= border) return 0;
        if (d >= border - 3) return 0xFF3A2410u;
        return (d + (x + y) / 23) % 6 == 0 ? 0xFF7A4E26u : 0xFF9A6634u;
    });
}

// The progress bar's face: gold with a darker rim.
std::unique_ptr<Image> progress_bar() {
    constexpr int width = kLoadingBarWidth, height = kLoadingBarHeight;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        return inset(x, y, width, height) < 2 ? 0xFF8A6A20u : 0xFFF0C850u;
    });
}

// The windmill's tower: a whitewashed body narrowing upwards under a dark cap, with a door
// and a small window.
std::unique_ptr<Image> windmill_tower() {
    constexpr int width = kWindmillTowerWidth, height = kWindmillTowerHeight, cap = 36;
    return painted(width, height, [=](int x, int y) -> std::uint32_t {
        const float middle = (width - 1) / 2.0f;
        if (y < cap) {
            // The cap: a dome as wide as the tower's top.
            const float half = 34.0f * std::sqrt(std::max(0.0f, 1.0f - float((cap - y) * (cap - y)) / float(cap * cap)));
            if (std::fabs(float(x) - middle) > half) return 0;
            return std::fabs(float(x) - middle) > half - 3 || y < 2 ? 0xFF2A1A10u : 0xFF6A3A22u;
        }
        // The body widens from 64 pixels under the cap to the full width at its foot.
        const float t = float(y - cap) / float(height - cap);
        const float half = 32.0f + t * (middle - 32.0f);
        const float from = std::fabs(float(x) - middle);
        if (from > half) return 0;
        if (from > half - 3 || y > height - 4) return 0xFF5A4A3Au;
        const bool door = from < 14 && y > height - 46;
        const bool window = from < 9 && y > cap + 28 && y < cap + 50;
        if (door) return from > 11 || y < height - 43 ? 0xFF3A2410u : 0xFF7A4E26u;
        if (window) return 0xFF3A5A7Au;
        // Courses of stone every 14 rows.
        return (y - cap) % 14 == 0 ? 0xFFD8D0C0u : 0xFFF2ECE0u;
    });
}

// The four sails: lattice blades on a cross, with the hub in the middle.
std::unique_ptr<Image> windmill_sails() {
    constexpr int size = kWindmillSailsSize;
    return painted(size, size, [=](int x, int y) -> std::uint32_t {
        const float c = (size - 1) / 2.0f;
        const float dx = float(x) - c, dy = float(y) - c;
        if (dx * dx + dy * dy < 100.0f) return 0xFF3A2410u;
        // Along each arm: the stock in its middle, the lattice to one side of it.
        for (int arm = 0; arm < 4; ++arm) {
            const float along = arm == 0 ? -dy : arm == 1 ? dx : arm == 2 ? dy : -dx;
            const float across = arm == 0 ? dx : arm == 1 ? dy : arm == 2 ? -dx : -dy;
            if (along < 8 || along > c) continue;
            if (std::fabs(across) < 3) return 0xFF5A3A1Eu;
            if (across > 0 && across < 30 && along > 26) {
                const bool bar = int(along) % 16 < 3 || across > 27;
                return bar ? 0xFF7A5A36u : 0xE0F4EAD0u;
            }
        }
        return 0;
    });
}

using Picture = SamplePicture;

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = {
        {kWindowFramePath, window_frame},
        {kFarmDialogButtonPath, dialog_button},
        {kPauseBackPath, pause_back},
        {"data/change_loading_a3d/leaf.png", leaf},
        {"data/load_a3d/front_mask.png", front_mask},
        {"data/load_a3d/progress.png", progress_bar},
        {"data/load_a3d/tower.png", windmill_tower},
        {"data/load_a3d/sails.png", windmill_sails},
    };
    return all;
}


}  // namespace

const std::vector<std::string>& farm_screen_image_paths() {
    static const std::vector<std::string> paths = sample_picture_paths(pictures());
    return paths;
}

std::unique_ptr<ImageLib::Image> make_farm_screen_image(const std::string& path) {
    return make_sample_picture(pictures(), path);
}

namespace {

// A textured square of that side centred at (x, y) in window pixels (y down), turning
// about the view axis once a period: a quarter turn in each quarter, so that no two keys
// are opposite; direction 1 turns one way, -1 the other.
std::shared_ptr<fw::a3d::Object> turning_square(const char* name, float side, const char* texture, float x, float y,
                                                float period, float direction) {
    using fw::a3d::Object;
    auto turning = std::make_shared<Object>();
    turning->set_name(name);
    turning->set_kind(Object::static_mesh);
    const float half = side / 2.0f;
    turning->mesh.set_vertices(flat_square(-half, -half, half, half));
    turning->mesh.set_indices({0, 1, 2, 2, 1, 3});
    textured(*turning, texture);
    auto& placement = turning->transformation;
    placement.set_position({x, -y, 0});
    placement.rotation = Ptr<g::QuaternionTrack>(new g::QuaternionTrack());
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const float half_angle = direction * float(quarter) * 3.14159265f / 4;
        placement.rotation->insert({{0, 0, std::sin(half_angle), std::cos(half_angle)}, float(quarter) * period / 4});
    }
    placement.rotation->start_time = 0;
    placement.rotation->end_time = period;
    return turning;
}

}  // namespace

std::unique_ptr<fw::a3d::Animation> make_change_loading_animation(int window_width, int window_height) {
    // Without a camera the animation draws in window pixels with y up.
    auto turning = turning_square("leaf", float(kChangeLoadingLeafSize), kChangeLoadingLeafTexture,
                                  float(window_width) / 2, float(window_height) / 2, kChangeLoadingPeriod, 1.0f);
    auto animation = std::make_unique<fw::a3d::Animation>();
    animation->objects = {turning};
    animation->reference_size[0] = window_width;
    animation->reference_size[1] = window_height;
    return animation;
}

namespace {

std::unique_ptr<fw::a3d::Animation> one_square(std::shared_ptr<fw::a3d::Object> object) {
    auto animation = std::make_unique<fw::a3d::Animation>();
    animation->objects = {std::move(object)};
    animation->reference_size[0] = 1024;
    animation->reference_size[1] = 768;
    return animation;
}

std::shared_ptr<fw::a3d::Object> flat_object(const char* name, float width, float height, const char* texture) {
    using fw::a3d::Object;
    auto object = std::make_shared<Object>();
    object->set_name(name);
    object->set_kind(Object::static_mesh);
    // Without a camera the animation draws in window pixels with y up.
    object->mesh.set_vertices(flat_square(0, -height, width, 0));
    object->mesh.set_indices({0, 1, 2, 2, 1, 3});
    textured(*object, texture);
    return object;
}

}  // namespace

std::unique_ptr<fw::a3d::Animation> make_loading_front_mask() {
    return one_square(flat_object("front_mask", 1024, 768, kLoadingFrontMaskTexture));
}

std::unique_ptr<fw::a3d::Animation> make_loading_progress() {
    auto bar = flat_object("bar", float(kLoadingBarWidth), float(kLoadingBarHeight), kLoadingProgressTexture);
    auto& placement = bar->transformation;
    placement.set_position({float(kLoadingBarLeft), -float(kLoadingBarTop), 0});
    // The bar grows to the right from its left end, which is the square's origin.
    placement.scale = Ptr<g::Vector3Track>(new g::Vector3Track());
    placement.scale->insert({{0.001f, 1, 1}, 0.0f});
    placement.scale->insert({{1, 1, 1}, 1.0f});
    placement.scale->start_time = 0;
    placement.scale->end_time = 1.0f;
    return one_square(std::move(bar));
}

std::unique_ptr<fw::a3d::Animation> make_loading_windmill_animation(int window_width, int window_height) {
    const float hub_x = float(window_width) / 2, hub_y = float(window_height) / 2 - 70;
    auto tower = flat_object("tower", float(kWindmillTowerWidth), float(kWindmillTowerHeight), kWindmillTowerTexture);
    tower->transformation.set_position({hub_x - float(kWindmillTowerWidth) / 2, -(hub_y - 24), 0});
    // The sails turn clockwise as seen.
    auto sails = turning_square("sails", float(kWindmillSailsSize), kWindmillSailsTexture, hub_x, hub_y,
                                kWindmillPeriod, -1.0f);
    auto animation = std::make_unique<fw::a3d::Animation>();
    animation->objects = {tower, sails};
    animation->reference_size[0] = window_width;
    animation->reference_size[1] = window_height;
    return animation;
}

bool write_sample_farm_screens(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    if (!write_sample_pictures(pictures(), folder, error)) return false;
    const std::string animation = folder + "/" + kChangeLoadingAnimationPath;
    make_parent_folders(animation);
    if (!fw::a3d::save_animation_file(animation, *make_change_loading_animation(), error)) return false;
    const std::string mask = folder + "/" + kLoadingFrontMaskPath;
    make_parent_folders(mask);
    if (!fw::a3d::save_animation_file(mask, *make_loading_front_mask(), error)) return false;
    return fw::a3d::save_animation_file(folder + "/" + kLoadingProgressPath, *make_loading_progress(), error);
}

}  // namespace kolta::verdane
