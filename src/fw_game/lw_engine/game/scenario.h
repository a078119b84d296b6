#pragma once
// The adventure's scenario: the ordered scene entries of the scenario file (each a copy
// of one XML element: its name is the scene's, its attributes the scene's settings) and
// the builders by scene type that turn an entry into a built scene. The engine's one
// type, "hidden_objects", fills a scene with its helper objects, the objects of its level
// file and the task objects its items call for.
//
// Threads: create_scene runs on the main thread and on the next-scene preparer's worker.
// The entries and builders do not change while a game runs; the level file of a scene is
// registered on the main thread before a worker builds the scene.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kolta/xml/xml_node.h"

namespace kolta::fw_game::logic {
class BaseScene;
class BaseSceneObject;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class SceneResourcesObject;

// What the builder asks of the scene's complete-condition object: one more action type
// that must arrive before the scene is complete.
class CompleteConditions {
public:
    virtual ~CompleteConditions() = default;
    virtual void add_condition(const std::string& action_type) = 0;
};

class BaseSceneBuilder {
public:
    virtual ~BaseSceneBuilder() = default;
    virtual bool build(const kolta::fw::xml::Node& entry, BrevinorScene& scene) = 0;
};

// A new object of a saved engine class ("SoundsSceneObject"); empty while no library has
// registered the class.
std::shared_ptr<logic::BaseSceneObject> create_engine_scene_object(const std::string& class_name);
// The object's class is saved under the named engine class.
bool is_engine_kind(const logic::BaseSceneObject& object, const std::string& class_name);

class HiddenObjectsSceneBuilder : public BaseSceneBuilder {
public:
    // Always true; a failing step throws and leaves the scene partly filled.
    bool build(const kolta::fw::xml::Node& entry, BrevinorScene& scene) override;

    virtual std::shared_ptr<logic::BaseSceneObject> create_necessary_objects_by_name_scene_object();
    virtual std::shared_ptr<logic::BaseSceneObject> create_necessary_objects_by_contour_scene_object();
    virtual std::shared_ptr<logic::BaseSceneObject> create_click_penalty_scene_object(BrevinorScene& scene);
};

class BrevinorGameScenario {
public:
    static constexpr uint32_t npos = 0xFFFFFFFFu;

    BrevinorGameScenario() = default;
    virtual ~BrevinorGameScenario() = default;
    BrevinorGameScenario(const BrevinorGameScenario&) = delete;
    BrevinorGameScenario& operator=(const BrevinorGameScenario&) = delete;

    virtual std::shared_ptr<BrevinorScene> make_scene(const kolta::fw::xml::Node& entry);
    virtual void register_scene_builders(std::map<std::string, std::shared_ptr<BaseSceneBuilder>>& builders);

    uint32_t scenes_count() const { return static_cast<uint32_t>(scenes_.size()); }
    // Throws std::out_of_range "invalid vector<T> subscript" past the end.
    const kolta::fw::xml::Node& scene_entry(uint32_t index) const;
    // Exact, case-sensitive; npos when no entry has the name.
    uint32_t find_scene_index(const std::string& name) const;
    // Builders anew, then deep copies of the node's child elements.
    bool load_scenes(const kolta::fw::xml::Node& scenes);
    // A built scene, or empty for an index past the end, an entry without "type" or a
    // type without builder.
    std::shared_ptr<BrevinorScene> create_scene(uint32_t index);
    // Appends the scene to the scenario file and the list; npos when the file cannot be
    // read or has no scenes element.
    uint32_t add_scene(const std::string& name);

private:
    std::map<std::string, std::shared_ptr<BaseSceneBuilder>> builders_;
    std::vector<kolta::fw::xml::Node::Ptr> scenes_;
};

// Registers the scene's level file "xml/levels/" + name + ".xml" under its name; a name
// with "/", "\\", ":" or a control character gets none (logged).
void register_scene_level_file(const std::string& scene_name);

}  // namespace kolta::fw_game::lw_engine
