#include "fw_game/lw_engine/objects/core/scene_objects_loader.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/mini_games/find_differencies_mini_game_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/camera_scene_objects.h"
#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/password_holder_scene_objects.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/core/scene_resource_loaders.h"
#include "fw_game/lw_engine/objects/tasks/text_button_scene_objects.h"
#include "fw_game/lw_engine/scenes/object_in_hand_scene_object.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "kolta/xml/xml_node_reader.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"
#include "properties/property_wnd.h"
#include "properties/property_wnd_style.h"

namespace kolta::fw_game::lw_engine {

namespace {

using Maker = std::shared_ptr<RenderableSceneObject> (*)(const std::string& name, int32_t deep_level);

template <class T>
std::shared_ptr<RenderableSceneObject> make(const std::string& name, int32_t deep_level) {
    return std::make_shared<T>(name, deep_level);
}

// The types whose classes exist; the others are skipped until they land.
const std::map<std::string, Maker>& type_table() {
    static const std::map<std::string, Maker> table = {
        {"image", &make<RenderableSceneObject>},
        {"material", &make<MaterialSceneObject>},
        {"container", &make<ContainerSceneObject>},
        {"circles", &make<CirclesSceneObject>},
        {"item_by_name", &make<ItemByNameSceneObject>},
        {"find_differencies", &make<FindDifferenciesSceneObject>},
        {"item_by_type", &make<ItemByTypeSceneObject>},
        {"item_by_contour", &make<ItemByContourSceneObject>},
        {"inventory_item", &make<InventoryItemSceneObject>},
        {"phantom_owner", &make<PhantomOwnerSceneObject>},
        {"global_inventory_item", &make<GlobalInventoryItemSceneObject>},
        {"object_in_hand", &make<ObjectInHandSceneObject>},
        {"button", &make<ButtonSceneObject>},
        {"text", &make<TextSceneObject>},
        {"ultra_violet", &make<UltraVioletSceneObject>},
        {"darkness", &make<DarknessSceneObject>},
        {"camera", &make<CameraSceneObject>},
        {"grasscutter", &make<GrassCutterSceneObject>},
        {"print_password_holder", &make<NotePadPrintPasswordHolderSceneObject>},
    };
    return table;
}

// Design mode reads each sub-scene's layer table once per call.
class LayerRecords {
public:
    LayerRecords(const std::string& scene, bool design_mode) : scene_(scene), design_mode_(design_mode) {}

    NamedProperties find(const std::string& sub_scene, const std::string& rest) {
        NamedProperties record;
        if (!design_mode_) return record;
        auto table = tables_.find(sub_scene);
        if (table == tables_.end()) {
            table = tables_.emplace(sub_scene, LayerPositions()).first;
            table->second.load(scene_objects_path(scene_, sub_scene), true);
        }
        table->second.find(rest, record);
        return record;
    }

private:
    std::string scene_;
    bool design_mode_;
    std::map<std::string, LayerPositions> tables_;
};

void create_objects(const std::vector<std::string>& names, const std::string& scene_name, MultiItemTable& multi,
                    SceneObjectList& out, bool design_mode, LayerRecords& layers) {
    for (const std::string& name : names) {
        std::string rest;
        const std::string sub_scene = split_sub_scene_name(name, &rest);
        const NamedProperties record = layers.find(sub_scene, rest);
        const std::string path = scene_object_key(scene_name, sub_scene, rest);
        auto holder = make_scene_holder(path, scene_name);
        if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
            selecters->set(path, "object_type", object_type_selecter());
        properties::PropertyWndStyleHolder* styles = properties::PropertyWndStyleHolder::instance();
        if (styles) styles->set_style(path, object_type_style(""));
        const std::string* default_type = record.find("object_type");
        const std::string type =
            holder ? holder->value("object_type", default_type ? *default_type : "image") : (default_type ? *default_type : "image");
        if (styles) styles->set_style(path, object_type_style(type));
        const auto maker = type_table().find(type);
        if (maker == type_table().end()) {
            if (styles) fw::property_wnd().refresh(path);
            continue;
        }
        const std::string* level = record.find("deep_level");
        int32_t phantoms = 0;
        if (type == "phantom_owner" && holder) {
            // A negative count makes no phantoms.
            phantoms = std::max(0, holder->int_value("phantoms_count", 0));
        }
        auto object = maker->second(rest, level ? int32_t(std::atoi(level->c_str())) : 0);
        math::Point2<int> position = fw::get_game_area_offset();
        record.point("position", position);
        object->set_position(position);
        if (type == "container" && design_mode && holder) {
            if (const std::string* items = record.find("container_items"))
                make_scene_holder(path + "/container", scene_name)->value("items", *items);
        }
        if (auto item = std::dynamic_pointer_cast<ItemByNameSceneObject>(object); item && type == "item_by_name" && holder) {
            if (const std::string* group = record.find("group"); group && design_mode)
                holder->value("group", *group);
            const std::string multi_name = holder->value("multi_object_name", "");
            if (!multi_name.empty()) multi[multi_name].push_back(item);
        }
        if (type == "item_by_type" && design_mode && holder) {
            if (const std::string* type_name = record.find("type_name"))
                holder->value("type_name", *type_name);
        }
        if (auto owner = std::dynamic_pointer_cast<PhantomOwnerSceneObject>(object); owner && phantoms > 0) {
            std::vector<std::string> phantom_names;
            for (int i = 1; i <= phantoms; ++i) phantom_names.push_back(phantom_name(rest, i));
            SceneObjectList made;
            create_objects(phantom_names, scene_name, multi, made, design_mode, layers);
            for (const auto& phantom : made) {
                auto visible = std::dynamic_pointer_cast<RenderableSceneObject>(phantom);
                if (!visible) continue;
                visible->set_resource_name(rest);
                owner->add_phantom(visible);
                out.push_back(visible);
            }
        }
        object->set_sub_scene(sub_scene);
        if (const std::string* visible = record.find("visible"))
            object->set_visible(visible->rfind("true", 0) == 0);
        const std::string* alpha = record.find("alpha");
        object->set_alpha(alpha ? float(std::atof(alpha->c_str())) : 1.0f);
        if (holder) {
            if (const std::string* mode = record.find("draw_mode")) holder->value("draw_mode", *mode);
            math::Point2<int> shadow{0, 0};
            if (record.point("shadow_offset", shadow)) holder->vector_value("shadow_offset", {shadow.x, shadow.y});
        }
        out.push_back(object);
        if (design_mode) mark_unused_object_properties(path, *object, scene_name);
        if (styles) fw::property_wnd().refresh(path);
    }
}

}  // namespace

properties::PropertyWndStyle object_type_style(const std::string& type) {
    static const std::map<std::string, std::pair<int32_t, int32_t>> styles = {
        {"button", {0x646464, -1000}},         {"container", {0x0096FF, -999}},
        {"circles", {0xC83C96, -998}},         {"inventory_item", {0x64FF64, -997}},
        {"global_inventory_item", {0x009B00, -996}}, {"object_in_hand", {0xFFC896, -995}},
        {"item_by_name", {0xFF0000, -994}},    {"item_by_type", {0xFFFF64, -993}},
        {"item_by_contour", {0xFF64FF, -992}}, {"material", {0x825FC8, -991}},
    };
    const auto found = styles.find(type);
    const auto [color, order] = found == styles.end() ? std::pair<int32_t, int32_t>{0, 0} : found->second;
    return properties::PropertyWndStyle("", color, false, false, false, false, order, true);
}

void mark_unused_object_properties(const std::string& path, const logic::BaseSceneObject& object,
                                   const std::string& scene_name) {
    properties::PropertyManager* manager = fw::property_manager(scene_name);
    properties::Properties* set = manager ? manager->properties(path) : nullptr;
    if (!set) return;
    struct Rule {
        bool used;
        std::vector<const char*> keys;
        std::vector<const char*> subtrees;
    };
    const bool material = dynamic_cast<const MaterialSceneObject*>(&object) != nullptr;
    const Rule rules[] = {
        {dynamic_cast<const ItemByNameSceneObject*>(&object) != nullptr, {"group", "multi_object_name"}, {"/task"}},
        {dynamic_cast<const ItemByTypeSceneObject*>(&object) != nullptr, {"type_name"}, {}},
        {dynamic_cast<const ItemByContourSceneObject*>(&object) != nullptr,
         {"contour_group", "contour_image_id", "use_orig_image"},
         {}},
        {dynamic_cast<const TakeableSceneObject*>(&object) != nullptr, {"takeable", "task_context"}, {"/on_take_actions"}},
        {false, {"slot_name", "place_back"}, {"/can_take", "/cant_take_actions", "/use_on_objects"}},
        {material, {"cursor", "contour", "input_offset"}, {"/actions", "/on_over_actions", "/on_leave_actions"}},
        {dynamic_cast<const CirclesSceneObject*>(&object) != nullptr, {}, {"/circles"}},
        {dynamic_cast<const ContainerSceneObject*>(&object) != nullptr, {}, {"/container"}},
        {dynamic_cast<const ButtonSceneObject*>(&object) != nullptr, {}, {"/button"}},
    };
    for (const Rule& rule : rules) {
        if (rule.used) continue;
        for (const char* key : rule.keys)
            if (properties::Property* property = set->property(key)) property->set_transient(true);
        for (const char* subtree : rule.subtrees) {
            const std::string prefix = path + subtree;
            for (const auto& [set_path, subset] : manager->all_properties())
                if (set_path.compare(0, prefix.size(), prefix) == 0 && subset) subset->set_transient();
        }
    }
}

void update_object_names(const std::string& scene_name, const SceneObjectList& objects) {
    const std::string file = object_names_file();
    fw::xml::XmlNodeReader reader;
    if (!reader.load(file)) return;
    std::map<std::string, std::vector<const ItemByNameSceneObject*>> groups;
    for (const auto& object : objects)
        if (const auto* item = dynamic_cast<const ItemByNameSceneObject*>(object.get())) groups[item->sub_scene()].push_back(item);
    fw::Skin* texts = fw::skin();
    bool changed = false;
    for (const auto& [sub_scene, items] : groups) {
        const std::string node_path = "root/object_names/" + scene_name + (sub_scene.empty() ? "" : "/" + sub_scene);
        fw::xml::Node::Ptr node = reader.node(node_path);
        if (!node) node = reader.add_node(node_path);
        std::set<std::string> kept, parts;
        for (const ItemByNameSceneObject* item : items) {
            if (!node->find_attribute(item->name())) {
                const std::wstring text = kolta::to_wstring(item->name());
                if (texts) texts->set_text(object_names_key(scene_name, sub_scene, item->name()), text);
                node->insert_attribute(fw::xml::Attribute(item->name(), text));
                changed = true;
            }
            kept.insert(item->name());
            if (const auto* multi = dynamic_cast<const MultiItemByNameSceneObject*>(item))
                for (size_t i = 0; i < multi->parts_count(); ++i)
                    if (auto part = std::dynamic_pointer_cast<LWSceneObject>(multi->part(i).lock())) parts.insert(part->name());
        }
        for (const std::string& part : parts) kept.erase(part);
        std::vector<std::string> gone;
        for (const auto& attribute : node->attributes())
            if (!kept.count(attribute.name)) gone.push_back(attribute.name);
        for (const std::string& name : gone) {
            if (texts) texts->remove_attribute(node_path, name);
            node->erase_attribute(name);
            changed = true;
        }
    }
    if (changed) reader.save(file);
}

std::string scene_object_class_name(const logic::BaseSceneObject& object) {
    if (dynamic_cast<const MultiItemByNameSceneObject*>(&object)) return "MultiItemByNameSceneObject";
    if (dynamic_cast<const ItemByNameSceneObject*>(&object)) return "ItemByNameSceneObject";
    if (dynamic_cast<const ItemByTypeSceneObject*>(&object)) return "ItemByTypeSceneObject";
    if (dynamic_cast<const ContainerSceneObject*>(&object)) return "ContainerSceneObject";
    if (dynamic_cast<const CirclesSceneObject*>(&object)) return "CirclesSceneObject";
    if (dynamic_cast<const InventoryItemSceneObject*>(&object)) return "InventoryItemSceneObject";
    if (dynamic_cast<const TextSceneObject*>(&object)) return "TextSceneObject";
    if (dynamic_cast<const ButtonSceneObject*>(&object)) return "ButtonSceneObject";
    if (dynamic_cast<const CameraSceneObject*>(&object)) return "CameraSceneObject";
    if (dynamic_cast<const GrassCutterSceneObject*>(&object)) return "GrassCutterSceneObject";
    if (dynamic_cast<const MaterialSceneObject*>(&object)) return "MaterialSceneObject";
    if (dynamic_cast<const PhantomOwnerSceneObject*>(&object)) return "PhantomOwnerSceneObject";
    if (dynamic_cast<const UltraVioletSceneObject*>(&object)) return "UltraVioletSceneObject";
    if (dynamic_cast<const DarknessSceneObject*>(&object)) return "DarknessSceneObject";
    if (dynamic_cast<const RenderableSceneObject*>(&object)) return "RenderableSceneObject";
    return "BaseSceneObject";
}

std::string phantom_name(const std::string& owner, int index) { return owner + "_phantom_" + std::to_string(index); }

void create_scene_objects(const std::vector<std::string>& names, const std::string& scene_name, MultiItemTable& multi,
                          SceneObjectList& out, bool design_mode) {
    LayerRecords layers(scene_name, design_mode);
    create_objects(names, scene_name, multi, out, design_mode, layers);
}

void load_scene_objects(const std::string& scene_name, SceneResourcesObject& resources, SceneObjectList& out) {
    kolta::ProfileBlock scope("load_scene_objects");
    out.clear();
    MultiItemTable multi;
    std::vector<ResourcesWalker::Entry> entries;
    resources.list(entries);
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        std::string rest;
        split_sub_scene_name(entry.name, &rest);
        if (rest.find('/') != std::string::npos) continue;
        names.push_back(entry.name);
    }
    const bool design_mode = is_design_mode();
    create_scene_objects(names, scene_name, multi, out, design_mode);
    for (const auto& [multi_name, members] : multi) {
        if (members.size() < 2) {
            if (design_mode) {
                auto holder = make_scene_holder(members.front()->property_path_in(scene_name), scene_name);
                if (holder && holder->properties())
                    if (auto* property = holder->properties()->property("multi_object_name")) property->set_value("");
            }
            continue;
        }
        auto item = std::make_shared<MultiItemByNameSceneObject>(multi_name);
        for (const auto& member : members) {
            if (design_mode) {
                auto holder = make_scene_holder(member->property_path_in(scene_name), scene_name);
                if (holder && holder->properties())
                    if (auto* property = holder->properties()->property("group")) property->set_value("never_enabled");
            }
            item->add_part(member);
        }
        out.push_back(item);
    }
    if (design_mode) update_object_names(scene_name, out);
}

void create_scene_object(const std::string& scene_name, const std::string& name, SceneObjectList& out) {
    out.clear();
    MultiItemTable multi;
    create_scene_objects({name}, scene_name, multi, out, false);
}

}  // namespace kolta::fw_game::lw_engine
