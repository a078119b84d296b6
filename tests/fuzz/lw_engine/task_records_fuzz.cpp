// Arbitrary bytes as a saved skipable-blocks block, find-by-contour task or tasks object
// (the first byte picks which). A block that reads is saved again; the contour task is
// also put into a scene and updated twice, so that its loaded fades commit.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/class_registry.h"
#include "fw_game/lw_engine/necessary_objects_by_contour.h"
#include "fw_game/lw_engine/skipable_blocks_manager.h"
#include "fw_game/lw_engine/tasks_game_object.h"
#include "kolta/io/stream.h"

namespace {

using namespace kolta::fw_game::lw_engine;

template <class T>
void save_again(const T& object) {
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    object.save(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (register_engine_classes(), true);
    (void)registered;
    if (size == 0) return 0;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        switch (data[0] % 3) {
        case 0: {
            SkipableBlocksManager blocks;
            blocks.load(in);
            if (!in.ok()) break;
            blocks.update(0.5f);
            (void)blocks.current_block();
            save_again(blocks);
            break;
        }
        case 1: {
            auto task = std::make_shared<NecessaryObjectsByContourSceneObject>();
            task->load(in);
            if (!in.ok()) break;
            BrevinorScene scene("fuzz");
            scene.add_object(task);
            scene.update(0.1f);
            scene.update(0.1f);
            save_again(*task);
            scene.remove_object(task.get());
            break;
        }
        default: {
            TasksGameObject tasks;
            tasks.load(in);
            if (!in.ok()) break;
            save_again(tasks);
            break;
        }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
