#pragma once
// Script renderables: what scripts put on the screen. Each keeps a full set of drawing
// settings and only a weak reference to the engine renderable that draws, so a script
// may keep and change one whatever happens to the drawing object underneath: setters
// store first and pass on when the engine renderable still exists, and a renderable
// made again gets every stored setting. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/lua_color.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace Fw {
class MemoryImage;
}
namespace kolta::fw {
class Control;
}
namespace kolta::fw_game::logic {
class ActionDispatcher;
class BaseGame;
class BaseScene;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class TextSceneObjectRenderable;

// Texts scripts use for the drawing settings; any other text selects the default.
int32_t draw_mode_of(const std::string& text);
int32_t color_op_of(const std::string& text);
int32_t alpha_op_of(const std::string& text);
// "center" 1, "right" 2 (or "bottom" 2 for vertical), anything else 0.
int32_t h_align_of(const std::string& text);
int32_t v_align_of(const std::string& text);
// Degrees as scripts give them, in radians: degrees / 180 x 3.1415927.
float degrees_to_radians(float degrees);

class LuaRenderableWrapperBase {
public:
    LuaRenderableWrapperBase() = default;
    virtual ~LuaRenderableWrapperBase();
    LuaRenderableWrapperBase(const LuaRenderableWrapperBase&) = delete;
    LuaRenderableWrapperBase& operator=(const LuaRenderableWrapperBase&) = delete;

    virtual std::shared_ptr<SceneObjectRenderableInterface> create_renderable() = 0;
    // The dispatcher that receives the placement messages; null: the renderable is made
    // but placed nowhere.
    virtual logic::ActionDispatcher* dispatcher() = 0;

    // Makes, configures and places a new engine renderable; nothing once removed.
    void attach();
    // Finishes the engine renderable and drops the carrier control; settings stay.
    void detach();

    void show();
    void hide();
    void set_above_interface(bool above);
    void attach_to_interface(int layer);
    void remove();
    void set_deep_level(int level);
    void set_position(const math::Point2<float>& position);
    // Replaces an earlier tint by white with this alpha.
    void set_alpha(float alpha);
    void set_color(const LuaColor& color);
    void set_scale(float scale);
    // Radians about the centre; scripts reach it through set_angle_degrees.
    void set_angle(float radians, const math::Point2<float>& centre);
    void set_angle_degrees(float degrees, const math::Point2<float>& centre) {
        set_angle(degrees_to_radians(degrees), centre);
    }
    void set_draw_mode(const std::string& mode);
    void set_colorop(const std::string& op);
    void set_alphaop(const std::string& op);

    int deep_level() const { return deep_level_; }
    math::Point2<float> position() const { return position_; }
    math::Dimensions2<int> dimensions() const;
    float alpha() const { return alpha_; }
    LuaColor color() const { return color_; }
    float scale() const { return scale_; }
    float angle() const { return angle_; }
    math::Point2<float> rotation_center() const { return rotation_center_; }
    bool visible() const { return visible_; }
    bool inside(const math::Point2<float>& point) const;
    bool exist() const { return !renderable_.expired(); }
    bool removed() const { return removed_; }
    int32_t draw_mode() const { return draw_mode_; }
    int32_t color_op() const { return color_op_; }
    int32_t alpha_op() const { return alpha_op_; }
    bool above_interface() const { return above_interface_; }
    // The layer while the renderable sits in the GUI, else -1.
    int interface_layer() const { return interface_layer_ ? *interface_layer_ : -1; }

    // The animation's values when the engine renderable is a 3-D animation; 0 otherwise.
    float time() const;
    float play_time() const;
    void set_time(float seconds);
    void set_play_k(float k);
    void pause();
    void resume();

    std::shared_ptr<SceneObjectRenderableInterface> renderable() const { return renderable_.lock(); }
    const std::shared_ptr<fw::Control>& control() const { return control_; }

private:
    std::shared_ptr<Animation3dSceneObjectRenderable> animation() const;
    void apply_color(const std::shared_ptr<SceneObjectRenderableInterface>& target);

    int deep_level_ = 2147483647;
    math::Point2<float> position_{0, 0};
    float alpha_ = 1.0f;
    LuaColor color_{255, 255, 255, 255};
    float scale_ = 1.0f;
    float angle_ = 0.0f;
    math::Point2<float> rotation_center_{0, 0};
    int32_t draw_mode_ = 0;
    int32_t color_op_ = 4;
    int32_t alpha_op_ = 4;
    bool above_interface_ = false;
    std::shared_ptr<fw::Control> control_;
    std::shared_ptr<int> interface_layer_;
    bool removed_ = false;
    bool visible_ = true;
    std::weak_ptr<SceneObjectRenderableInterface> renderable_;
};

// A picture handed in (the snapshot of a GUI control).
class LuaImageRenderableWrapper : public LuaRenderableWrapperBase {
public:
    LuaImageRenderableWrapper(std::shared_ptr<Fw::MemoryImage> image, logic::ActionDispatcher* dispatcher)
        : image_(std::move(image)), session_dispatcher_(dispatcher) {}
    std::shared_ptr<SceneObjectRenderableInterface> create_renderable() override;
    logic::ActionDispatcher* dispatcher() override { return session_dispatcher_; }

private:
    std::shared_ptr<Fw::MemoryImage> image_;
    logic::ActionDispatcher* session_dispatcher_;
};

// A markup text in the game's fonts.
class LuaTextRenderableWrapper : public LuaRenderableWrapperBase {
public:
    explicit LuaTextRenderableWrapper(logic::BaseGame* game) : game_(game) {}
    std::shared_ptr<SceneObjectRenderableInterface> create_renderable() override;
    logic::ActionDispatcher* dispatcher() override;

    void set_text_key(const std::string& key);
    // Tools and tests: the text itself.
    void set_text(const std::wstring& text);
    void set_max_width(unsigned width);
    void set_lines_h_align(const std::string& align);
    void set_h_align(const std::string& align);
    void set_v_align(const std::string& align);
    void set_font(const std::string& name);
    void set_text_color(unsigned r, unsigned g, unsigned b, unsigned a = 255);
    void set_line_offset(int offset);
    void set_dimensions(const math::Dimensions2<int>& box);

    std::shared_ptr<TextSceneObjectRenderable> text_renderable() const { return text_renderable_.lock(); }

private:
    logic::BaseGame* game_;
    std::weak_ptr<TextSceneObjectRenderable> text_renderable_;
};

// A picture or 3-D animation by resource name, from the game's resources or a scene's.
class LuaRenderableWrapper : public LuaRenderableWrapperBase {
public:
    LuaRenderableWrapper(logic::BaseGame* game, std::string resource_id)
        : game_(game), resource_id_(std::move(resource_id)) {}
    LuaRenderableWrapper(logic::BaseScene* scene, std::string resource_id)
        : scene_(scene), resource_id_(std::move(resource_id)) {}
    std::shared_ptr<SceneObjectRenderableInterface> create_renderable() override;
    logic::ActionDispatcher* dispatcher() override;
    const std::string& resource_id() const { return resource_id_; }

private:
    logic::BaseGame* game_ = nullptr;
    logic::BaseScene* scene_ = nullptr;
    std::string resource_id_;
};

// The GUI snapshot of a control for a script renderable: shown for the moment when
// hidden, rendered into a new image; null when there is no control.
std::shared_ptr<Fw::MemoryImage> control_snapshot(fw::Control* control);

}  // namespace kolta::fw_game::lw_engine
