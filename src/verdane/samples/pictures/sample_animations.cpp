#include "verdane/samples/pictures/sample_animations.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/method_controllers.h"
#include "kolta/fw/a3d/registry.h"
#include "kolta/fw/a3d/visibility_controller.h"
#include "platform/file_io.h"
#include "verdane/samples/pictures/sample_images.h"
#include "verdane/samples/pictures/sample_pictures.h"

namespace kolta::verdane {

namespace {

using kolta::fw::a3d::Animation;
using kolta::fw::a3d::MeshVertex;
using kolta::fw::a3d::Object;

constexpr const char* kSailTexture = "sail.png";
constexpr const char* kGlowTexture = "glow.png";
constexpr const char* kPointerTexture = "pointer.png";
constexpr const char* kSparkleTexture = kSparkleTextureName;
constexpr int kPointerSize = 24;

// A square of half-size h in the x-z plane (the camera looks along −y, z up), texture
// (0, 0) at its top-left corner.
std::vector<MeshVertex> square(float h, std::uint32_t color = 0) {
    return {MeshVertex{-h, 0, h, 0, 0, color}, MeshVertex{h, 0, h, 1, 0, color}, MeshVertex{-h, 0, -h, 0, 1, color},
            MeshVertex{h, 0, -h, 1, 1, color}};
}

// The same corners pulled out into a diamond of half-diagonal d.
std::vector<MeshVertex> diamond(float d, std::uint32_t color) {
    return {MeshVertex{0, 0, d, 0, 0, color}, MeshVertex{d, 0, 0, 1, 0, color}, MeshVertex{-d, 0, 0, 0, 1, color},
            MeshVertex{0, 0, -d, 1, 1, color}};
}


std::shared_ptr<Object> sail() {
    auto object = std::make_shared<Object>();
    object->set_name("sail");
    object->set_kind(Object::static_mesh);
    object->mesh.set_vertices(square(40));
    object->mesh.set_indices({0, 1, 2, 2, 1, 3});
    textured(*object, kSailTexture);
    auto& placement = object->transformation;
    placement.set_position({-50, 0, 0});
    // A turn about the view axis in quarter steps, so that no two keys are opposite.
    placement.rotation = Ptr<g::QuaternionTrack>(new g::QuaternionTrack());
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const float half_angle = float(quarter) * 3.14159265f / 4;
        placement.rotation->insert({{0, std::sin(half_angle), 0, std::cos(half_angle)}, float(quarter) * 0.5f});
    }
    placement.rotation->start_time = 0;
    placement.rotation->end_time = kSampleAnimationPlayTime;
    return object;
}

// A two-frame morph that swells to its second frame at half the period and back.
std::shared_ptr<Object> swelling_morph(const char* name, std::vector<MeshVertex> from, std::vector<MeshVertex> to,
                                       float period) {
    auto object = std::make_shared<Object>();
    object->set_name(name);
    object->set_kind(Object::morph_mesh);
    auto& morph = object->morph;
    morph.frames = {std::move(from), std::move(to)};
    morph.indices = {0, 1, 2, 2, 1, 3};
    morph.centers = {{0, 0, 0}, {0, 0, 0}};
    morph.keys.insert({0, 0});
    morph.keys.insert({1, 1});
    auto swell = Ptr<fw::a3d::MorphTimeController>(new fw::a3d::MorphTimeController());
    swell->track = Ptr<fw::a3d::FloatTrack>(new fw::a3d::FloatTrack());
    swell->track->insert({0, 0});
    swell->track->insert({1, period / 2});
    swell->track->insert({0, period});
    // The file carries each track's key range; the reader takes the controllers' from it.
    swell->track->start_time = 0;
    swell->track->end_time = period;
    morph.add_controller(swell);
    return object;
}

std::shared_ptr<Object> blob() {
    auto object = swelling_morph("blob", square(25, 0xFFFF8040u), diamond(45, 0xFF40A0FFu), kSampleAnimationPlayTime);
    textured(*object, kGlowTexture);
    object->transformation.set_position({60, 0, 0});
    return object;
}

std::shared_ptr<fw::a3d::Camera> camera() {
    auto camera = std::make_shared<fw::a3d::Camera>();
    camera->transformation.set_position({0, 220, 0});
    camera->viewport[2] = float(kSampleAnimationWidth);
    camera->viewport[3] = float(kSampleAnimationHeight);
    camera->set_fov(0.8f);
    camera->near_z = 1;
    camera->far_z = 1000;
    return camera;
}


std::vector<MeshVertex> flat_diamond(float d, std::uint32_t color) {
    return {MeshVertex{0, d, 0, 0, 0, color}, MeshVertex{d, 0, 0, 1, 0, color}, MeshVertex{-d, 0, 0, 0, 1, color},
            MeshVertex{0, -d, 0, 1, 1, color}};
}

std::shared_ptr<Object> pointer(const std::string& texture) {
    auto object = std::make_shared<Object>();
    object->set_name("pointer");
    object->set_kind(Object::static_mesh);
    const float size = float(kPointerSize);
    object->mesh.set_vertices(flat_square(0, -size, size, 0));
    object->mesh.set_indices({0, 1, 2, 2, 1, 3});
    object->mesh.center = {size / 2, -size / 2, 0};
    textured(*object, texture);
    return object;
}

// Swells from a point to a diamond and back once a second, at the pointer's tip.
std::shared_ptr<Object> sparkle() {
    auto object = swelling_morph("sparkle", flat_diamond(2, 0xFFFFFFA0u), flat_diamond(9, 0xFFFF8040u), 1);
    textured(*object, kSparkleTexture);
    return object;
}

}  // namespace

void textured(Object& object, const std::string& texture) {
    object.material.set_alpha(1);
    object.material.diffuse_color = Fw::Color(255, 255, 255, 255);
    object.material.set_two_sided(true);
    object.material.diffuse_map.name = texture;
}

// A rectangle in the x-y plane, as drawing without a camera wants it: x to the right, y
// up (screen y is -y), texture (0, 0) at its top-left corner.
std::vector<MeshVertex> flat_square(float x0, float y0, float x1, float y1, std::uint32_t color) {
    return {MeshVertex{x0, y1, 0, 0, 0, color}, MeshVertex{x1, y1, 0, 1, 0, color}, MeshVertex{x0, y0, 0, 0, 1, color},
            MeshVertex{x1, y0, 0, 1, 1, color}};
}

std::unique_ptr<Animation> make_backdrop_animation(const std::string& name, int width, int height,
                                                   const std::string& texture) {
    auto square = std::make_shared<Object>();
    square->set_name(name);
    square->set_kind(Object::static_mesh);
    square->mesh.set_vertices(flat_square(0, -float(height), float(width), 0));
    square->mesh.set_indices({0, 1, 2, 2, 1, 3});
    textured(*square, texture);
    auto animation = std::make_unique<Animation>();
    animation->objects = {square};
    animation->reference_size[0] = width;
    animation->reference_size[1] = height;
    return animation;
}

std::shared_ptr<Object> flat_picture(const std::string& name, float x0, float y0, float x1, float y1,
                                     const std::string& texture) {
    auto object = std::make_shared<Object>();
    object->set_name(name);
    object->set_kind(Object::static_mesh);
    object->mesh.set_vertices(flat_square(x0, -y1, x1, -y0));
    object->mesh.set_indices({0, 1, 2, 2, 1, 3});
    textured(*object, texture);
    return object;
}

void scale_keys(Object& object, const std::vector<std::pair<std::pair<float, float>, float>>& keys, bool repeat) {
    auto& placement = object.transformation;
    placement.scale = Ptr<g::Vector3Track>(new g::Vector3Track());
    for (const auto& [scale, time] : keys) placement.scale->insert({{scale.first, scale.second, 1}, time});
    placement.scale->start_time = keys.front().second;
    placement.scale->end_time = keys.back().second;
    placement.cycle = repeat ? g::Controller::cycle_loop : g::Controller::cycle_clamp;
}

void position_keys(g::TransformationController& placement,
                   const std::vector<std::pair<std::pair<float, float>, float>>& keys, bool repeat) {
    placement.position = Ptr<g::Vector3Track>(new g::Vector3Track());
    for (const auto& [at, time] : keys) placement.position->insert({{at.first, -at.second, 0}, time});
    placement.position->start_time = keys.front().second;
    placement.position->end_time = keys.back().second;
    placement.cycle = repeat ? g::Controller::cycle_loop : g::Controller::cycle_clamp;
}

void turn_keys(Object& object, const std::vector<std::pair<float, float>>& keys, bool repeat) {
    auto& placement = object.transformation;
    placement.rotation = Ptr<g::QuaternionTrack>(new g::QuaternionTrack());
    // The screen's y runs down: a positive turn about the view axis goes clockwise there.
    for (const auto& [turns, time] : keys) {
        const float half = turns * std::numbers::pi_v<float>;
        placement.rotation->insert({{0, 0, std::sin(half), std::cos(half)}, time});
    }
    placement.rotation->start_time = keys.front().second;
    placement.rotation->end_time = keys.back().second;
    placement.cycle = repeat ? g::Controller::cycle_loop : g::Controller::cycle_clamp;
}

void visibility_keys(Object& object, const std::vector<std::pair<float, float>>& keys) {
    auto shown = Ptr<fw::a3d::VisibilityController>(new fw::a3d::VisibilityController());
    shown->track = Ptr<g::LinearInterpolator<g::LinearFloatKey>>(new g::LinearInterpolator<g::LinearFloatKey>());
    for (const auto& [value, time] : keys) shown->track->insert({value, time});
    shown->track->start_time = keys.front().second;
    shown->track->end_time = keys.back().second;
    shown->key_range_first = shown->begin_key_time = keys.front().second;
    shown->key_range_last = shown->end_key_time = keys.back().second;
    shown->cycle = g::Controller::cycle_clamp;
    object.add_controller(shown);
}

std::unique_ptr<Animation> single_object_animation(std::shared_ptr<Object> object, int width, int height) {
    auto animation = std::make_unique<Animation>();
    animation->objects.push_back(std::move(object));
    animation->reference_size[0] = width;
    animation->reference_size[1] = height;
    return animation;
}

std::unique_ptr<Animation> make_bar_animation(float left, float top, float width, float height,
                                              const std::string& trough, const std::string& fill, bool draining) {
    auto back = flat_picture("trough", left, top, left + width, top + height, trough);
    back->mesh.center = {left + width / 2, -(top + height / 2), 0};
    auto animation = single_object_animation(std::move(back), int(left + width), int(top + height));
    const float inset = height > 4 ? 2 : 1;
    const float x0 = left + inset, x1 = left + width - inset, y0 = -(top + height) + inset, y1 = -top - inset;
    auto object = std::make_shared<Object>();
    object->set_name("fill");
    object->set_kind(Object::morph_mesh);
    auto& morph = object->morph;
    morph.frames = {flat_square(x0, y0, x0, y1), flat_square(x0, y0, x1, y1)};
    morph.indices = {0, 1, 2, 2, 1, 3};
    morph.centers = {{x0, (y0 + y1) / 2, 0}, {(x0 + x1) / 2, (y0 + y1) / 2, 0}};
    morph.keys.insert({0, 0});
    morph.keys.insert({1, 1});
    auto grow = Ptr<fw::a3d::MorphTimeController>(new fw::a3d::MorphTimeController());
    grow->track = Ptr<fw::a3d::FloatTrack>(new fw::a3d::FloatTrack());
    grow->track->insert({0, draining ? 1.0f : 0.0f});
    grow->track->insert({1, draining ? 0.0f : 1.0f});
    grow->track->start_time = 0;
    grow->track->end_time = 1;
    // Held at the end: a full (or drained) bar stays so instead of starting over.
    grow->cycle = g::Controller::cycle_clamp;
    morph.add_controller(grow);
    textured(*object, fill);
    animation->objects.push_back(object);
    return animation;
}

// An arrow with a dark rim, its tip at the top-left corner.
std::unique_ptr<ImageLib::Image> make_pointer_picture(std::uint32_t body) {
    auto image = std::make_unique<ImageLib::Image>(kPointerSize, kPointerSize);
    // Between the left edge and the diagonal x = 0.75 y, a rim of margin pixels inside.
    auto inside = [](int x, int y, int margin) {
        return x >= margin && y < kPointerSize - margin && 4 * x + 5 * margin <= 3 * y;
    };
    for (int y = 0; y < kPointerSize; ++y)
        for (int x = 0; x < kPointerSize; ++x)
            image->Row(y)[x] = inside(x, y, 2) ? body : inside(x, y, 0) ? 0xFF202020u : 0x00000000u;
    return image;
}

std::unique_ptr<ImageLib::Image> make_sparkle_picture() { return make_sample_image("images/test/sun.png"); }

namespace {

bool save_bytes(const std::string& file, const void* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}


}  // namespace

std::unique_ptr<Animation> make_sample_animation() {
    auto animation = std::make_unique<Animation>();
    animation->objects = {sail(), blob()};
    animation->cameras["camera"] = camera();
    animation->camera_switch = std::make_shared<fw::a3d::CameraSwitch>();
    animation->camera_switch->insert({"camera", 0});
    animation->reference_size[0] = kSampleAnimationWidth;
    animation->reference_size[1] = kSampleAnimationHeight;
    return animation;
}

std::vector<Animation::SoundInfo> sample_animation_cues() {
    Animation::SoundInfo whoosh;
    whoosh.name = "whoosh";
    whoosh.start_time = 0.5f;
    return {whoosh};
}

std::unique_ptr<Animation> make_sample_cursor() { return make_cursor_animation(kPointerTexture); }

std::unique_ptr<Animation> make_cursor_animation(const std::string& pointer_texture) {
    auto animation = std::make_unique<Animation>();
    animation->objects = {pointer(pointer_texture), sparkle()};
    animation->reference_size[0] = kPointerSize;
    animation->reference_size[1] = kPointerSize;
    return animation;
}

kolta::fw::hgeParticleSystem::Info sample_particles() {
    kolta::fw::hgeParticleSystem::Info info;
    info.emission = 60;
    info.lifetime = -1;
    info.particle_life_min = 0.8f;
    info.particle_life_max = 1.6f;
    info.direction = 0;
    info.spread = 0.9f;
    info.speed_min = 0.6f;
    info.speed_max = 1.4f;
    info.gravity_min = 0.2f;
    info.gravity_max = 0.6f;
    info.radial_accel_min = -0.2f;
    info.radial_accel_max = 0.4f;
    info.size_start = 0.25f;
    info.size_end = 0.05f;
    info.size_var = 0.5f;
    info.spin_start = 1;
    info.spin_end = 3;
    info.color_start = {1, 0.9f, 0.4f, 1};
    info.color_end = {1, 0.3f, 0.1f, 0};
    info.color_var = 0.2f;
    info.alpha_var = 0.1f;
    return info;
}

bool write_sample_animations(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    const std::string animation_file = folder + "/" + kSampleAnimationPath;
    const std::string animation_folder = animation_file.substr(0, animation_file.rfind('/'));
    make_parent_folders(animation_file);
    if (!fw::a3d::save_animation_file(animation_file, *make_sample_animation(), error)) return false;
    const std::string list_file = animation_folder + "/windmill.snd";
    if (!fw::a3d::save_sound_list_file(list_file, sample_animation_cues(), true, error)) return false;
    for (const auto& [texture, picture] : {std::pair{kSailTexture, "images/test/checker.png"},
                                           std::pair{kGlowTexture, "images/test/sun.png"}}) {
        const std::string file = animation_folder + "/" + texture;
        if (!ImageLib::SavePng(file, *make_sample_image(picture))) {
            error = "cannot write " + file;
            return false;
        }
    }
    const std::string cursor_file = folder + "/" + kSampleCursorPath;
    const std::string cursor_folder = cursor_file.substr(0, cursor_file.rfind('/'));
    make_parent_folders(cursor_file);
    if (!fw::a3d::save_animation_file(cursor_file, *make_sample_cursor(), error)) return false;
    const std::pair<const char*, std::unique_ptr<ImageLib::Image>> cursor_textures[] = {
        {kPointerTexture, make_pointer_picture(0xFFFFFFFFu)}, {kSparkleTexture, make_sparkle_picture()}};
    for (const auto& [texture, picture] : cursor_textures) {
        const std::string file = cursor_folder + "/" + texture;
        if (!ImageLib::SavePng(file, *picture)) {
            error = "cannot write " + file;
            return false;
        }
    }
    const std::string particles_file = folder + "/" + kSampleParticlesPath;
    make_parent_folders(particles_file);
    const auto record = kolta::fw::psi_record(sample_particles());
    if (!save_bytes(particles_file, record.data(), record.size())) {
        error = "cannot write " + particles_file;
        return false;
    }
    return true;
}

}  // namespace kolta::verdane
