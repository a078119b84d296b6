#pragma once
// Adapters that let general code reach a scene's data: picture and 3-D animation loaders
// served from one scene's resource set (a loader that outlives the set finds nothing and
// loads nothing itself), the design-mode list of object types offered for "object_type",
// and the bounding rectangle of the glue tool's layer records.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kolta/fw/gui/skins/loaders.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "properties/value_selecters.h"

namespace kolta::fw_game::lw_engine {

class SceneResourcesObject;

class SceneResourcesImageLoader : public fw::ImageLoader {
public:
    explicit SceneResourcesImageLoader(std::weak_ptr<SceneResourcesObject> resources) : resources_(std::move(resources)) {}
    std::shared_ptr<Fw::Image> load(const std::string& name) override;

private:
    std::weak_ptr<SceneResourcesObject> resources_;
};

class SceneResourcesAnimationLoader : public fw::AnimationLoader {
public:
    explicit SceneResourcesAnimationLoader(std::weak_ptr<SceneResourcesObject> resources)
        : resources_(std::move(resources)) {}
    std::shared_ptr<fw::a3d::Animation> load(const std::string& name) override;

private:
    std::weak_ptr<SceneResourcesObject> resources_;
};

std::shared_ptr<SceneResourcesImageLoader> make_scene_resources_image_loader(std::weak_ptr<SceneResourcesObject> resources);
std::shared_ptr<SceneResourcesAnimationLoader> make_scene_resources_animation_loader(
    std::weak_ptr<SceneResourcesObject> resources);

// The 15 types a designer may pick; the loader knows a few more ("camera",
// "grasscutter"...) that are not offered.
class ObjectTypePropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    int item_count() const override;
    const char* item(int index) const override;
};

// One for the whole process.
std::shared_ptr<ObjectTypePropertyValueSelecter> object_type_selecter();

// A picture of the glue tool placed at its top-left corner, with an optional second one.
struct LayerRecordPicture {
    math::Point2<int> position{0, 0};
    math::Dimensions2<int> size{0, 0};
};
struct LayerRecord {
    LayerRecordPicture picture;
    bool has_second = false;
    LayerRecordPicture second;
};

// (top-left, size) around every picture of the records.
std::pair<math::Point2<int>, math::Dimensions2<int>> layer_records_bounds(const std::vector<LayerRecord>& records);

}  // namespace kolta::fw_game::lw_engine
