#include "fw_game/lw_engine/variants/quillmere3_scene.h"

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/variants/quillmere3_input_handler.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "kolta/xml/xml_node_reader.h"
#include "properties/fw_property_holder.h"
#include "properties/property.h"
#include "properties/value_text.h"

namespace kolta::fw_game::lw_engine {

namespace {

using kolta::fw::xml::Node;

// "x; y" with at least two whole numbers.
bool read_point(const std::string& text, math::Point2<int>& out) {
    std::vector<int> numbers;
    kolta::parse_int_list(text, numbers);
    if (numbers.size() < 2) return false;
    out = {numbers[0], numbers[1]};
    return true;
}

bool node_point(const Node& node, math::Point2<int>& out) {
    const auto* position = node.find_attribute("position");
    return position && read_point(kolta::fw::xml::narrow_xml_text(position->value), out);
}

// Writes the moved position into the scene's settings at path.
void set_position(const std::string& path, const std::string& manager_id, math::Point2<int> at,
                  math::Point2<int> offset) {
    const std::string text = kolta::to_string(math::Point2<int>{at.x + offset.x, at.y + offset.y});
    fw::FwPropertyHolder holder(path, manager_id);
    holder.value("position", text);
    if (holder.properties())
        if (properties::Property* property = holder.properties()->property("position")) property->set_value(text);
}

// Inside an element whose "actions" name a "drop_object" block, the blocks themselves.
void shift_drop_positions(const Node& node, math::Point2<int> offset, bool inside_drop_list, const std::string& path,
                          const std::string& manager_id) {
    for (const auto& child : node.children()) {
        if (!child) continue;
        const std::string child_path = path + "/" + child->name();
        if (inside_drop_list) {
            math::Point2<int> at;
            if (child->name().rfind("drop_object", 0) == 0 && node_point(*child, at))
                set_position(child_path, manager_id, at, offset);
            continue;
        }
        bool drops = false;
        if (const auto* actions = child->find_attribute("actions"))
            for (const std::string& item : kolta::split_semicolon_list(kolta::fw::xml::narrow_xml_text(actions->value)))
                drops = drops || item.rfind("drop_object", 0) == 0;
        shift_drop_positions(*child, offset, drops, child_path, manager_id);
    }
}

}  // namespace

Quillmere3Scene::~Quillmere3Scene() = default;

void Quillmere3Scene::save(io::OStream& s) const {
    s << uint32_t(0);
    BrevinorScene::save(s);
}

void Quillmere3Scene::load(io::IStream& s) {
    uint32_t prefix = 0;
    s >> prefix;
    BrevinorScene::load(s);
}

void Quillmere3Scene::activate() {
    BrevinorScene::activate();
    if (!game() || !game()->session()) return;
    quillmere3_subscriptions_ = std::make_unique<logic::ActionSubscriptions>(action_dispatcher());
    quillmere3_subscriptions_->subscribe(custom_action_action(), [this](const logic::BaseAction& action) {
        on_custom_action(static_cast<const CustomAction&>(action).block);
    });
}

void Quillmere3Scene::deactivate() {
    BrevinorScene::deactivate();
    quillmere3_subscriptions_.reset();
}

std::shared_ptr<logic::BaseInputHandler> Quillmere3Scene::create_input_handler() {
    return std::make_shared<Quillmere3InputHandler>();
}

void Quillmere3Scene::on_custom_action(const NamedProperties& record) {
    math::Point2<int> offset;
    if (record.name != "set_scene_objects_offset" || !record.point("offset", offset)) return;
    if (!ask_design_question("Подтверждение", "Вы действительно хотите сместить все объекты?")) return;
    if (!shift_scene_objects(offset)) return;
    if (game() && game()->session()) action_dispatcher().dispatch(RestartCurrentSceneAction(false));
}

bool Quillmere3Scene::shift_scene_objects(math::Point2<int> offset) {
    kolta::fw::xml::XmlNodeReader level;
    if (!level.load(xml_folder() + "/levels/" + name() + ".xml")) return false;
    if (!has_property_manager(name())) return false;
    const std::string objects_path = "root/scenes/" + name() + "/objects";
    if (const auto objects = level.node(objects_path)) {
        for (const auto& object : objects->children()) {
            math::Point2<int> at;
            if (object && node_point(*object, at)) set_position(objects_path + "/" + object->name(), name(), at, offset);
        }
    }
    if (const auto root = level.node("root")) shift_drop_positions(*root, offset, false, "root", name());
    return true;
}

}  // namespace kolta::fw_game::lw_engine
