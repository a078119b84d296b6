// Arbitrary bytes as a saved skipable-blocks block, find-by-contour task, tasks object,
// find-by-type task or grid find-by-name task (the first byte picks which). A block that
// reads is saved again; the tasks are also put into a scene and updated twice, so that
// what was in the air when the game was saved commits.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_type.h"
#include "fw_game/lw_engine/actions/skipable_blocks_manager.h"
#include "fw_game/lw_engine/game_objects/tasks_game_object.h"
#include "fw_game/lw_engine/variants/quillmere3_necessary_objects_by_name.h"
#include "saved_body.h"

using namespace kolta::fw_game::lw_engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::read_saved_body(data, size, [](uint8_t kind, kolta::io::IStream& in) {
        switch (kind % 5) {
        case 0: {
            SkipableBlocksManager blocks;
            blocks.load(in);
            if (!in.ok()) break;
            blocks.update(0.5f);
            (void)blocks.current_block();
            fuzz::save_again(blocks);
            break;
        }
        case 1: {
            auto task = std::make_shared<NecessaryObjectsByContourSceneObject>();
            task->load(in);
            if (in.ok()) fuzz::update_in_scene(task, 2);
            break;
        }
        case 3: {
            auto task = std::make_shared<NecessaryObjectsByTypeSceneObject>();
            task->load(in);
            if (!in.ok()) break;
            fuzz::save_again(*task);
            fuzz::update_in_scene(task, 2);
            break;
        }
        case 4: {
            auto task = std::make_shared<Quillmere3NecessaryObjectsByNameSceneObject>();
            task->load(in);
            if (!in.ok()) break;
            fuzz::save_again(*task);
            for (size_t i = 0; i < task->cell_count() + 1; ++i) (void)task->cell_at(i);
            fuzz::update_in_scene(task, 2);
            break;
        }
        default: {
            TasksGameObject tasks;
            tasks.load(in);
            if (!in.ok()) break;
            fuzz::save_again(tasks);
            break;
        }
        }
    });
    return 0;
}
