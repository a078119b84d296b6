#include "verdane/samples/pictures/sample_panels.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "platform/file_io.h"
#include "verdane/samples/pictures/sample_animations.h"
#include "verdane/samples/pictures/sample_pictures.h"

namespace kolta::verdane {

namespace {

using Image = ImageLib::Image;

// An ellipse filling the picture, with a darker rim and a light top.
std::unique_ptr<Image> oval(int width, int height, std::uint32_t fill, std::uint32_t rim) {
    auto image = std::make_unique<Image>(width, height);
    const double rx = width / 2.0, ry = height / 2.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            image->Row(y)[x] = d <= 0.9 ? fill : d <= 1.0 ? rim : 0u;
        }
    return image;
}

// A rectangle of one colour with a one-pixel frame.
std::unique_ptr<Image> plank(int width, int height, std::uint32_t fill, std::uint32_t frame) {
    auto image = std::make_unique<Image>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->Row(y)[x] = x == 0 || y == 0 || x == width - 1 || y == height - 1 ? frame : fill;
    return image;
}

// A tick mark on a transparent square.
std::unique_ptr<Image> tick(int size, std::uint32_t colour) {
    auto image = std::make_unique<Image>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool down = x < size / 3 && std::abs((y - size / 2) - x) <= 2;
            const bool up = x >= size / 3 && std::abs((size - 1 - y) - (x - size / 3) - size / 6) <= 2;
            image->Row(y)[x] = down || up ? colour : 0u;
        }
    return image;
}

using Picture = SamplePicture;

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = {
        {"data/game/farms/night/location_1.png", [] { return plank(1024, 768, 0xFF0C1238u, 0xFF0C1238u); }},
        {"data/global_shop_items/golden_can.png", [] { return oval(48, 48, 0xFFF0C830u, 0xFF8A6010u); }},
        {"data/global_shop_items/lucky_scarecrow.png", [] { return oval(48, 48, 0xFFC89050u, 0xFF5A3818u); }},
        {"data/global_shop_items/silk_ribbon.png", [] { return oval(48, 48, 0xFFD04878u, 0xFF7A1838u); }},
        {"data/global_shop_items/oak_stakes.png", [] { return oval(48, 48, 0xFF8A6A3Au, 0xFF3A2A14u); }},
        {"data/global_shop_items/rain_charm.png", [] { return oval(48, 48, 0xFF78B8E8u, 0xFF28587Au); }},
        {"data/global_shop_items/interface/check.png", [] { return tick(20, 0xFF30C040u); }},
        {"data/highscores/medal_1.png", [] { return oval(32, 32, 0xFFFFD040u, 0xFF907010u); }},
        {"data/highscores/medal_2.png", [] { return oval(32, 32, 0xFFD0D8E0u, 0xFF707880u); }},
        {"data/highscores/medal_3.png", [] { return oval(32, 32, 0xFFD08848u, 0xFF704018u); }},
        {"data/highscores/player_passive.png", [] { return plank(680, 40, 0xC0403020u, 0xFF201810u); }},
        {"data/highscores/player_active.png", [] { return plank(680, 40, 0xC0407030u, 0xFF203818u); }},
        {"data/highscores/button.png", [] { return plank(160, 44, 0xFF806040u, 0xFF302010u); }},
        {"data/game/skill_up/sheet.png", [] { return plank(48, 48, 0xF0F0E0C0u, 0xFF806040u); }},
        {"data/game/farms/signs/storage_full.png", [] { return plank(300, 84, 0xFFE8D8A0u, 0xFF803020u); }},
        {"data/game/global_map/town_location_1.png", [] { return oval(144, 96, 0xFFC87840u, 0xFF603010u); }},
        {"data/game/global_map/town_location_1_active.png", [] { return oval(144, 96, 0xFFF0A060u, 0xFF804018u); }},
        {"data/game/global_map/town_location_1_closed.png", [] { return oval(144, 96, 0xFF808080u, 0xFF404040u); }},
        {"data/mini_games/flycatcherminigame/hint.png", [] { return plank(300, 112, 0xE0F0E8C0u, 0xFF506030u); }},
    };
    return all;
}

struct Animated {
    const char* path;
    const char* texture;
    float width, height;
    std::function<std::unique_ptr<Image>()> make;
    // Where the picture hangs from its origin: its top-left corner, or its middle (a bug,
    // whose origin is the point of its way and of its click radius).
    bool centred = false;
    // The animation with its keys, in place of the still picture; its maps name texture
    // and, when there is one, second_texture.
    std::function<std::unique_ptr<fw::a3d::Animation>()> keyed = nullptr;
    const char* second_texture = "";
    std::function<std::unique_ptr<Image>()> make_second = nullptr;
};

const std::vector<Animated>& animations() {
    static const std::vector<Animated> all = {
        {"data/game/skill_up/progress.a3d", "bar.png", 200, 16,
         [] { return plank(200, 16, 0xFF50B040u, 0xFF205010u); }},
        {"data/game/global_map/baloon/baloon.a3d", "baloon.png", 64, 96,
         [] { return oval(64, 96, 0xFFD04030u, 0xFF601810u); }},
        {"data/game/global_map/baloon/baloon_selected.a3d", "baloon_selected.png", 64, 96,
         [] { return oval(64, 96, 0xFFF06050u, 0xFF802818u); }},
        {"data/game/global_map/baloon/baloon_shadow.a3d", "baloon_shadow.png", 48, 16,
         [] { return oval(48, 16, 0x60000000u, 0x30000000u); }},
        {"data/game/global_map/baloon/baloon_selected_shadow.a3d", "baloon_selected_shadow.png", 48, 16,
         [] { return oval(48, 16, 0x80000000u, 0x40000000u); }},
        // The fruit the help's first page asks to gather: a ripe pear.
        {"data/how_to_play/gather.a3d", "gather.png", 48, 64,
         [] { return oval(48, 64, 0xFFD8D040u, 0xFF7A7010u); }},
        // The daze over a stunned bug: a pale yellow ring.
        {"data/game/stun/stun.a3d", "stun.png", 32, 14, [] { return oval(32, 14, 0xC0FFF080u, 0xFFB08010u); }},
    };
    return all;
}

// The fly-catcher's pictures, in its own folder.
constexpr const char* kFlyFolder = "data/mini_games/flycatcherminigame/";
// The ridge's box: the ridge lies at its bottom, the plant's foot on the ridge's middle.
constexpr float kRidgeBox = 200, kRidgeHeight = 60;
constexpr float kPlantWidth = 120, kPlantHeight = 160;
// A wanted bug's frame and its way: it pops up at the right and drifts left, so that the
// frames shown one after another stand in a row, the first on the left; it fades at the end.
constexpr float kFrameSize = 96, kFrameStartX = 150, kFrameSpeed = 72, kFrameTime = 7.0f, kFrameFadeFrom = 6.5f;

// The ridge at the bottom of its box, with the point where the plant stands.
std::unique_ptr<fw::a3d::Animation> ridge_animation() {
    auto animation = single_object_animation(flat_picture("ridge", 0, 0, kRidgeBox, kRidgeBox, "ridge.png"),
                                             int(kRidgeBox), int(kRidgeBox));
    animation->nodes["pivot_point"].set_position({kRidgeBox / 2, -(kRidgeBox - kRidgeHeight / 2), 0});
    return animation;
}

// The plant standing on its foot: the picture hangs up from the object's origin, which
// stands at the foot, so that it swells and sways about the foot.
std::unique_ptr<fw::a3d::Animation> plant_animation(const char* texture) {
    auto plant = flat_picture("plant", -kPlantWidth / 2, -kPlantHeight, kPlantWidth / 2, 0, texture);
    plant->transformation.set_position({kPlantWidth / 2, -kPlantHeight, 0});
    auto animation = single_object_animation(std::move(plant), int(kPlantWidth), int(kPlantHeight));
    animation->nodes["pivot_point"].set_position({kPlantWidth / 2, -kPlantHeight, 0});
    return animation;
}

// Catching: the plant gulps, the caught bug ("node_01") goes down from its mouth.
std::unique_ptr<fw::a3d::Animation> plant_catch_animation() {
    auto animation = plant_animation("plant_catch.png");
    scale_keys(*animation->objects.front(),
               {{{1.0f, 1.0f}, 0.0f}, {{1.1f, 0.9f}, 0.15f}, {{0.94f, 1.06f}, 0.35f}, {{1.0f, 1.0f}, 0.5f}}, false);
    position_keys(animation->nodes["node_01"], {{{kPlantWidth / 2, 18}, 0.0f}, {{kPlantWidth / 2, 70}, 0.5f}}, false);
    return animation;
}

// The right bug: a hop of joy.
std::unique_ptr<fw::a3d::Animation> plant_return_animation() {
    auto animation = plant_animation("plant_return.png");
    position_keys(animation->objects.front()->transformation,
                  {{{kPlantWidth / 2, kPlantHeight}, 0.0f},
                   {{kPlantWidth / 2, kPlantHeight - 14}, 0.2f},
                   {{kPlantWidth / 2, kPlantHeight}, 0.4f}},
                  false);
    return animation;
}

// A wrong bug: the plant shakes its head and spits it out.
std::unique_ptr<fw::a3d::Animation> plant_bad_target_animation() {
    auto animation = plant_animation("plant_bad.png");
    turn_keys(*animation->objects.front(),
              {{0.0f, 0.0f}, {0.03f, 0.15f}, {-0.03f, 0.3f}, {0.03f, 0.45f}, {-0.03f, 0.6f}, {0.02f, 0.75f},
               {0.0f, 0.9f}},
              false);
    return animation;
}

// A wanted bug's frame: the bug rides its middle ("Point01").
std::unique_ptr<fw::a3d::Animation> want_animation() {
    const float half = kFrameSize / 2, end_x = kFrameStartX - kFrameSpeed * kFrameTime;
    auto frame = flat_picture("frame", -half, -half, half, half, "want.png");
    const std::vector<std::pair<std::pair<float, float>, float>> way = {{{kFrameStartX, half}, 0.0f},
                                                                       {{end_x, half}, kFrameTime}};
    position_keys(frame->transformation, way, false);
    scale_keys(*frame, {{{0.3f, 0.3f}, 0.0f}, {{1.1f, 1.1f}, 0.2f}, {{1.0f, 1.0f}, 0.3f}}, false);
    visibility_keys(*frame, {{1.0f, 0.0f}, {1.0f, kFrameFadeFrom}, {0.0f, kFrameTime}});
    auto animation = single_object_animation(std::move(frame), int(kFrameSize), int(kFrameSize));
    position_keys(animation->nodes["Point01"], way, false);
    return animation;
}

// Where a bug was caught: a ring that widens and fades.
std::unique_ptr<fw::a3d::Animation> click_animation() {
    auto ring = flat_picture("ring", -24, -24, 24, 24, "click.png");
    scale_keys(*ring, {{{0.4f, 0.4f}, 0.0f}, {{1.4f, 1.4f}, 0.4f}}, false);
    visibility_keys(*ring, {{1.0f, 0.0f}, {0.0f, 0.4f}});
    return single_object_animation(std::move(ring), 48, 48);
}

// A ring of one colour on a transparent square.
std::unique_ptr<Image> ring(int size, std::uint32_t colour) {
    auto image = std::make_unique<Image>(size, size);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            image->Row(y)[x] = d <= 1.0 && d >= 0.78 ? colour : 0u;
        }
    return image;
}

// The ridge's picture: the ridge at the bottom of its box.
std::unique_ptr<Image> ridge_picture() {
    auto image = std::make_unique<Image>(int(kRidgeBox), int(kRidgeBox));
    const auto ridge = oval(int(kRidgeBox), int(kRidgeHeight), 0xFF7A5030u, 0xFF402810u);
    const int top = int(kRidgeBox - kRidgeHeight);
    for (int y = 0; y < int(kRidgeBox); ++y)
        for (int x = 0; x < int(kRidgeBox); ++x) image->Row(y)[x] = y < top ? 0u : ridge->Row(y - top)[x];
    return image;
}

// The fly-catcher's meadow, ridge, plant, frames, progress bar, click ring and bugs (each
// bug one still picture for its five directions of travel).
const std::vector<Animated>& fly_catcher_animations() {
    static const std::vector<Animated> all = [] {
        const std::string folder = kFlyFolder;
        static std::vector<std::string> paths;
        std::vector<Animated> list;
        const auto add = [&](const std::string& path, const char* texture, float w, float h,
                             std::function<std::unique_ptr<Image>()> make,
                             std::function<std::unique_ptr<fw::a3d::Animation>()> keyed = nullptr) {
            paths.push_back(path);
            list.push_back({paths.back().c_str(), texture, w, h, std::move(make)});
            list.back().keyed = std::move(keyed);
        };
        paths.reserve(40);
        add(folder + "back.a3d", "back.png", 1024, 768, [] { return plank(1024, 768, 0xFF6FA048u, 0xFF4A7A30u); });
        add(folder + "ridge.a3d", "ridge.png", kRidgeBox, kRidgeBox, ridge_picture, ridge_animation);
        add(folder + "plant.a3d", "plant.png", kPlantWidth, kPlantHeight,
            [] { return oval(120, 160, 0xFF40A040u, 0xFF186018u); }, [] { return plant_animation("plant.png"); });
        add(folder + "plant_catch.a3d", "plant_catch.png", kPlantWidth, kPlantHeight,
            [] { return oval(120, 160, 0xFF60C050u, 0xFF206818u); }, plant_catch_animation);
        add(folder + "plant_return.a3d", "plant_return.png", kPlantWidth, kPlantHeight,
            [] { return oval(120, 160, 0xFF70D060u, 0xFF186018u); }, plant_return_animation);
        add(folder + "plant_bad_target.a3d", "plant_bad.png", kPlantWidth, kPlantHeight,
            [] { return oval(120, 160, 0xFFB0A040u, 0xFF605010u); }, plant_bad_target_animation);
        add(folder + "want.a3d", "want.png", kFrameSize, kFrameSize,
            [] { return oval(96, 96, 0xE0FFF8D0u, 0xFF806040u); }, want_animation);
        add(folder + "progress.a3d", "progress_back.png", 400, 24,
            [] { return plank(400, 24, 0xFF50401Cu, 0xFF302008u); },
            [] { return make_bar_animation(0, 0, 400, 24, "progress_back.png", "progress.png"); });
        list.back().second_texture = "progress.png";
        list.back().make_second = [] { return plank(4, 4, 0xFFE0C040u, 0xFFE0C040u); };
        add(folder + "click.a3d", "click.png", 48, 48, [] { return ring(48, 0xFFFFF0A0u); }, click_animation);
        // The mini games' charging buttons (skip, hint): a thin bar under each that fills
        // until the button works.
        add("data/mini_games/charge_bar.a3d", "charge_back.png", 48, 6,
            [] { return plank(4, 4, 0xFF302418u, 0xFF302418u); },
            [] { return make_bar_animation(0, 0, 48, 6, "charge_back.png", "charge_fill.png"); });
        list.back().second_texture = "charge_fill.png";
        list.back().make_second = [] { return plank(4, 4, 0xFFE0B040u, 0xFFE0B040u); };
        const struct {
            const char* name;
            std::uint32_t body, edge;
        } bugs[] = {{"fly", 0xFF303040u, 0xFF101018u}, {"bee", 0xFFF0C020u, 0xFF302008u},
                    {"beetle", 0xFF2050A0u, 0xFF081838u}};
        static const char* const moves[] = {"move_down", "move_right", "move_right_down", "move_right_up", "move_up"};
        for (const auto& bug : bugs) {
            for (const char* move : moves) {
                const std::uint32_t body = bug.body, edge = bug.edge;
                add(folder + "bugs/" + bug.name + "/" + move + ".a3d", "bug.png", 28, 28,
                    [body, edge] { return oval(28, 28, body, edge); });
                list.back().centred = true;
            }
        }
        return list;
    }();
    return all;
}

// One still textured rectangle, its top-left at the animation's origin.
std::unique_ptr<fw::a3d::Animation> flat_animation(const Animated& a) {
    auto object = std::make_shared<fw::a3d::Object>();
    object->set_name("face");
    object->set_kind(fw::a3d::Object::static_mesh);
    const float left = a.centred ? -a.width / 2 : 0.0f, top = a.centred ? -a.height / 2 : 0.0f;
    object->mesh.set_vertices(flat_square(left, -(top + a.height), left + a.width, -top));
    object->mesh.set_indices({0, 1, 2, 2, 1, 3});
    object->mesh.center = {left + a.width / 2, -(top + a.height / 2), 0};
    textured(*object, a.texture);
    auto animation = std::make_unique<fw::a3d::Animation>();
    animation->objects.push_back(object);
    animation->reference_size[0] = static_cast<int>(a.width);
    animation->reference_size[1] = static_cast<int>(a.height);
    return animation;
}

}  // namespace

const std::vector<std::string>& panel_sample_paths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> all;
        for (const Picture& picture : pictures()) all.emplace_back(picture.path);
        for (const Animated& animated : animations()) all.emplace_back(animated.path);
        for (const Animated& animated : fly_catcher_animations()) all.emplace_back(animated.path);
        return all;
    }();
    return paths;
}

bool write_sample_panels(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    if (!write_sample_pictures(pictures(), folder, error)) return false;
    std::vector<Animated> every = animations();
    every.insert(every.end(), fly_catcher_animations().begin(), fly_catcher_animations().end());
    for (const Animated& animated : every) {
        const std::string file = folder + "/" + animated.path;
        const std::string texture = file.substr(0, file.rfind('/') + 1) + animated.texture;
        if (!save_sample_picture(texture, *animated.make(), error)) return false;
        if (*animated.second_texture &&
            !save_sample_picture(file.substr(0, file.rfind('/') + 1) + animated.second_texture, *animated.make_second(),
                                 error))
            return false;
        const auto animation = animated.keyed ? animated.keyed() : flat_animation(animated);
        if (!fw::a3d::save_animation_file(file, *animation, error)) return false;
    }
    return true;
}

}  // namespace kolta::verdane
