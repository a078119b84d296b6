#pragma once
// The scene's two lamps and what they light. A level script switches the ordinary lamp
// ("lantern_on", "lantern_off") and the ultra-violet lamp ("ultra_violet_on",
// "ultra_violet_off"). An ultra-violet object is invisible until its lamp is lit and then
// shows only inside the beam picture "lantern/lantern_ray" centred on the cursor, each
// pixel as opaque as the picture times the beam; a darkness object is a dark layer whose
// opacity the lit lamp's beam multiplies around the cursor. Neither takes clicks. Without
// a beam, an input handler or a picture, an ultra-violet object stays hidden and a lit
// darkness layer draws nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"

namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

// One lamp's switch; the two lamp classes differ only in the action kinds they obey.
class LampSceneObject : public logic::BaseSceneObject {
public:
    LampSceneObject(const char* on_kind, const char* off_kind);
    ~LampSceneObject() override;

    // u32 0, then a byte 0 or 1.
    void save(io::OStream& s) const override;
    // Version 0; a newer version fails the stream.
    void load(io::IStream& s) override;
    void activate() override;
    void deactivate() override;
    void on_detached() override;

    bool lit() const { return lit_; }
    void set_lit(bool lit) { lit_ = lit; }

private:
    void handle_action(const logic::BaseAction& action);

    const char* on_kind_;
    const char* off_kind_;
    bool lit_ = false;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

class LanternSceneObject : public LampSceneObject {
public:
    LanternSceneObject() : LampSceneObject("lantern_on", "lantern_off") {}
};

class UltraVioletLanternSceneObject : public LampSceneObject {
public:
    UltraVioletLanternSceneObject() : LampSceneObject("ultra_violet_on", "ultra_violet_off") {}
};

// The image itself when it is empty or both sides are powers of two; otherwise a copy on a
// transparent picture whose sides are rounded up to powers of two (design mode shows the
// message first).
std::shared_ptr<Fw::MemoryImage> pad_to_power_of_two(const std::shared_ptr<Fw::MemoryImage>& image,
                                                     const std::string& message);

// The ultra-violet picture: drawn only while lit, from a work picture that holds the
// source's pixels under the beam with alpha trunc(aS x aR / 255 + 0.5). The work picture
// is recomputed only when the cursor moves, over the last written part and the new one.
class UltraVioletSceneObjectRenderable : public SceneObjectRenderable {
public:
    UltraVioletSceneObjectRenderable(std::shared_ptr<Fw::MemoryImage> image, int32_t deep_level);
    ~UltraVioletSceneObjectRenderable() override;

    void set_lit(bool lit) { lit_ = shown_ = lit; }
    void set_input_handler(std::weak_ptr<logic::BaseInputHandler> handler) { input_handler_ = std::move(handler); }
    void set_ray_image(std::shared_ptr<Fw::MemoryImage> image) { ray_image_ = std::move(image); }
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;

    bool lit() const { return lit_; }
    bool shown() const { return shown_; }
    const std::shared_ptr<Fw::MemoryImage>& work_image() const { return work_image_; }
    // Left, top, right, bottom in work-picture pixels: what the last recomputation wrote.
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    Rect dirty_rect() const { return dirty_; }

private:
    bool lit_ = false;
    bool shown_ = false;
    std::shared_ptr<Fw::MemoryImage> source_image_;
    std::shared_ptr<Fw::MemoryImage> work_image_;
    std::shared_ptr<Fw::MemoryImage> ray_image_;
    std::weak_ptr<logic::BaseInputHandler> input_handler_;
    int last_x_ = -1, last_y_ = -1;
    Rect dirty_;
};

// The dark layer: unlit, the plain picture at the object's position; lit, two triangles
// over the layer from the context's origin with the (scaled) beam as the second texture
// centred on the cursor.
class DarknessSceneObjectRenderable : public SceneObjectRenderable {
public:
    DarknessSceneObjectRenderable(std::shared_ptr<Fw::MemoryImage> image, int32_t deep_level);
    ~DarknessSceneObjectRenderable() override;

    void set_lit(bool lit) { lit_ = lit; }
    void set_input_handler(std::weak_ptr<logic::BaseInputHandler> handler) { input_handler_ = std::move(handler); }
    void set_ray_image(const std::shared_ptr<Fw::MemoryImage>& image, float scale);
    void draw(Fw::Graphics& graphics) override;

    bool lit() const { return lit_; }
    const std::shared_ptr<Fw::MemoryImage>& ray_image() const { return ray_image_; }
    float lantern_scale() const { return lantern_scale_; }

private:
    bool lit_ = false;
    std::shared_ptr<Fw::MemoryImage> ray_image_;
    float lantern_scale_ = 1.0f;
    std::weak_ptr<logic::BaseInputHandler> input_handler_;
};

// Shared by the two lit objects: passes its lamp's state to its renderable once one
// exists after a lamp action or an attach.
template <class Lamp, class Renderable>
class LitSceneObject : public RenderableSceneObject {
public:
    using RenderableSceneObject::RenderableSceneObject;
    ~LitSceneObject() override;

    void update(float dt) override;
    void on_attached() override;
    void on_detached() override;
    void activate() override;
    void deactivate() override;

    const std::shared_ptr<Renderable>& lit_renderable() const { return lit_renderable_; }
    bool lantern_changed() const { return lantern_changed_; }

protected:
    virtual const char* on_kind() const = 0;
    virtual const char* off_kind() const = 0;
    void handle_action(const logic::BaseAction& action);

    std::shared_ptr<Renderable> lit_renderable_;
    bool lantern_changed_ = true;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

class UltraVioletSceneObject : public LitSceneObject<UltraVioletLanternSceneObject, UltraVioletSceneObjectRenderable> {
public:
    UltraVioletSceneObject() = default;
    explicit UltraVioletSceneObject(std::string name, int32_t deep_level = 0) : LitSceneObject(std::move(name), deep_level) {}

    // u32 0, then the renderable object's form.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    std::shared_ptr<SceneObjectRenderableInterface> create_renderable(SceneResourcesObject* resources) override;

protected:
    const char* on_kind() const override { return "ultra_violet_on"; }
    const char* off_kind() const override { return "ultra_violet_off"; }
};

class DarknessSceneObject : public LitSceneObject<LanternSceneObject, DarknessSceneObjectRenderable> {
public:
    DarknessSceneObject() = default;
    explicit DarknessSceneObject(std::string name, int32_t deep_level = 0) : LitSceneObject(std::move(name), deep_level) {}

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void on_attached() override;
    std::shared_ptr<SceneObjectRenderableInterface> create_renderable(SceneResourcesObject* resources) override;
    float lantern_scale() const { return lantern_scale_; }

protected:
    const char* on_kind() const override { return "lantern_on"; }
    const char* off_kind() const override { return "lantern_off"; }

private:
    float lantern_scale_ = 1.0f;
};

}  // namespace kolta::fw_game::lw_engine
