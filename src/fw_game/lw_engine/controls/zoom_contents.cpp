#include "fw_game/lw_engine/controls/zoom_contents.h"

#include "fw_game/lw_engine/controls/enter_quest_password_control.h"
#include "fw_game/lw_engine/controls/image_with_text_control.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/objects/tasks/password_holder_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/zoom_objects.h"
#include "properties/fw_property_holder.h"

namespace kolta::fw_game::lw_engine {

void register_builtin_contents(ZoomedContentFactory& factory) {
    factory.register_creator("static_image", create_static_image_content);
    factory.register_creator("static_text", create_static_text_content);
    factory.register_creator("print_password", create_print_password_content);
}

std::shared_ptr<fw::Control> create_static_text_content(fw::FwPropertyHolder& holder,
                                                        const ZoomedContentFactory* factory) {
    const auto scene = factory ? current_scene_of(factory->game()) : nullptr;
    std::weak_ptr<SceneResourcesObject> resources;
    if (scene) resources = scene->scene_resources();
    return std::make_shared<ImageWithTextControl>(holder.path(), resources);
}

std::string password_pad_path(const std::string& scene_name) {
    return "root/scenes/" + scene_name + "/objects" + "/zoom/computer/enter_password";
}

std::shared_ptr<fw::Control> create_print_password_content(fw::FwPropertyHolder&, const ZoomedContentFactory* factory) {
    const auto scene = factory ? current_scene_of(factory->game()) : nullptr;
    const auto password = scene ? find_password_holder(*scene) : nullptr;
    if (!password) return nullptr;
    const std::string path = password_pad_path(scene->name());
    auto pad = std::make_shared<EnterQuestPasswordControl>(path, password->password(), scene->scene_resources());
    fw::FwPropertyHolder success(path + "/success", scene->name());
    const std::string list = success.value("actions", "");
    const ActionList actions = enum_actions(list, success.path(), scene->name());
    // The scene is held weakly: the pad may outlive it in a view being closed.
    std::weak_ptr<BrevinorScene> weak = scene;
    pad->set_on_success([actions, weak] {
        if (const auto locked = weak.lock()) dispatch_success_actions(actions, *locked);
    });
    return pad;
}

void dispatch_success_actions(const ActionList& actions, BrevinorScene& scene) {
    dispatch_custom_actions(actions, scene);
}

}  // namespace kolta::fw_game::lw_engine
