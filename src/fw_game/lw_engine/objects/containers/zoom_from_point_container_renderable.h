#pragma once
// The "zoom_from_point" effect of a container: on its first update it draws the objects
// the opening shows into one picture (through a render target), then for 0.5 s draws that
// picture growing from a thumbnail that fits 100 x 100 at the container to its real place,
// fading it in and, in the second half, darkening the window up to the fader's alpha.
// Played backwards it shrinks the close-up into the container. When the time runs out it
// calls its completion callback once and finishes. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "fw_game/base_renderable.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace Fw {
class Image;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class ContainerSceneObject;

// The objects of the ";"-list (the fader excepted) drawn back to front into one render
// target the size of their bounding box, whose top-left corner goes to origin. Null when
// no listed object can be drawn.
std::shared_ptr<Fw::Image> create_container_image(const std::string& names, BrevinorScene& scene,
                                                  math::Point2<int>& origin);

// The thumbnail of a w x h picture: scaled by the smaller of 100 / w and 100 / h.
math::Dimensions2<int> zoom_thumbnail_size(int width, int height);
// The window darkening at progress t: 0 up to t = 0.5, then rising to 150 at t = 1.
int zoom_darkening_alpha(float t);

class ZoomFromPointContainerRenderable : public BaseRenderable {
public:
    static constexpr float duration = 0.5f;

    explicit ZoomFromPointContainerRenderable(ContainerSceneObject* container);
    ~ZoomFromPointContainerRenderable() override;

    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;

    void set_backwards(bool backwards = true) { backwards_ = backwards; }
    void set_completion_callback(std::function<void()> callback) { completion_ = std::move(callback); }
    float remaining_time() const { return remaining_; }
    // 0 at the start of an opening, 1 at its end; the other way round backwards.
    float progress() const;
    bool prepared() const { return prepared_; }
    const std::shared_ptr<Fw::Image>& picture() const { return picture_; }
    math::Point2<int> start_point() const { return start_point_; }
    math::Dimensions2<int> start_size() const { return start_size_; }
    math::Point2<int> picture_origin() const { return picture_origin_; }
    // Where and how large the picture is drawn at progress t.
    void frame_at(float t, math::Point2<int>& top_left, math::Dimensions2<int>& size) const;

private:
    void prepare();

    ContainerSceneObject* container_;
    bool darken_;
    bool prepared_ = false;
    std::shared_ptr<Fw::Image> picture_;
    math::Point2<int> start_point_{0, 0};
    math::Dimensions2<int> start_size_{0, 0};
    math::Point2<int> picture_origin_{0, 0};
    std::function<void()> completion_;
    bool backwards_ = false;
    float remaining_ = duration;
};

}  // namespace kolta::fw_game::lw_engine
