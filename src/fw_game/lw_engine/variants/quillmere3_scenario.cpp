#include "fw_game/lw_engine/variants/quillmere3_scenario.h"

#include "fw_game/lw_engine/actions/click_penalty_scene_object.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/variants/quillmere3_necessary_objects_by_name.h"
#include "fw_game/lw_engine/variants/quillmere3_scene.h"
#include "kolta/profiler.h"

namespace kolta::fw_game::lw_engine {

std::shared_ptr<logic::BaseSceneObject> Quillmere3HiddenObjectsSceneBuilder::create_necessary_objects_by_name_scene_object() {
    return std::make_shared<Quillmere3NecessaryObjectsByNameSceneObject>();
}

std::shared_ptr<logic::BaseSceneObject> Quillmere3HiddenObjectsSceneBuilder::create_click_penalty_scene_object(
    BrevinorScene& scene) {
    kolta::ProfileBlock scope("Quillmere3HiddenObjectsSceneBuilder::create_click_penalty_scene_object()");
    for (const auto& object : scene.objects()) {
        if (!object) continue;
        if (dynamic_cast<NecessaryObjectsByNameSceneObject*>(object.get()) ||
            is_engine_kind(*object, "NecessaryObjectsByContourSceneObject") ||
            is_engine_kind(*object, "NecessaryObjectsByTypeSceneObject"))
            return std::make_shared<ClickPenaltySceneObject>();
    }
    return nullptr;
}

std::shared_ptr<BrevinorScene> Quillmere3GameScenario::make_scene(const kolta::fw::xml::Node& entry) {
    return std::make_shared<Quillmere3Scene>(entry.name());
}

void Quillmere3GameScenario::register_scene_builders(
    std::map<std::string, std::shared_ptr<BaseSceneBuilder>>& builders) {
    builders["hidden_objects"] = std::make_shared<Quillmere3HiddenObjectsSceneBuilder>();
}

}  // namespace kolta::fw_game::lw_engine
