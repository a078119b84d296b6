#include "verdane/samples/pictures/sample_town.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/samples/pictures/sample_animations.h"
#include "verdane/samples/pictures/sample_pictures.h"

namespace kolta::verdane {

namespace {

// A disc of the colour on a transparent square, or a filled rectangle.
std::unique_ptr<ImageLib::Image> picture(int w, int h, std::uint32_t colour, bool disc) {
    auto image = std::make_unique<ImageLib::Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (float(x) + 0.5f) / float(w) - 0.5f, dy = (float(y) + 0.5f) / float(h) - 0.5f;
            image->Row(y)[x] = !disc || dx * dx + dy * dy < 0.25f ? 0xFF000000u | colour : 0u;
        }
    return image;
}

// The town square at half the window's size: sky, hills, a row of houses with red roofs,
// windows and doors (the bakery in the middle under a striped awning) and the cobbled square.
std::unique_ptr<ImageLib::Image> town_picture() {
    constexpr int w = 512, h = 384;
    struct House {
        int x0, x1, wall_top, roof_top;
        std::uint32_t wall;
    };
    static constexpr House houses[] = {{24, 112, 190, 140, 0xFFE8D8B0u},
                                       {128, 216, 176, 120, 0xFFD9B98Au},
                                       {232, 336, 168, 108, 0xFFF0E0C0u},
                                       {352, 432, 184, 136, 0xFFCFA97Au},
                                       {444, 500, 196, 156, 0xFFE6CFA0u}};
    constexpr int ground = 292;
    return painted(w, h, [&](int x, int y) -> std::uint32_t {
        for (const House& house : houses) {
            const int mid = (house.x0 + house.x1) / 2, half = (house.x1 - house.x0) / 2 + 8;
            // The roof: a red triangle over the wall, a darker line at its edge.
            if (y >= house.roof_top && y < house.wall_top) {
                const int reach = half * (y - house.roof_top) / (house.wall_top - house.roof_top);
                if (std::abs(x - mid) <= reach) return std::abs(x - mid) >= reach - 2 ? 0xFF7A2418u : 0xFFB33A26u;
            }
            if (x >= house.x0 && x < house.x1 && y >= house.wall_top && y < ground) {
                const bool bakery = house.x0 == 232;
                // The bakery's striped awning over its door.
                if (bakery && y >= 236 && y < 248 && x >= mid - 30 && x < mid + 30)
                    return ((x - mid + 30) / 10) % 2 ? 0xFFFFFFFFu : 0xFFC0392Bu;
                // The door, then two windows.
                if (x >= mid - 10 && x < mid + 10 && y >= ground - 40) return 0xFF6D4C41u;
                const int wy = house.wall_top + 18;
                for (int wx : {house.x0 + 12, house.x1 - 32})
                    if (x >= wx && x < wx + 20 && y >= wy && y < wy + 20)
                        return (x - wx == 10 || y - wy == 10) ? 0xFF5D4037u : 0xFF9ED3F0u;
                return house.wall;
            }
        }
        if (y >= ground) {
            // Cobbles: a light grey with darker joints.
            const bool joint = (y - ground) % 12 == 0 || (x + ((y - ground) / 12) * 8) % 16 == 0;
            return joint ? 0xFF8C8478u : 0xFFB8AFA0u;
        }
        // Hills behind the houses, then the sky growing lighter towards them.
        const float hill = 210.0f + 18.0f * std::sin(float(x) * 0.025f);
        if (float(y) >= hill) return 0xFF6FA04Au;
        const int light = 120 + 100 * y / 210;
        return 0xFF000000u | std::uint32_t(light * 2 / 3) << 16 | std::uint32_t(std::min(255, light + 40)) << 8 | 0xF0u;
    });
}

// A cloud drifting over the town's sky from beyond the left edge to beyond the right one,
// round again every period seconds.
std::shared_ptr<fw::a3d::Object> drifting_cloud(const std::string& name, float y, float period, float start) {
    auto cloud = std::make_shared<fw::a3d::Object>();
    cloud->set_name(name);
    cloud->set_kind(fw::a3d::Object::static_mesh);
    cloud->mesh.set_vertices(flat_square(0, -60, 160, 0));
    cloud->mesh.set_indices({0, 1, 2, 2, 1, 3});
    textured(*cloud, "cloud.png");
    auto& placement = cloud->transformation;
    placement.position = Ptr<g::Vector3Track>(new g::Vector3Track());
    const float from = -160.0f, to = 1024.0f, at = from + (to - from) * start;
    placement.position->insert({{at, -y, 0}, 0.0f});
    placement.position->insert({{to, -y, 0}, period * (1.0f - start)});
    placement.position->insert({{from, -y, 0}, period * (1.0f - start) + 0.001f});
    placement.position->insert({{at, -y, 0}, period});
    placement.position->start_time = 0;
    placement.position->end_time = period;
    return cloud;
}

std::unique_ptr<ImageLib::Image> cloud_picture() {
    return painted(80, 30, [](int x, int y) -> std::uint32_t {
        float alpha = 0.0f;
        for (const float cx : {22.0f, 40.0f, 58.0f}) {
            const float dx = (float(x) + 0.5f - cx) / 20.0f, dy = (float(y) + 0.5f - 17.0f) / 12.0f;
            alpha = std::max(alpha, 1.0f - (dx * dx + dy * dy));
        }
        if (alpha <= 0.0f) return 0u;
        return std::uint32_t(std::min(1.0f, alpha * 3.0f) * 235.0f) << 24 | 0xFFFFFFu;
    });
}

bool save_png(const std::filesystem::path& file, const ImageLib::Image& image, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    if (ImageLib::SavePng(file.string(), image)) return true;
    error = "cannot write " + file.string();
    return false;
}

bool save_animation(const std::filesystem::path& file, const fw::a3d::Animation& animation, const std::string& texture,
                    const ImageLib::Image& image, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    if (!fw::a3d::save_animation_file(file.string(), animation, error)) return false;
    return save_png(file.parent_path() / texture, image, error);
}

// A cup of the colour on a transparent square: a bowl, a stem and a foot; a dim grey
// outline of it for a trophy not won yet.
std::unique_ptr<ImageLib::Image> cup(int size, std::uint32_t colour, bool won) {
    auto image = std::make_unique<ImageLib::Image>(size, size);
    const float s = float(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = (float(x) + 0.5f) / s - 0.5f, fy = (float(y) + 0.5f) / s;
            const bool bowl = fy >= 0.12f && fy < 0.55f && fx * fx + (fy - 0.12f) * (fy - 0.12f) < 0.16f;
            const bool stem = fy >= 0.55f && fy < 0.78f && std::abs(fx) < 0.06f;
            const bool foot = fy >= 0.78f && fy < 0.9f && std::abs(fx) < 0.25f;
            std::uint32_t pixel = 0;
            if (bowl || stem || foot) pixel = won ? 0xFF000000u | colour : 0x80606060u;
            image->Row(y)[x] = pixel;
        }
    return image;
}

}  // namespace

bool write_sample_town(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    const std::filesystem::path root(folder);
    const std::filesystem::path town = root / "data/game/towns/a3d/location_1";
    // The backdrop lies over the window from its top left corner; the flag hangs from its
    // point over the roofs at the left of the square (the animation's y runs up, the
    // screen's down).
    auto backdrop = make_backdrop_animation("town", 1024, 768, "location_1.png");
    backdrop->nodes["flag_point"].set_position({float(kSampleFlagX), -float(kSampleFlagY), 0});
    // Two clouds drift over the sky, so that the town lives while the player stays.
    backdrop->objects.push_back(drifting_cloud("cloud_1", 40, 80, 0.2f));
    backdrop->objects.push_back(drifting_cloud("cloud_2", 110, 110, 0.65f));
    backdrop->loop = true;
    if (!save_animation(town / "location_1.a3d", *backdrop, "location_1.png", *town_picture(), error) ||
        !save_png(town / "cloud.png", *cloud_picture(), error))
        return false;
    const std::pair<const char*, std::uint32_t> decorations[] = {{"flag", kSampleFlagColour},
                                                                  {"lantern", kSampleLanternColour}};
    for (const auto& [name, colour] : decorations) {
        const std::string texture = std::string(name) + ".png";
        if (!save_animation(town / "decoration" / name / (std::string(name) + ".a3d"),
                            *make_sample_plant_animation(48, 64, texture), texture, *picture(32, 32, colour, true),
                            error))
            return false;
    }
    // The baker, who holds the town's quests: her figure standing in the town, and the
    // larger one that steps forward when she has something to say.
    const std::filesystem::path talkers = root / "data/game/towns/quests";
    if (!save_animation(talkers / "small_talkers/location_1/Baker.a3d",
                        *make_sample_plant_animation(64, 128, "baker.png"), "baker.png",
                        *picture(32, 64, 0xE8B080u, true), error) ||
        !save_animation(talkers / "quest_a3d_talker/Baker.a3d", *make_sample_plant_animation(120, 240, "baker.png"),
                        "baker.png", *picture(60, 120, 0xF0C090u, true), error))
        return false;
    const std::filesystem::path items = root / "data/game/towns/hidden_items/location_1";
    const std::pair<const char*, std::uint32_t> hidden[] = {{"lost_ring", 0xE0C040u}, {"old_key", 0x8A6A3Au}};
    for (const auto& [name, colour] : hidden) {
        const std::string texture = std::string(name) + ".png";
        if (!save_animation(items / (std::string(name) + ".a3d"), *make_sample_plant_animation(24, 24, texture),
                            texture, *picture(16, 16, colour, true), error))
            return false;
        if (!save_png(items / "big_items" / texture, *picture(128, 128, colour, true), error)) return false;
    }
    std::ofstream(items / "layer_positions.xml", std::ios::binary)
        << "<root>\r\n  <Lost_ring position=\"212;540\" dimensions=\"24;24\" deep_level=\"5\" alpha=\"1\" "
           "visible=\"true\"/>\r\n  <Old_key position=\"760;610\" dimensions=\"24;24\" deep_level=\"5\" alpha=\"1\" "
           "visible=\"true\"/>\r\n</root>\r\n";
    if (!std::filesystem::exists(items / "layer_positions.xml")) {
        error = "cannot write " + (items / "layer_positions.xml").string();
        return false;
    }
    const std::filesystem::path trophies = root / "data/trophy_room_a3d/trophys_in_game";
    if (!save_png(trophies / "back.png", *picture(160, 160, 0x3A2A1Au, false), error)) return false;
    const std::pair<const char*, std::uint32_t> levels[] = {
        {"bug_hunter_1", 0xC0C0C0u}, {"bug_hunter_2", 0xFFD700u}, {"florist_1", 0xFF80C0u}};
    for (const auto& [name, colour] : levels)
        if (!save_png(trophies / (std::string(name) + ".png"), *picture(96, 96, colour, true), error)) return false;
    // The trophy room: a cup per trophy and level, level 0 the one not won yet, standing
    // where the room's layer positions put them.
    const std::filesystem::path room = root / "data/trophy_room_a3d/trophys";
    const struct {
        const char* name;
        int max_level;
        std::uint32_t colours[3];
        const char* position;
    } cups[] = {{"bug_hunter", 2, {0, 0xC0C0C0u, 0xFFD700u}, "300;300"}, {"florist", 1, {0, 0xFF80C0u, 0}, "620;300"}};
    std::string positions = "<root>\r\n";
    for (const auto& trophy : cups)
        for (int level = 0; level <= trophy.max_level; ++level) {
            const std::string name = std::string(trophy.name) + "_" + std::to_string(level);
            if (!save_png(room / (name + ".png"), *cup(96, trophy.colours[level], level > 0), error)) return false;
            std::string tag = name;
            tag[0] = char(tag[0] - 'a' + 'A');
            positions += "  <" + tag + " position=\"" + trophy.position + "\" dimensions=\"96;96\"/>\r\n";
        }
    positions += "</root>\r\n";
    if (!(std::ofstream(room / "layer_positions.xml", std::ios::binary) << positions)) {
        error = "cannot write " + (room / "layer_positions.xml").string();
        return false;
    }
    return true;
}

}  // namespace kolta::verdane
