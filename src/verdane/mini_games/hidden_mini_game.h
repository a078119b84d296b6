#pragma once
// The farm's hidden-object mini game on the scene engine: the engine's Quillmere3 game
// with the farm's game objects, its scenario whose scenes keep a skip timer, and the
// builder that gives every hidden-object scene the farm's find-by-contour task.
//
// HiddenMiniGameGame saves u32 1, the name, one byte "skipped", then the Quillmere3 game;
// version 0 has no name and was not skipped; a newer version fails the stream.
// Main thread only, except that a loading screen's worker may load the scenario and
// prepare the start scene of a game nobody else holds yet.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/variants/quillmere3_game.h"
#include "fw_game/lw_engine/variants/quillmere3_scenario.h"

namespace kolta::verdane {

class HiddenMiniGameGame : public fw_game::lw_engine::Quillmere3Game {
public:
    static constexpr uint32_t version = 1;
    // Where the mini games keep their scenario in the scenario file.
    static constexpr const char* scenario_folder = "root/brevinor/scenario";

    HiddenMiniGameGame();
    ~HiddenMiniGameGame() override;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    std::shared_ptr<fw_game::logic::BaseGameObject> create_inventory_object() override;
    std::shared_ptr<fw_game::logic::BaseGameObject> create_hint_object() override;
    std::shared_ptr<fw_game::logic::BaseGameObject> create_tasks_object() override;
    // None: the farm's mini game has no guide to a gallery of its scenes.
    std::shared_ptr<fw_game::logic::BaseGameObject> create_guide_object() override { return nullptr; }
    std::shared_ptr<fw_game::lw_engine::BrevinorGameScenario> create_scenario() override;

    const std::string& name() const { return name_; }
    void set_name(const std::string& name) { name_ = name; }
    bool skipped() const { return skipped_; }
    void mark_skipped() { skipped_ = true; }

private:
    std::string name_;
    bool skipped_ = false;
};

class HiddenMiniGameHiddenObjectsSceneBuilder : public fw_game::lw_engine::Quillmere3HiddenObjectsSceneBuilder {
public:
    // The farm's find-by-contour task object.
    std::shared_ptr<fw_game::logic::BaseSceneObject> create_necessary_objects_by_contour_scene_object() override;
};

class HiddenMiniGameScenario : public fw_game::lw_engine::Quillmere3GameScenario {
public:
    // A HiddenMiniGameScene of the entry's name.
    std::shared_ptr<fw_game::lw_engine::BrevinorScene> make_scene(const kolta::fw::xml::Node& entry) override;
    // "hidden_objects" built by HiddenMiniGameHiddenObjectsSceneBuilder.
    void register_scene_builders(
        std::map<std::string, std::shared_ptr<fw_game::lw_engine::BaseSceneBuilder>>& builders) override;
};

// The first game object of the game's list (scenes included) that is a T; empty when none.
template <class T>
std::shared_ptr<T> find_game_object(const fw_game::logic::BaseGame& game) {
    for (const auto& object : game.objects())
        if (auto found = std::dynamic_pointer_cast<T>(object)) return found;
    return nullptr;
}

// True when the name, less a trailing "_" and digits, begins with "hidden_object".
bool is_hidden_object_game_name(const std::string& name);

}  // namespace kolta::verdane
