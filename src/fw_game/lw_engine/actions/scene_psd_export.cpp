#include "fw_game/lw_engine/actions/scene_psd_export.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/actions/design_edits.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/objects/containers/container_fader_frame.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/file_paths.h"
#include "kolta/log_channels.h"
#include "resources/app_paths.h"

namespace kolta::fw_game::lw_engine {

namespace {

struct ContainerData {
    std::shared_ptr<ContainerSceneObject> container;
    std::shared_ptr<fw::PSDLayersGroup> group;
};

std::shared_ptr<fw::PSDLayer> make_layer(const std::string& name, std::shared_ptr<Fw::MemoryImage> image,
                                         const math::Point2<int>& at, bool visible, uint8_t opacity) {
    auto layer = std::make_shared<fw::PSDLayer>();
    layer->set_name(name);
    layer->set_image(std::move(image));
    layer->set_position(at);
    layer->set_visible(visible);
    layer->set_opacity(opacity);
    return layer;
}

}  // namespace

fw::PSDLayers scene_psd_layers(BrevinorScene& scene) {
    std::vector<std::shared_ptr<ContainerSceneObject>> containers;
    for (size_t i = 0; i < scene.ordered_objects_size(); ++i)
        if (auto container = std::dynamic_pointer_cast<ContainerSceneObject>(scene.ordered_object(i).lock()))
            containers.push_back(container);
    std::stable_sort(containers.begin(), containers.end(),
                     [](const auto& a, const auto& b) { return a->deep_level() < b->deep_level(); });
    // An item listed by several containers goes with the deepest-drawn of them.
    std::map<std::string, std::shared_ptr<ContainerData>> by_item;
    for (const auto& container : containers) {
        auto data = std::make_shared<ContainerData>();
        data->container = container;
        data->group = std::make_shared<fw::PSDLayersGroup>(container->name());
        for (const std::string& item : container->items()) by_item[item] = data;
    }
    fw::PSDLayers layers;
    std::set<std::string> placed;
    std::vector<std::shared_ptr<RenderableSceneObject>> objects;
    scene.collect_renderable_objects(objects);
    for (const auto& object : objects) {
        if (dynamic_cast<ContainerFaderSceneObject*>(object.get()) || dynamic_cast<ContainerFrameSceneObject*>(object.get()))
            continue;
        if (!object->renderable() || object->sub_scene() != scene.current_sub_scene()) continue;
        const auto* still = dynamic_cast<const SceneObjectRenderable*>(object->renderable().get());
        const std::shared_ptr<Fw::MemoryImage> image = still ? still->image() : nullptr;
        if (!image || image->GetWidth() <= 1 || image->GetHeight() <= 1) continue;
        const auto found = by_item.find(object->name());
        const std::shared_ptr<ContainerData> owner = found == by_item.end() ? nullptr : found->second;
        if (owner && placed.insert(owner->container->name()).second) {
            owner->group->set_visible(false);
            layers.push_back(owner->group);
        }
        bool visible = still->is_visible();
        if (owner) visible = !owner->container->is_initially_hidden(object->name());
        const auto opacity = static_cast<uint8_t>(static_cast<int>(object->alpha() * 255.0f + 0.5f) & 0xFF);
        auto layer = make_layer(object->name(), image, object->position(), visible, opacity);
        std::shared_ptr<fw::PSDLayer> shadow;
        if (still->shadow_image()) {
            const math::Point2<int> offset = still->shadow_offset();
            shadow = make_layer(object->name() + "_shadow", still->shadow_image(),
                                {object->position().x + offset.x, object->position().y + offset.y}, visible, 255);
        }
        for (const auto& made : {shadow, layer}) {
            if (!made) continue;
            if (owner) {
                owner->group->add(made);
            } else {
                layers.push_back(made);
            }
        }
    }
    return layers;
}

std::string scene_psd_file(const std::string& scene_name, const std::string& sub_scene) {
    if (!is_safe_path_component(scene_name) || (!sub_scene.empty() && !is_safe_path_component(sub_scene)))
        return std::string();
    return kolta::fw::user_file_path("psd_scenes/" + scene_name + (sub_scene.empty() ? "" : "_" + sub_scene) + ".psd");
}

bool export_scene_to_psd(BrevinorScene& scene, std::string* file) {
    const fw::PSDLayers layers = scene_psd_layers(scene);
    if (layers.empty()) return false;
    const std::string path = scene_psd_file(scene.name(), scene.current_sub_scene());
    if (path.empty()) {
        kolta::channels::error().stream() << "Scene export: the scene's name cannot name a file\n";
        return false;
    }
    kolta::create_directories(path);
    const math::Dimensions2<int> canvas = design_window_size();
    if (!fw::save_psd(canvas.width, canvas.height, layers, path)) return false;
    if (file) *file = path;
    return true;
}

}  // namespace kolta::fw_game::lw_engine
