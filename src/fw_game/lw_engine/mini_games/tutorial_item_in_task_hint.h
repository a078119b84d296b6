#pragma once
// The built-in tutorial's reminder of the items still to find: after a while without a
// click on one of them, a hint picture fades in at a configured place, stays a while and
// fades out; a limited number of them is given. Configured under the path given to it
// ("time_to_hint", "time_to_hint_remove", "tooltip_base", "font", "text_key", "color",
// "width", "position"). Owned and driven by the tutorial profile object. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "fw_game/controllers.h"
#include "kolta/math/point2.h"

namespace Fw {
class MemoryImage;
}
namespace kolta::fw_game {
class ImageRenderable;
}
namespace kolta::fw_game::logic {
class BaseGameSession;
class BaseSceneObject;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class TutorialItemInTaskHint {
public:
    static constexpr float fade_time = 0.5f;

    TutorialItemInTaskHint(logic::BaseGameSession& session, const std::string& path);
    ~TutorialItemInTaskHint();
    TutorialItemInTaskHint(const TutorialItemInTaskHint&) = delete;
    TutorialItemInTaskHint& operator=(const TutorialItemInTaskHint&) = delete;

    void set_hints_left(int32_t count) { hints_left_ = count; }
    int32_t hints_left() const { return hints_left_; }
    bool is_shown() const { return renderable_ != nullptr; }
    // The wait starts again; a shown hint fades out within half a second.
    void restart();
    // A shown hint goes at once.
    void remove();
    // A click on a listed by-name item or on an item by type restarts the wait.
    void on_object_clicked(const std::shared_ptr<logic::BaseSceneObject>& object);
    void update(float dt);

    const std::shared_ptr<ImageRenderable>& renderable() const { return renderable_; }
    float countdown() const { return countdown_; }

private:
    void show();
    void render_image();

    logic::BaseGameSession& session_;
    ControllersList controllers_;
    int32_t hints_left_ = 0;
    float time_to_hint_ = 20.0f;
    float countdown_ = 20.0f;
    float time_to_remove_ = 20.0f;
    float display_left_ = 20.0f;
    bool fading_out_ = false;
    std::string tooltip_base_;
    std::string font_;
    Fw::Color color_{255, 255, 255, 255};
    std::string text_key_;
    int32_t width_ = 1024;
    math::Point2<int> position_{0, 0};
    std::shared_ptr<Fw::MemoryImage> image_;
    std::shared_ptr<ImageRenderable> renderable_;
};

}  // namespace kolta::fw_game::lw_engine
