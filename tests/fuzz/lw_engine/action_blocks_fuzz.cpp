// Arbitrary bytes as the saved block of the find-by-name task, a trigger, the scene's
// completion object or the by-name group manager (the first byte picks one). A block that reads is saved again, put in
// a scene and updated; a damaged one must fail the stream, never crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/actions/items_by_name_group_manager.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/actions/trigger_scene_object.h"
#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/stream.h"

namespace {

using namespace kolta::fw_game::lw_engine;

void exercise(const std::shared_ptr<kolta::fw_game::logic::BaseSceneObject>& object, kolta::io::IStream& in) {
    object->load(in);
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    object->save(out);
    if (!in.ok()) return;
    BrevinorScene scene("fuzz");
    scene.add_object(object);
    scene.update(0.1f);
    scene.update(0.1f);
    scene.remove_object(object.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    register_engine_classes();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        switch (data[0] % 4) {
            case 0:
                exercise(std::make_shared<NecessaryObjectsByNameSceneObject>(), in);
                break;
            case 1:
                exercise(std::make_shared<TriggerSceneObject>(), in);
                break;
            case 2:
                exercise(std::make_shared<CompleteConditionSceneObject>(), in);
                break;
            default:
                exercise(std::make_shared<ItemsByNameGroupManagerSceneObject>(), in);
                break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}
