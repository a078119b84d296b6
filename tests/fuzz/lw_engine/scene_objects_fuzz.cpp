// Arbitrary bytes as the saved body of a renderable, a material or an in-hand scene object,
// or of the scene's input handler (the first byte's two low bits pick the class; the
// version is part of the body, so every version is reached). A body that reads is attached
// to a scene, initialised, hit-tested (the handler gets a move, a press and a release) and
// saved again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/objects/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_in_hand_scene_object.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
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

void exercise_handler(kolta::io::IStream& in) {
    auto handler = std::make_shared<BrevinorSceneInputHandler>();
    handler->load(in);
    if (!in.ok()) return;
    BrevinorScene scene("fuzz");
    scene.add_object(handler);
    scene.update(0.1f);
    handler->move_cursor(2, 2, false);
    handler->on_select_press(false);
    handler->on_select_release(false);
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    handler->save(out);
    scene.remove_object(handler.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        switch (data[0] & 3) {
            case 0: exercise(std::make_shared<RenderableSceneObject>(), in); break;
            case 1: exercise(std::make_shared<MaterialSceneObject>(), in); break;
            case 2: exercise(std::make_shared<ObjectInHandSceneObject>(), in); break;
            default: exercise_handler(in); break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}
