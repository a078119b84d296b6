// Arbitrary bytes as the saved body of an inventory, a container or a hint object (the
// first byte picks the class). A body that reads is saved again; a container is also put
// into a scene and updated.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/class_registry.h"
#include "fw_game/lw_engine/container_scene_object.h"
#include "fw_game/lw_engine/hint_game_object.h"
#include "fw_game/lw_engine/inventory_game_object.h"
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
            InventoryGameObject inventory;
            inventory.load(in);
            if (!in.ok()) break;
            inventory.update(0.1f);
            save_again(inventory);
            break;
        }
        case 1: {
            auto container = std::make_shared<ContainerSceneObject>();
            container->load(in);
            if (!in.ok()) break;
            BrevinorScene scene("fuzz");
            scene.add_object(container);
            scene.update(0.1f);
            save_again(*container);
            scene.remove_object(container.get());
            break;
        }
        default: {
            HintGameObject hints;
            hints.load(in);
            if (!in.ok()) break;
            hints.update(0.1f);
            save_again(hints);
            break;
        }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
