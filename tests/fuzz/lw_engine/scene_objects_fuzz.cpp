// Arbitrary bytes as the saved body of a renderable or a material scene object (the first
// byte picks the class; the version is part of the body, so every version is reached). A
// body that reads is attached to a scene, initialised, hit-tested and saved again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/scene_objects.h"
#include "kolta/io/stream.h"

namespace {

using namespace kolta::fw_game::lw_engine;

void exercise(const std::shared_ptr<RenderableSceneObject>& object, kolta::io::IStream& in) {
    object->load(in);
    if (!in.ok()) return;
    BrevinorScene scene("fuzz");
    scene.add_object(object);
    scene.update(0.1f);
    if (auto* material = dynamic_cast<MaterialSceneObject*>(object.get())) {
        material->inside({1, 1});
        material->current_state_actions();
    }
    object->set_state(object->state());
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    object->save(out);
    scene.remove_object(object.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        if (data[0] & 1) {
            exercise(std::make_shared<MaterialSceneObject>(), in);
        } else {
            exercise(std::make_shared<RenderableSceneObject>(), in);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
