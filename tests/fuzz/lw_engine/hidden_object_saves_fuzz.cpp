// Arbitrary bytes as the saved body of an inventory, a container, a hint object, a
// circles object, an inventory-item task, the guide, the diary, the game-information
// object or the built-in tutorial (the first byte picks the class). A body that reads is saved again; a container
// or a circles object is also put into a scene and updated; a diary's pages are checked
// against its records.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fw_game/lw_engine/game_objects/diary_game_object.h"
#include "fw_game/lw_engine/game_objects/guide_game_object.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/info_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_item_task.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/tutorial_profile_object.h"
#include "fw_game/lw_engine/objects/tasks/circles_scene_object.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "saved_body.h"

using namespace kolta::fw_game::lw_engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::read_saved_body(data, size, [](uint8_t kind, kolta::io::IStream& in) {
        switch (kind % 9) {
        case 0: {
            InventoryGameObject inventory;
            inventory.load(in);
            if (!in.ok()) break;
            inventory.update(0.1f);
            fuzz::save_again(inventory);
            break;
        }
        case 1: {
            auto container = std::make_shared<ContainerSceneObject>();
            container->load(in);
            if (in.ok()) fuzz::update_in_scene(container, 1);
            break;
        }
        case 3: {
            auto circles = std::make_shared<CirclesSceneObject>();
            circles->load(in);
            if (in.ok()) fuzz::update_in_scene(circles, 2);
            break;
        }
        case 4: {
            InventoryItemTaskGameObject task;
            task.load(in);
            if (!in.ok()) break;
            for (size_t i = 0; i < task.records_count(); ++i) task.item_taken(task.entry(i).name);
            fuzz::save_again(task);
            break;
        }
        case 5: {
            GuideGameObject guide;
            guide.load(in);
            if (!in.ok()) break;
            guide.update(0.1f);
            fuzz::save_again(guide);
            break;
        }
        case 6: {
            DiaryGameObject diary;
            diary.load(in);
            if (!in.ok()) break;
            diary.update(0.1f);
            // A page names the left record of a spread: never past the records read.
            if (diary.furthest_page() > 0 && size_t(diary.furthest_page()) >= diary.records_count()) __builtin_trap();
            if (diary.current_page() > 0 && size_t(diary.current_page()) >= diary.records_count()) __builtin_trap();
            fuzz::save_again(diary);
            break;
        }
        case 7: {
            InfoGameObject info;
            info.load(in);
            if (in.ok()) fuzz::save_again(info);
            break;
        }
        case 8: {
            TutorialProfileObject tutorial;
            tutorial.load(in);
            if (!in.ok()) break;
            tutorial.update(0.1f);
            fuzz::save_again(tutorial);
            break;
        }
        default: {
            HintGameObject hints;
            hints.load(in);
            if (!in.ok()) break;
            hints.update(0.1f);
            fuzz::save_again(hints);
            break;
        }
        }
    });
    return 0;
}
