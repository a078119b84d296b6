#pragma once
// Fakes of the scene engine for its own suite and the suites above it: picture objects
// with solid or clear pixels, and saved-stream round trips with the engine's classes
// registered.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/class_registry.h"
#include "fw_game/lw_engine/input_mask_image.h"
#include "fw_game/lw_engine/scene_objects.h"
#include "kolta/io/ptr_io.h"

namespace lw_engine_fakes {

using namespace kolta::fw_game::lw_engine;

// A width x height picture of one ARGB value.
inline std::shared_ptr<Fw::MemoryImage> filled_image(int width, int height, uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i) bits[i] = argb;
    return image;
}

// The click mask of a picture.
inline std::shared_ptr<InputMaskImage> mask_of(const std::shared_ptr<Fw::MemoryImage>& image) {
    auto mask = std::make_shared<InputMaskImage>();
    mask->init(*image);
    return mask;
}

// A material object showing a picture at a position, at a deep level.
template <class T = MaterialSceneObject>
std::shared_ptr<T> picture_object(const std::string& name, int32_t deep_level, kolta::math::Point2<int> position = {0, 0},
                                  std::shared_ptr<Fw::MemoryImage> image = filled_image(4, 4, 0xFF000000u)) {
    auto object = std::make_shared<T>(name);
    object->set_renderable(std::make_shared<SceneObjectRenderable>(std::move(image)));
    object->set_deep_level(deep_level);
    object->set_position(position);
    return object;
}

// The bytes of a stream that holds one shared reference to the object.
template <class T>
std::string saved_reference(const std::shared_ptr<T>& object) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        out << object;
    }
    return buffer.str();
}

// Reads one shared reference back; null when the stream failed.
template <class T>
std::shared_ptr<T> read_reference(const std::string& bytes) {
    std::stringbuf buffer{bytes, std::ios::in | std::ios::out};
    kolta::io::IStream in(&buffer);
    in.read_header();
    std::shared_ptr<T> object;
    in >> object;
    return in.ok() ? object : nullptr;
}

inline std::vector<std::string> ordered_names(const BrevinorScene& scene) {
    std::vector<std::string> names;
    for (size_t i = 0; i < scene.ordered_objects_size(); ++i) names.push_back(scene.ordered_object(i).lock()->name());
    return names;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { register_engine_classes(); }
};

}  // namespace lw_engine_fakes
