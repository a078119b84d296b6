#pragma once
// Pixel tests on scene objects' pictures: whether two objects overlap, whether one hides
// another completely, whether an object is uncovered by those above it, and the scene's
// cover mask: the names of its objects that nothing visible covers, made when the scene
// is deactivated and saved with it. A pixel is solid when its alpha is at least 1.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kolta/math/point2.h"

namespace Fw {
class Image;
class MemoryImage;
}  // namespace Fw
namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class RenderableSceneObject;
class SceneObjectRenderableInterface;

// A picture of what the renderable shows: a picture object's own image, else the
// renderable drawn at (0, 0) into a new image of its size.
std::shared_ptr<Fw::MemoryImage> renderable_to_image(SceneObjectRenderableInterface& renderable);

// The object's click mask at its position and offset, else its renderable's picture at
// the renderable's position; false when it has neither.
bool placed_picture(const RenderableSceneObject& object, std::shared_ptr<Fw::Image>& image,
                    math::Point2<int>& position, bool any_renderable);

// Some sampled pixel of the common rectangle is solid in both (every pixel when precise,
// else every 8th row and column).
bool objects_overlap(const RenderableSceneObject& a, const RenderableSceneObject& b, bool precise);
// The target's on-screen rectangle lies inside the coverer's and no sampled pixel is
// solid in the target but not in the coverer.
bool covers(const RenderableSceneObject& coverer, const RenderableSceneObject& target);
// No visible object after the target in the list covers it.
bool is_uncovered(const std::vector<std::shared_ptr<RenderableSceneObject>>& objects,
                  const RenderableSceneObject& target);

class ObjectsCoverMask {
public:
    // The names of the scene's material objects, in deep-level order, that are uncovered.
    void make(const BrevinorScene& scene);
    bool contains(const std::string& name) const { return names_.count(name) != 0; }
    const std::set<std::string>& names() const { return names_; }

    void save(io::OStream& s) const;
    // A newer block fails the stream.
    void load(io::IStream& s);

private:
    std::set<std::string> names_;
};

}  // namespace kolta::fw_game::lw_engine
