// Arbitrary bytes as the saved body of a renderable, a material, an in-hand, a text or a
// button scene object, of the scene's input handler or of its sounds object, of a lamp, an
// ultra-violet or darkness object, the blinks, a camera, a grass cutter, a phantom owner or
// a dynamic object (the first byte modulo 17 picks the class; the version is part of the
// body, so every version is reached). A body that reads is attached to a scene,
// initialised, hit-tested (the handler gets a move, a press and a release; the button a
// press and a release; the grass cutter a click; the sounds object a few updates and its
// group switches) and saved again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/objects/tasks/camera_scene_objects.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/core/sounds_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/text_button_scene_objects.h"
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
        material->on_click({3, 4});
        scene.update(0.5f);
    }
    if (auto* button = dynamic_cast<ButtonSceneObject*>(object.get())) {
        button->on_click({1, 1});
        button->on_mouse_up({1, 1});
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

void exercise_sounds(kolta::io::IStream& in) {
    auto sounds = std::make_shared<SoundsSceneObject>();
    sounds->load(in);
    if (!in.ok()) return;
    BrevinorScene scene("fuzz");
    scene.add_object(sounds);
    for (const auto& [name, group] : sounds->groups()) {
        sounds->enable_sound_group(name, !group->enabled);
        sounds->set_sound_group_volume(name, 0.5f, 1.0f);
    }
    for (int i = 0; i < 3; ++i) scene.update(0.1f);
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    sounds->save(out);
    scene.remove_object(sounds.get());
}

// The objects without a picture of their own: read, a frame in a scene, written again.
void exercise_plain(const std::shared_ptr<kolta::fw_game::logic::BaseSceneObject>& object, kolta::io::IStream& in) {
    object->load(in);
    if (!in.ok()) return;
    BrevinorScene scene("fuzz");
    scene.add_object(object);
    scene.update(0.1f);
    scene.update(0.1f);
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
        switch (data[0] % 17) {
            case 0: exercise(std::make_shared<RenderableSceneObject>(), in); break;
            case 1: exercise(std::make_shared<MaterialSceneObject>(), in); break;
            case 2: exercise(std::make_shared<ObjectInHandSceneObject>(), in); break;
            case 4: exercise(std::make_shared<TextSceneObject>(), in); break;
            case 5: exercise(std::make_shared<ButtonSceneObject>(), in); break;
            case 6: exercise_sounds(in); break;
            case 8: exercise_plain(std::make_shared<LanternSceneObject>(), in); break;
            case 9: exercise_plain(std::make_shared<UltraVioletLanternSceneObject>(), in); break;
            case 10: exercise(std::make_shared<UltraVioletSceneObject>(), in); break;
            case 11: exercise(std::make_shared<DarknessSceneObject>(), in); break;
            case 12: exercise_plain(std::make_shared<BlinksSceneObject>(), in); break;
            case 13: exercise(std::make_shared<CameraSceneObject>(), in); break;
            case 14: exercise(std::make_shared<GrassCutterSceneObject>(), in); break;
            case 15: exercise(std::make_shared<PhantomOwnerSceneObject>(), in); break;
            case 16: exercise_plain(std::make_shared<DynamicSceneObject>(), in); break;
            default: exercise_handler(in); break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}
