#include "fw_game/lw_engine/game/custom_actions.h"

#include <cstdlib>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/actions_debugger.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

int& depth() {
    static int value = 0;
    return value;
}

struct DepthGuard {
    DepthGuard() { ++depth(); }
    ~DepthGuard() { --depth(); }
};

bool run_else_list(const NamedProperties& block, BrevinorScene& scene, bool& result) {
    const std::string* base = block.find("prop_base");
    const std::string* manager = block.find("property_manager_id");
    if (!base || !manager) return false;
    kolta::ProfileBlock scope("dispatch_custom_actions::else_actions");
    auto* registry = kolta::fw::PropertyManagerSelecter::instance();
    if (!registry || !registry->manager(*manager)) return false;
    const std::string path = *base + "/else_actions";
    kolta::fw::FwPropertyHolder holder(path, *manager);
    const ActionList blocks = enum_actions(holder.value("actions", ""), path, *manager);
    if (blocks.empty()) return false;
    result = dispatch_custom_actions(blocks, scene);
    return true;
}

template <class List>
bool dispatch_list(const List& blocks, BrevinorScene& scene) {
    kolta::ProfileBlock scope("dispatch_custom_actions");
    if (depth() >= max_custom_actions_depth) {
        kolta::channels::error().stream() << "dispatch_custom_actions: actions nested deeper than "
                                          << max_custom_actions_depth << " in scene " << scene.name()
                                          << " are not run\n";
        return false;
    }
    DepthGuard guard;
    bool result = false;
    for (const auto& block : blocks) {
        if (!block) continue;
        if (const std::string* active = block->find("active"); active && *active != "true") continue;
        if (const std::string* owner = block->find("scene_name");
            owner && !owner->empty() && *owner != scene.name()) {
            if (BrevinorGame* game = game_of_scene(scene)) game->queue_for_scene(block);
            continue;
        }
        if (action_active(*block, &scene)) {
            if (const std::string* once = block->find("execute_once"); once && *once == "true") {
                if (!scene.mark_executed_once(*block)) continue;
            }
            // Reported before its delay is looked at: a delayed action shows when it is queued.
            report_action_to_debugger(*block);
            const std::string* delay_text = block->find("action_delay");
            const float delay = delay_text ? std::strtof(delay_text->c_str(), nullptr) : 0.0f;
            if (delay != 0.0f) {
                scene.add_delayed_action(*block, delay);
            } else if (scene.game() && scene.game()->session()) {
                scene.action_dispatcher().dispatch(CustomAction(*block));
            }
            result = true;
        } else {
            run_else_list(*block, scene, result);
        }
    }
    return result;
}

}  // namespace

bool dispatch_custom_actions(const std::vector<std::shared_ptr<NamedProperties>>& blocks, BrevinorScene& scene) {
    return dispatch_list(blocks, scene);
}

bool dispatch_custom_actions(const std::list<std::shared_ptr<NamedProperties>>& blocks, BrevinorScene& scene) {
    return dispatch_list(blocks, scene);
}

bool dispatch_custom_actions(const std::vector<std::shared_ptr<NamedProperties>>& blocks, BrevinorScene* scene) {
    return scene ? dispatch_list(blocks, *scene) : false;
}

std::shared_ptr<RenderableSceneObject> find_renderable_scene_object(const BrevinorScene& scene,
                                                                    const std::string& name) {
    for (const auto& object : scene.objects()) {
        auto renderable = std::dynamic_pointer_cast<RenderableSceneObject>(object);
        if (renderable && renderable->name() == name) return renderable;
    }
    return nullptr;
}

}  // namespace kolta::fw_game::lw_engine
