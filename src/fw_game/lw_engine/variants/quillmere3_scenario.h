#pragma once
// The scene side of the engine's Quillmere3 variant: its scenario makes Quillmere3 scenes
// and builds hidden-object scenes with its own builder, whose find-by-name task burns found
// items out and keeps their names in a grid, and which adds the miss-click penalty to every
// scene that has a find task. Threads as the engine's scenario.
#include <map>
#include <memory>
#include <string>

#include "fw_game/lw_engine/game/scenario.h"

namespace kolta::fw_game::lw_engine {

class Quillmere3HiddenObjectsSceneBuilder : public HiddenObjectsSceneBuilder {
public:
    std::shared_ptr<logic::BaseSceneObject> create_necessary_objects_by_name_scene_object() override;
    // A penalty object when the scene holds a find task by name, contour or type; else none.
    std::shared_ptr<logic::BaseSceneObject> create_click_penalty_scene_object(BrevinorScene& scene) override;
};

class Quillmere3GameScenario : public BrevinorGameScenario {
public:
    std::shared_ptr<BrevinorScene> make_scene(const kolta::fw::xml::Node& entry) override;
    // "hidden_objects" alone, built by the Quillmere3 builder.
    void register_scene_builders(std::map<std::string, std::shared_ptr<BaseSceneBuilder>>& builders) override;
};

}  // namespace kolta::fw_game::lw_engine
