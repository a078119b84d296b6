#pragma once
// Design mode: two tools that rewrite a scene's pictures and their properties in place.
// Trimming cuts every object picture and shadow to the window, so that nothing is kept
// that can never be seen; gluing merges runs of plain, unreferenced image objects that
// follow each other in drawing order into one picture, first moving such objects past
// others where that cannot change what is seen. A picture is only ever replaced through a
// temporary file, and the pictures glued into another are deleted only once the merged
// one is written: a failed write keeps every file and is reported. Main thread only.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class RenderableSceneObject;

struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const WindowRect&) const = default;
};
// The application's window (1024 by 768 without one).
WindowRect design_window_rect();

// Cuts the picture placed at p to the clip rectangle: p and the picture change and the
// answer is true when anything was cut. A picture wholly outside keeps itself (false): an
// empty picture could not be written.
bool crop_to_rect(math::Point2<int>& p, std::shared_ptr<Fw::MemoryImage>& image, const WindowRect& clip);

// What the tools report: whether something changed, and what failed (empty when nothing).
struct SceneToolResult {
    bool changed = false;
    std::string error;
};

SceneToolResult trim_objects(BrevinorScene& scene, const WindowRect& window);
SceneToolResult trim_objects(BrevinorScene& scene);

// What gluing knows of one object.
struct ObjectPicture {
    std::shared_ptr<Fw::MemoryImage> image;
    std::shared_ptr<Fw::MemoryImage> shadow;
    math::Point2<int> position{0, 0};
    math::Point2<int> shadow_position{0, 0};
    bool animated = false;
    math::Dimensions2<int> bounds{0, 0};
    std::shared_ptr<RenderableSceneObject> object;
};

ObjectPicture make_object_picture(const std::shared_ptr<RenderableSceneObject>& object);
bool pictures_overlap(const ObjectPicture& a, const ObjectPicture& b);
// Every item of every value of the scene's and the common scene's databases.
std::set<std::string> collect_referenced_names(const BrevinorScene& scene);

SceneToolResult glue_objects(BrevinorScene& scene, const WindowRect& window);
SceneToolResult glue_objects(BrevinorScene& scene);

// The picture files the tools rewrite: the object's own picture and its shadow.
std::string object_picture_file(const RenderableSceneObject& object);
std::string object_shadow_file(const RenderableSceneObject& object);

}  // namespace kolta::fw_game::lw_engine
