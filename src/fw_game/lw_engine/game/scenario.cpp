#include "fw_game/lw_engine/game/scenario.h"

#include <algorithm>
#include <stdexcept>

#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/core/scene_objects_loader.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/factory.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "kolta/xml/xml_node_reader.h"

namespace kolta::fw_game::lw_engine {

namespace {

using kolta::fw::xml::Node;

const char* const scenes_element = "root/lw_engine/scenario/scenes";

Node::Ptr deep_copy(const Node& node) {
    auto copy = std::make_shared<Node>();
    copy->set_name(node.name());
    copy->set_text(node.text());
    for (const auto& attribute : node.attributes()) copy->insert_attribute(attribute);
    for (const auto& child : node.children())
        if (child) copy->add_child(deep_copy(*child));
    return copy;
}

void add_if_made(BrevinorScene& scene, const std::string& class_name) {
    if (auto object = create_engine_scene_object(class_name)) scene.add_object(object);
}

template <class T>
bool has_object_of(const BrevinorScene& scene) {
    for (const auto& object : scene.objects())
        if (dynamic_cast<const T*>(object.get())) return true;
    return false;
}

bool has_kind(const BrevinorScene& scene, const std::string& kind) {
    for (const auto& object : scene.objects())
        if (object && is_engine_kind(*object, kind)) return true;
    return false;
}

}  // namespace

std::shared_ptr<logic::BaseSceneObject> create_engine_scene_object(const std::string& class_name) {
    kolta::AbstractFactory* factory = kolta::AbstractFactory::find(present_type_name(class_name));
    if (!factory || !factory->makes_objects()) return nullptr;
    std::shared_ptr<io::Object> object(static_cast<io::Object*>(factory->create_obj()));
    return std::dynamic_pointer_cast<logic::BaseSceneObject>(object);
}

bool is_engine_kind(const logic::BaseSceneObject& object, const std::string& class_name) {
    return kolta::saved_class_name(typeid(object)) == present_type_name(class_name);
}

bool HiddenObjectsSceneBuilder::build(const Node&, BrevinorScene& scene) {
    auto resources = std::make_shared<SceneResourcesObject>();
    scene.add_object(resources);
    scene.add_object(std::make_shared<KeyHolderSceneObject>());
    add_if_made(scene, "SoundsSceneObject");
    // The complete-condition object learns its conditions from the task steps below.
    auto complete = create_engine_scene_object("CompleteConditionSceneObject");
    if (complete) scene.add_object(complete);
    add_if_made(scene, "LanternSceneObject");
    add_if_made(scene, "UltraVioletLanternSceneObject");
    scene.add_object(std::make_shared<BlinksSceneObject>());

    SceneObjectList loaded;
    load_scene_objects(scene.name(), *resources, loaded);
    for (auto& object : loaded)
        if (object) scene.add_object(object);

    const auto add_task = [&](std::shared_ptr<logic::BaseSceneObject> task, const char* condition) {
        if (task) scene.add_object(task);
        if (auto* conditions = dynamic_cast<CompleteConditions*>(complete.get()))
            conditions->add_condition(condition);
    };
    if (has_object_of<ItemByNameSceneObject>(scene))
        add_task(create_necessary_objects_by_name_scene_object(), "necessary_objects_by_name_taked");
    if (has_object_of<ItemByTypeSceneObject>(scene))
        add_task(create_engine_scene_object("NecessaryObjectsByTypeSceneObject"), "necessary_objects_by_type_taked");
    if (has_kind(scene, "ItemByContourSceneObject"))
        add_task(create_necessary_objects_by_contour_scene_object(), "necessary_objects_by_contour_taked");

    scene.add_object(std::make_shared<ItemsByNameGroupManagerSceneObject>());
    if (auto penalty = create_click_penalty_scene_object(scene)) scene.add_object(penalty);
    return true;
}

std::shared_ptr<logic::BaseSceneObject> HiddenObjectsSceneBuilder::create_necessary_objects_by_name_scene_object() {
    return std::make_shared<NecessaryObjectsByNameSceneObject>();
}

std::shared_ptr<logic::BaseSceneObject>
HiddenObjectsSceneBuilder::create_necessary_objects_by_contour_scene_object() {
    return create_engine_scene_object("NecessaryObjectsByContourSceneObject");
}

std::shared_ptr<logic::BaseSceneObject> HiddenObjectsSceneBuilder::create_click_penalty_scene_object(BrevinorScene&) {
    return nullptr;
}

std::shared_ptr<BrevinorScene> BrevinorGameScenario::make_scene(const Node& entry) {
    return std::make_shared<BrevinorScene>(entry.name());
}

void BrevinorGameScenario::register_scene_builders(std::map<std::string, std::shared_ptr<BaseSceneBuilder>>& builders) {
    builders["hidden_objects"] = std::make_shared<HiddenObjectsSceneBuilder>();
}

const Node& BrevinorGameScenario::scene_entry(uint32_t index) const {
    if (index >= scenes_.size()) throw std::out_of_range("invalid vector<T> subscript");
    return *scenes_[index];
}

uint32_t BrevinorGameScenario::find_scene_index(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i]->name() == name) return static_cast<uint32_t>(i);
    return npos;
}

bool BrevinorGameScenario::load_scenes(const Node& scenes) {
    builders_.clear();
    register_scene_builders(builders_);
    scenes_.clear();
    for (const auto& child : scenes.children())
        if (child) scenes_.push_back(deep_copy(*child));
    return true;
}

std::shared_ptr<BrevinorScene> BrevinorGameScenario::create_scene(uint32_t index) {
    kolta::ProfileBlock scope("BrevinorGameScenario::create_scene(UInt index)");
    if (index >= scenes_count()) return nullptr;
    const Node& entry = *scenes_[index];
    const auto* type = entry.find_attribute("type");
    if (!type) return nullptr;
    register_scene_level_file(entry.name());
    auto scene = make_scene(entry);
    const auto builder = builders_.find(kolta::fw::xml::narrow_xml_text(type->value));
    if (builder == builders_.end() || !builder->second) return nullptr;
    if (!builder->second->build(entry, *scene)) return nullptr;
    return scene;
}

uint32_t BrevinorGameScenario::add_scene(const std::string& name) {
    kolta::fw::xml::XmlNodeReader reader;
    if (!reader.load(scenario_file())) return npos;
    const auto scenes = reader.node(scenes_element);
    if (!scenes) return npos;
    auto entry = std::make_shared<Node>();
    entry->set_name(name);
    entry->set_attribute(kolta::fw::xml::Attribute("type", L"hidden_objects"));
    entry->set_attribute(kolta::fw::xml::Attribute("objects_folder", std::wstring(name.begin(), name.end())));
    scenes->add_child(entry);
    reader.save(scenario_file());
    scenes_.push_back(deep_copy(*entry));
    return scenes_count() - 1;
}

void register_scene_level_file(const std::string& scene_name) {
    // Scene names come from the scenario and from saved games: a name that would lead
    // the level file, which is written back, out of the levels folder is refused.
    const bool plain = !scene_name.empty() && std::none_of(scene_name.begin(), scene_name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32;
    });
    if (!plain) {
        kolta::channels::warning().stream() << "Scene \"" << scene_name << "\": no level file for this name\n";
        return;
    }
    register_scene_property_manager(scene_name, xml_folder() + "/levels/" + scene_name + ".xml");
}

}  // namespace kolta::fw_game::lw_engine
