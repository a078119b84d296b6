#include "fw_game/lw_engine/samples/sample_mini_games.h"

#include <cmath>

#include "framework/image_files/image_lib.h"
#include "g/keyed_tracks.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "platform/file_io.h"

namespace kolta::fw_game::lw_engine {

const char* const sample_lock_folder = "data/objects/engine_hall/mini_games/lock";

namespace {

using fw::a3d::MeshVertex;
using fw::a3d::Object;

// Screen coordinates of the lock's centre and places; drawn without a camera, the scene's
// y runs up, so every y is negated.
constexpr float centre_x = 512, centre_y = 384;

std::shared_ptr<Object> flat_box(const char* name, float x0, float y0, float x1, float y1, std::uint32_t color) {
    auto object = std::make_shared<Object>();
    object->set_name(name);
    object->set_kind(Object::static_mesh);
    object->mesh.set_vertices({MeshVertex{x0, -y0, 0, 0, 0, color}, MeshVertex{x1, -y0, 0, 1, 0, color},
                               MeshVertex{x0, -y1, 0, 0, 1, color}, MeshVertex{x1, -y1, 0, 1, 1, color}});
    object->mesh.set_indices({0, 1, 2, 2, 1, 3});
    object->material.set_alpha(1);
    object->material.diffuse_color = Fw::Color(255, 255, 255, 255);
    object->material.set_two_sided(true);
    return object;
}

// A round gem and a key with a ring and a bit, each on a clear ground.
uint32_t gem(int x, int y) {
    const double dx = x - 15.5, dy = y - 15.5;
    return std::abs(dx) + std::abs(dy) < 15 ? 0xFF30C060u : 0x00000000u;
}

uint32_t key(int x, int y) {
    const double dx = x - 8.5, dy = y - 15.5;
    const bool ring = dx * dx + dy * dy < 64 && dx * dx + dy * dy > 16;
    const bool shaft = x >= 16 && y >= 14 && y <= 17;
    const bool bit = x >= 26 && x <= 29 && y >= 17 && y <= 23;
    return ring || shaft || bit ? 0xFFE0B030u : 0x00000000u;
}

bool write_picture(const std::string& file, int size, uint32_t (*paint)(int, int), std::string& error) {
    ImageLib::Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) image.Row(y)[x] = paint(x, y);
    if (ImageLib::SavePng(file, image)) return true;
    error = "cannot write " + file;
    return false;
}

}  // namespace

std::unique_ptr<fw::a3d::Animation> make_sample_lock_animation() {
    auto animation = std::make_unique<fw::a3d::Animation>();
    auto body = flat_box("body", centre_x - 120, centre_y - 90, centre_x + 120, centre_y + 90, 0xFF6A6A78u);
    auto slot_gem = flat_box("slot_gem", centre_x - 70, centre_y - 20, centre_x - 30, centre_y + 20, 0xFF303038u);
    auto slot_key = flat_box("slot_key", centre_x + 30, centre_y - 20, centre_x + 70, centre_y + 20, 0xFF303038u);
    // The bolt slides up out of the body over one second: the lock opens.
    auto bolt = flat_box("bolt", centre_x - 15, centre_y - 150, centre_x + 15, centre_y - 90, 0xFFA0A0B0u);
    auto& placement = bolt->transformation;
    placement.position = Ptr<g::Vector3Track>(new g::Vector3Track());
    placement.position->insert({{0, 0, 0}, 0});
    placement.position->insert({{0, 60, 0}, 1});
    placement.position->start_time = 0;
    placement.position->end_time = 1;
    animation->objects = {body, slot_gem, slot_key, bolt};
    animation->nodes["gem"].set_position({centre_x - 50, -centre_y, 0});
    animation->nodes["key"].set_position({centre_x + 50, -centre_y, 0});
    return animation;
}

bool write_sample_lock(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    const std::string base = folder + "/" + sample_lock_folder;
    for (size_t at = base.find('/', 1); at != std::string::npos; at = base.find('/', at + 1))
        platform::make_directory(base.substr(0, at));
    platform::make_directory(base);
    // In a folder of its own: a folder with animations lists nothing else.
    platform::make_directory(base + "/open_lock");
    if (!fw::a3d::save_animation_file(base + "/open_lock/open_lock.a3d", *make_sample_lock_animation(), error))
        return false;
    return write_picture(base + "/gem.png", 32, gem, error) && write_picture(base + "/key.png", 32, key, error);
}

}  // namespace kolta::fw_game::lw_engine
