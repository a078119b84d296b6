#include "fw_game/lw_engine/game/scene_access.h"

#include "framework/sound/sound_checks.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/a3d/sound_backend.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/log_channels.h"

namespace kolta::fw_game::lw_engine {

std::shared_ptr<ContainerFaderSceneObject> find_container_fader_named(const BrevinorScene& scene,
                                                                      const std::string& name) {
    for (const auto& object : scene.objects()) {
        auto fader = std::dynamic_pointer_cast<ContainerFaderSceneObject>(object);
        if (fader && fader->name() == name) return fader;
    }
    return nullptr;
}

std::shared_ptr<ContainerFaderSceneObject> find_container_fader(const BrevinorScene& scene) {
    return find_container_fader_named(scene, container_fader_name());
}

std::string open_container_name(const ContainerFaderSceneObject& fader) {
    return fader.is_visible() ? fader.open_container() : std::string();
}

std::shared_ptr<ContainerSceneObject> find_container(const BrevinorScene& scene, const std::string& name) {
    for (const auto& object : scene.objects()) {
        auto container = std::dynamic_pointer_cast<ContainerSceneObject>(object);
        if (container && container->name() == name) return container;
    }
    return nullptr;
}

std::shared_ptr<ContainerSceneObject> open_container(const BrevinorScene& scene) {
    auto fader = find_container_fader(scene);
    if (!fader) return nullptr;
    const std::string name = open_container_name(*fader);
    return name.empty() ? nullptr : find_container(scene, name);
}

std::shared_ptr<ContainerSceneObject> find_container_holding(const std::string& item_name, const BrevinorScene& scene) {
    for (size_t i = 0; i < scene.ordered_objects_size(); ++i) {
        auto container = std::dynamic_pointer_cast<ContainerSceneObject>(scene.ordered_object(i).lock());
        if (container && container->has_item(item_name)) return container;
    }
    return nullptr;
}

bool container_allows_item(const std::shared_ptr<ContainerSceneObject>& container, const std::string& item_name) {
    return !container || container->has_item(item_name);
}

bool is_in_closed_container(const std::vector<std::shared_ptr<ContainerSceneObject>>& containers,
                            const std::string& name) {
    for (const auto& container : containers) {
        if (!container->is_opened() && container->has_item(name)) return true;
    }
    return false;
}

std::shared_ptr<TakeableSceneObject> find_takeable_object(const BrevinorScene& scene, const std::string& name) {
    for (const auto& object : scene.objects()) {
        auto takeable = std::dynamic_pointer_cast<TakeableSceneObject>(object);
        if (takeable && takeable->name() == name) return takeable;
    }
    return nullptr;
}

void item_by_type_objects(std::vector<std::shared_ptr<ItemByTypeSceneObject>>& out, const BrevinorScene& scene) {
    out.clear();
    for (const auto& object : scene.objects()) {
        if (auto item = std::dynamic_pointer_cast<ItemByTypeSceneObject>(object)) out.push_back(item);
    }
}

namespace {
using Items = std::vector<std::shared_ptr<ItemByTypeSceneObject>>;
// Fw::Rand modulo what is left; the drawn candidate leaves the list.
std::shared_ptr<ItemByTypeSceneObject> draw_one(Items& items) {
    const size_t at = static_cast<size_t>(Fw::Rand()) % items.size();
    auto item = items[at];
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
    return item;
}
}  // namespace

std::shared_ptr<ItemByTypeSceneObject> find_item_by_type_to_hint(const BrevinorScene& scene,
                                                                 const std::string& type_name) {
    Items candidates, second, third;
    item_by_type_objects(candidates, scene);
    const auto fader = find_container_fader(scene);
    while (!candidates.empty()) {
        auto item = draw_one(candidates);
        if (item->type_name() != type_name) continue;
        if (item->is_visible() && item->is_takeable() &&
            (!fader || !fader->is_visible() || fader->deep_level() < item->deep_level())) {
            return item;
        }
        second.push_back(item);
    }
    if ((fader && fader->is_visible()) || second.empty()) return nullptr;
    while (!second.empty()) {
        auto item = draw_one(second);
        if (item->is_takeable() && find_container_holding(item->name(), scene)) return item;
        third.push_back(item);
    }
    while (!third.empty()) {
        auto item = draw_one(third);
        if (item->is_takeable()) return item;
    }
    return nullptr;
}

bool is_find_list(const logic::BaseSceneObject& object) {
    return dynamic_cast<const NecessaryObjectsByNameSceneObject*>(&object) != nullptr;
}

bool find_list_has_pending_work(const logic::BaseSceneObject& object) {
    const auto* list = dynamic_cast<const NecessaryObjectsByNameSceneObject*>(&object);
    return list && (list->has_taken() || list->has_in_flight());
}

bool is_higher_candidate(const std::shared_ptr<RenderableSceneObject>& best,
                         const std::shared_ptr<RenderableSceneObject>& candidate) {
    if (!best || !best->is_visible()) return true;
    return candidate->deep_level() > best->deep_level();
}

bool is_reachable_in_mini_game(const BrevinorScene& scene, const RenderableSceneObject& object) {
    return !(scene.active_mini_game() && object.render_layer() == 0);
}

std::shared_ptr<SceneResourcesObject> scene_resources(const BrevinorScene& scene) { return scene.scene_resources(); }

std::shared_ptr<SceneResourcesObject> scene_resources_of_object(const logic::BaseSceneObject& object) {
    const auto* scene = dynamic_cast<const BrevinorScene*>(object.scene());
    return scene ? scene->scene_resources() : nullptr;
}

int32_t play_scene_sound(const std::string& name, const BrevinorScene& scene, bool looping) {
    auto& sounds = kolta::fw::a3d::sound_backend();
    if (auto resources = scene.scene_resources()) {
        const int32_t id = resources->sound_id(scene_sound_resource_name(name));
        if (id != -1) return sounds.play_loaded_sound(id, looping);
    }
    const std::string path = scene_sound_file(name, scene.name());
    const int32_t id = sounds.load_sound(path, true);
    if (id == -1) {
        Fw::warn_sound_not_loaded(path);
        return 0;
    }
    return sounds.play_loaded_sound(id, looping);
}

float scene_sound_length(const std::string& name, const BrevinorScene& scene) {
    auto resources = scene.scene_resources();
    if (!resources) return 0.0f;
    const int32_t id = resources->sound_id(scene_sound_resource_name(name));
    return id == -1 ? 0.0f : kolta::fw::a3d::sound_backend().sound_length(id);
}

std::shared_ptr<BrevinorScene> current_scene_of(const logic::BaseGame* game) {
    if (!game) return nullptr;
    if (const auto* engine_game = dynamic_cast<const BrevinorGame*>(game))
        return std::dynamic_pointer_cast<BrevinorScene>(engine_game->current_scene());
    for (const auto& object : game->objects())
        if (auto scene = std::dynamic_pointer_cast<BrevinorScene>(object)) return scene;
    return nullptr;
}

}  // namespace kolta::fw_game::lw_engine
