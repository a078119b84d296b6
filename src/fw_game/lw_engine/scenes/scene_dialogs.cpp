#include "fw_game/lw_engine/scenes/scene_dialogs.h"

#include <memory>
#include <set>

#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/actions/dialog_page_dispatchers.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/inventory_chapters.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/engine_dialogs.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/string_sets.h"
#include "properties/fw_property_holder.h"
#include "properties/value_selecters.h"

namespace kolta::fw_game::lw_engine {

namespace {

bool flag(const NamedProperties& record, const char* key, bool fallback) {
    const auto found = record.parameters.find(key);
    return found == record.parameters.end() ? fallback : found->second == "true";
}

// The dialogs of a scene; the common scene's level file joins the databases when first used.
std::string dialogs_path(const std::string& scene_name) {
    if (scene_name == common_scene_name()) register_scene_level_file(scene_name);
    return scene_dialogs_key(scene_name);
}

std::shared_ptr<DialogResources> new_resources(const BrevinorScene& scene) {
    return std::make_shared<DialogResources>(scene_resources(scene));
}

// The page actions run in the game's current scene (this one when it has no game).
std::shared_ptr<BrevinorScene> page_scene(BrevinorScene& scene) {
    if (auto current = current_scene_of(scene.game())) return current;
    return std::dynamic_pointer_cast<BrevinorScene>(scene.game() ? logic::find_shared(scene.game()->objects(), &scene)
                                                                 : nullptr);
}

// Design mode: the property window offers the skin's texts for a text key.
void offer_skin_texts(const std::string& path, const std::string& name) {
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
        selecters->set(path, name, fw::SkinTextPropertyValueSelecter::create({}));
}

void set_hint(BrevinorScene& scene, const NamedProperties& record) {
    const std::string* key = record.find_non_empty("name");
    if (!key) return;
    const auto policy = record.parameters.find("other_dialog_policy");
    const std::string other = policy == record.parameters.end() ? "ignore" : policy->second;
    const std::string path = dialogs_path(common_scene_name()) + "/text_hint_dialog";
    LWDialogManager& manager = scene.dialog_manager();
    bool show = true;
    if (const auto& shown = manager.control()) {
        if (other == "skip_current_if_same")
            show = shown->dialog_path() == path && shown->skip_all_pages();
        else if (other == "skip_current")
            show = shown->skip_all_pages();
        else
            show = other == "push_back";
    }
    if (show) manager.push_text_dialog(new_resources(scene), path, common_scene_name(), *key);
    const auto base = record.parameters.find("prop_base");
    if (base != record.parameters.end()) offer_skin_texts(base->second, "name");
}

void random_hint(BrevinorScene& scene, const NamedProperties& record) {
    const std::string* base = record.find_non_empty("text_key_base");
    if (!base || scene.dialog_manager().control()) return;
    auto hint = std::make_shared<NamedProperties>("set_hint");
    hint->parameters["name"] = random_text_key(*base, "hint");
    dispatch_custom_actions(std::vector<std::shared_ptr<NamedProperties>>{hint}, scene);
}

// The spots a record changes: its "prop_base" + "/changeable_spots" names the image, text
// and balloon spots, each with a "value" under its kind's folder.
gui::DialogPageChangeableSpots read_changeable_spots(const NamedProperties& record) {
    gui::DialogPageChangeableSpots spots;
    const auto base = record.parameters.find("prop_base");
    const auto manager = record.parameters.find("property_manager_id");
    if (base == record.parameters.end() || manager == record.parameters.end()) return spots;
    const auto holder = make_scene_holder(base->second + "/changeable_spots", manager->second);
    if (!holder) return spots;
    const std::string path = holder->path();
    struct Kind {
        const char* name;
        std::map<std::string, std::string>& target;
        bool text;
    };
    for (const Kind& kind : {Kind{"image", spots.images, false}, Kind{"text", spots.texts, true},
                             Kind{"baloon", spots.baloons, false}}) {
        std::set<std::string> names;
        kolta::split_semicolon_set(holder->value(kind.name, ""), names);
        for (const std::string& spot : names) {
            fw::FwPropertyHolder value_holder(path + "/" + kind.name + "/" + spot, manager->second);
            kind.target[spot] = value_holder.value("value", "");
            if (kind.text) offer_skin_texts(value_holder.path(), "value");
        }
    }
    return spots;
}

void show_dialog(BrevinorScene& scene, const NamedProperties& record) {
    const std::string* name = record.find_non_empty("name");
    if (!name) return;
    const std::string scene_name = flag(record, "common", false) ? common_scene_name() : scene.name();
    const std::string path = dialogs_path(scene_name) + "/" + *name;
    LWDialogManager& manager = scene.dialog_manager();
    if (manager.control() && manager.control()->dialog_path() == path) return;
    gui::DialogPageChangeableSpots spots;
    if (flag(record, "changable_spots", false)) spots = read_changeable_spots(record);
    manager.push_dialog(new_resources(scene), std::make_shared<DialogPageSceneActionDispatcher>(page_scene(scene)),
                        path, scene_name, spots.is_empty() ? nullptr : &spots);
}

void show_inventory_item_dialog(BrevinorScene& scene, const NamedProperties& record) {
    const std::string* item = record.find_non_empty("inventory_item");
    if (!item) return;
    std::string picture = global_item_image_name("inventory/" + *item);
    GameResources* resources = game_resources_of_game(scene.game());
    if (resources && resources->get_image(picture + "_dialog")) picture += "_dialog";
    gui::DialogPageChangeableSpots spots;
    spots.set_text("text", "root/inventory_item_dialog/@" + *item);
    spots.set_image("image", picture);
    const std::string scene_name = flag(record, "common", true) ? common_scene_name() : scene.name();
    scene.dialog_manager().push_dialog(
        new_resources(scene), std::make_shared<DialogPageInventoryItemActionDispatcher>(page_scene(scene), *item),
        dialogs_path(scene_name) + "/inventory_item_dialog", scene_name, &spots);
}

void show_game_info_dialog(BrevinorScene& scene, const NamedProperties& record) {
    const std::string* text = record.find_non_empty("text_key");
    if (!text) return;
    gui::DialogPageChangeableSpots spots;
    spots.set_text("text", *text);
    scene.dialog_manager().push_dialog(new_resources(scene),
                                       std::make_shared<DialogPageSceneActionDispatcher>(page_scene(scene)),
                                       dialogs_path(common_scene_name()) + "/game_info_dialog", common_scene_name(),
                                       &spots);
}

}  // namespace

std::string random_text_key(const std::string& base, const std::string& word) {
    const std::string prefix = base + "/@" + word + "_";
    fw::Skin* texts = fw::skin();
    int count = 0;
    while (texts && texts->exists(prefix + std::to_string(count + 1))) ++count;
    if (count > 0) return prefix + std::to_string(static_cast<unsigned>(Fw::Rand()) % unsigned(count) + 1);
    const std::string first = prefix + "1";
    if (texts) texts->get_text(first);
    return first;
}

bool handle_scene_dialog_action(BrevinorScene& scene, const NamedProperties& record) {
    const std::string& kind = record.name;
    if (kind == "set_hint")
        set_hint(scene, record);
    else if (kind == "random_hint")
        random_hint(scene, record);
    else if (kind == "show_dialog")
        show_dialog(scene, record);
    else if (kind == "show_inventory_item_dialog")
        show_inventory_item_dialog(scene, record);
    else if (kind == "show_game_info_dialog")
        show_game_info_dialog(scene, record);
    else if (kind == "current_dialog_next_page") {
        if (const auto& shown = scene.dialog_manager().control()) shown->next_page();
    } else
        return false;
    return true;
}

}  // namespace kolta::fw_game::lw_engine
