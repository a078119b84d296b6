#pragma once
// Two clickable objects that make a small task of a hidden-object scene. The camera starts
// a find-the-camera mode: the interface panel, the inventory and the item lists are put
// away, a band at the top shows the task text, and a click only reports the object hit;
// a click on the camera ends the mode and puts everything back, any other hit is a miss
// with its own actions, and after enough misses or time the hint points at the camera.
// The grass cutter drives a sprite to each click on its grass, turning first, and erases
// the grass along its path with a stamp; the path is saved and redrawn. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "fw_game/base_renderable.h"
#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "kolta/math/point2.h"

namespace Fw {
class Font;
class MemoryImage;
}  // namespace Fw
namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class InventoryGameObject;

// Reports the top visible material object under the cursor as
// "find_camera_mode_click_material_object"; a click on nothing reports nothing.
class CameraInputHandler : public logic::BaseInputHandler {
public:
    // Nothing: the handler has no state of its own.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void on_cursor_move(bool) override {}
    void on_select_press(bool processed) override;
    void on_select_release(bool) override {}
};

// The band across the top of the screen with the task text: it fades in over two seconds
// once the scene is loaded and no dialog runs, and out over half a second after close.
class FindCameraTaskRenderable : public BaseRenderable {
public:
    explicit FindCameraTaskRenderable(const std::shared_ptr<BrevinorScene>& scene);
    ~FindCameraTaskRenderable() override;

    void set_text(const std::wstring& text);
    void set_font(std::shared_ptr<Fw::Font> font);
    void set_color(const Fw::Color& color);
    void set_rect_height(int height) { rect_height_ = height; }
    void close() { closing_ = true; }
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;

    float alpha() const { return alpha_; }
    const std::wstring& text() const { return text_; }

private:
    std::weak_ptr<BrevinorScene> scene_;
    std::wstring text_;
    std::shared_ptr<Fw::Font> font_;
    Fw::Color color_{0, 0, 0, 255};
    int rect_height_ = 50;
    float alpha_ = 0;
    bool closing_ = false;
    std::shared_ptr<Fw::MemoryImage> band_image_;
};

class CameraSceneObject : public MaterialSceneObject {
public:
    CameraSceneObject();
    explicit CameraSceneObject(std::string name, int32_t deep_level = 0);
    ~CameraSceneObject() override;

    // u32 0, the material form, bytes started and taken, then five references.
    void save(io::OStream& s) const override;
    // Version 0; a newer version fails the stream.
    void load(io::IStream& s) override;
    void update(float dt) override;
    void on_attached() override;
    void on_detached() override;
    void activate() override;
    void deactivate() override;

    // "hint_object" on the camera, without end.
    void show_camera_hint();

    bool started() const { return started_; }
    bool camera_taken() const { return camera_taken_; }
    uint32_t miss_clicks() const { return miss_clicks_; }
    bool hint_shown() const { return hint_shown_; }
    float time_to_hint() const { return time_to_hint_; }
    const std::shared_ptr<FindCameraTaskRenderable>& task_renderable() const { return task_renderable_; }

private:
    void on_mode_click(const logic::BaseAction& action);
    void start_mode();
    void end_mode();

    uint32_t miss_clicks_ = 0;
    uint32_t miss_clicks_to_hint_ = 3;
    bool hint_shown_ = false;
    float time_to_hint_ = 10.0f;
    bool started_ = false;
    bool camera_taken_ = false;
    ActionList miss_click_actions_;
    ActionList take_actions_;
    std::shared_ptr<fw::FwPropertyHolder> miss_click_actions_holder_;
    std::shared_ptr<fw::FwPropertyHolder> take_actions_holder_;
    std::shared_ptr<InventoryGameObject> removed_inventory_;
    std::shared_ptr<logic::BaseInputHandler> removed_input_handler_;
    std::shared_ptr<CameraInputHandler> camera_input_handler_;
    std::shared_ptr<logic::BaseSceneObject> removed_items_by_name_;
    std::shared_ptr<logic::BaseSceneObject> removed_items_by_type_;
    std::shared_ptr<FindCameraTaskRenderable> task_renderable_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

// The stamp positions of a cut from one point to another, every step pixels (at least 1)
// from the start until within a step of the end; a cut of length 0 stamps once.
std::vector<math::Point2<int>> cut_points(math::Point2<int> from, math::Point2<int> to, uint32_t step);
// Erases with the stamp centred on the point: each alpha becomes min(alpha, 255 - stamp alpha).
void stamp(Fw::MemoryImage& cut, Fw::MemoryImage& stamp, math::Point2<int> at);

class GrassCutterSceneObject : public MaterialSceneObject {
public:
    struct GrassCutterMoveData {
        math::Point2<int> from{0, 0};
        math::Point2<int> to{0, 0};
        float start_angle = 0;
        float current_angle = 0;
        math::Point2<int> last_cut{0, 0};
        math::Point2<int> cutter_position{0, 0};
        float travelled = 0;
    };

    GrassCutterSceneObject();
    explicit GrassCutterSceneObject(std::string name, int32_t deep_level = 0);
    ~GrassCutterSceneObject() override;

    // u32 0, the material form, u32 count and the points, float angle, byte start angle read.
    void save(io::OStream& s) const override;
    // Version 0; a newer version or a count beyond the bytes left fails the stream.
    void load(io::IStream& s) override;
    void update(float dt) override;
    void on_detached() override;
    void init_properties() override;
    std::shared_ptr<SceneObjectRenderableInterface> create_renderable(SceneResourcesObject* resources) override;
    // Sends the cutter to the point unless it is moving; no "click_material_object".
    void on_click(math::Point2<int> where) override;

    const std::vector<math::Point2<int>>& path() const { return path_; }
    float heading() const { return angle_; }
    bool moving() const { return move_ != nullptr; }
    const GrassCutterMoveData* move() const { return move_.get(); }
    const std::shared_ptr<Fw::MemoryImage>& cut_image() const { return cut_image_; }
    const std::shared_ptr<SceneObjectRenderable>& cutter_renderable() const { return cutter_renderable_; }
    uint32_t dodge_step() const { return dodge_step_; }
    // Tools and tests: the pictures without the scene's resources.
    void set_pictures(std::shared_ptr<Fw::MemoryImage> grass, std::shared_ptr<Fw::MemoryImage> stamp);

private:
    void cut_along(math::Point2<int> from, math::Point2<int> to);
    void set_cutter_image(const std::string& name);
    void place_cutter(math::Point2<int> at);

    std::vector<math::Point2<int>> path_;
    std::shared_ptr<Fw::MemoryImage> grass_image_;
    std::shared_ptr<Fw::MemoryImage> cut_image_;
    std::shared_ptr<Fw::MemoryImage> dodge_image_;
    std::shared_ptr<Fw::MemoryImage> cutter_image_;
    uint32_t dodge_step_ = 1;
    float speed_ = 100;
    math::Point2<int> rotation_center_{0, 0};
    float rotation_speed_ = 3.1415927f;
    float angle_ = 0;
    bool start_angle_read_ = false;
    std::unique_ptr<GrassCutterMoveData> move_;
    std::shared_ptr<SceneObjectRenderable> cutter_renderable_;
    std::shared_ptr<fw::FwPropertyHolder> grasscutter_holder_;
};

}  // namespace kolta::fw_game::lw_engine
