#include "fw_game/lw_engine/objects/core/scene_resource_loaders.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "fw_game/lw_engine/scenes/scene_resources_object.h"

namespace kolta::fw_game::lw_engine {

namespace {

const char* const object_types[] = {"image",
                                    "material",
                                    "circles",
                                    "container",
                                    "item_by_name",
                                    "item_by_type",
                                    "item_by_contour",
                                    "inventory_item",
                                    "global_inventory_item",
                                    "phantom_owner",
                                    "ultra_violet",
                                    "darkness",
                                    "button",
                                    "object_in_hand",
                                    "text"};

}  // namespace

std::shared_ptr<Fw::Image> SceneResourcesImageLoader::load(const std::string& name) {
    auto resources = resources_.lock();
    return resources ? resources->image(name) : nullptr;
}

std::shared_ptr<fw::a3d::Animation> SceneResourcesAnimationLoader::load(const std::string& name) {
    auto resources = resources_.lock();
    return resources ? resources->animation(name) : nullptr;
}

std::shared_ptr<SceneResourcesImageLoader> make_scene_resources_image_loader(std::weak_ptr<SceneResourcesObject> resources) {
    return std::make_shared<SceneResourcesImageLoader>(std::move(resources));
}

std::shared_ptr<SceneResourcesAnimationLoader> make_scene_resources_animation_loader(
    std::weak_ptr<SceneResourcesObject> resources) {
    return std::make_shared<SceneResourcesAnimationLoader>(std::move(resources));
}

int ObjectTypePropertyValueSelecter::item_count() const { return int(std::size(object_types)); }

const char* ObjectTypePropertyValueSelecter::item(int index) const {
    return index >= 0 && index < item_count() ? object_types[index] : nullptr;
}

std::shared_ptr<ObjectTypePropertyValueSelecter> object_type_selecter() {
    static const auto selecter = std::make_shared<ObjectTypePropertyValueSelecter>();
    return selecter;
}

std::pair<math::Point2<int>, math::Dimensions2<int>> layer_records_bounds(const std::vector<LayerRecord>& records) {
    // The glue tool asks only with two records or more; none gives an empty rectangle.
    if (records.empty()) return {{0, 0}, {0, 0}};
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    const auto take = [&](const LayerRecordPicture& picture) {
        left = std::min(left, picture.position.x);
        top = std::min(top, picture.position.y);
        right = std::max(right, picture.position.x + picture.size.width);
        bottom = std::max(bottom, picture.position.y + picture.size.height);
    };
    for (const LayerRecord& record : records) {
        take(record.picture);
        if (record.has_second) take(record.second);
    }
    return {{left, top}, {right - left, bottom - top}};
}

}  // namespace kolta::fw_game::lw_engine
