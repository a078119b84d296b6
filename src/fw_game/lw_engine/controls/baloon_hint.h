#pragma once
// A short-lived explanatory balloon: a framed, word-wrapped, localised text rendered once
// into a picture and shown as an image renderable the scene draws above the interface,
// fading in over half a second and out over the last half second of its life. The hint
// indicator asks for it and steps it. Its settings at the given path in the common
// property manager follow design-mode edits; the picture is rebuilt after a change of
// frame, text, colour or width, at the next show. Main thread only.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "fw_game/controllers.h"
#include "kolta/math/point2.h"

namespace Fw {
class MemoryImage;
}
namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game {
class ImageRenderable;
}
namespace kolta::fw_game::logic {
class BaseGameSession;
}

namespace kolta::fw_game::lw_engine {

class BaloonHint {
public:
    static constexpr float fade_time = 0.5f;

    BaloonHint(logic::BaseGameSession* session, const std::string& path);
    // A balloon still shown is finished, so the scene drops it.
    ~BaloonHint();
    BaloonHint(const BaloonHint&) = delete;
    BaloonHint& operator=(const BaloonHint&) = delete;

    // Served at the next update once no balloon is shown.
    void request_show();
    // A balloon now shown fades out over the next half second.
    void hide_soon();
    bool is_shown() const { return renderable_ != nullptr; }
    void update(float dt);

    void set_tooltip_base(const std::string& path);
    void set_font(const std::string& name);
    void set_text_key(const std::string& key);
    void set_color(const Fw::Color& color);
    void set_width(int width);

    const std::shared_ptr<ImageRenderable>& renderable() const { return renderable_; }
    const std::shared_ptr<Fw::MemoryImage>& cached_image() const { return cached_image_; }
    float remaining() const { return remaining_; }

private:
    void show();
    void render_image();

    logic::BaseGameSession* session_;
    ControllersList controllers_;
    bool show_requested_ = false;
    float time_to_hint_remove_ = 20.0f;
    float remaining_ = 20.0f;
    bool fading_out_ = false;
    std::string tooltip_base_;
    std::string font_;
    Fw::Color color_{255, 255, 255, 255};
    std::string text_key_;
    int width_ = 1024;
    math::Point2<int> position_{0, 0};
    std::shared_ptr<Fw::MemoryImage> cached_image_;
    std::shared_ptr<ImageRenderable> renderable_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::unique_ptr<fw::FwPropertyHolder> language_holder_;
};

}  // namespace kolta::fw_game::lw_engine
