#pragma once
// Design mode: the tools around click masks and the map of the scene's depth. The mask
// overlay draws an object's click mask half transparent over it; the mask editor takes a
// polygon clicked around an object and writes it as the object's mask file
// ("inputs/<name>_input.png" in the scene's objects folder) with the offset beside it; the
// deep-level map covers the window with the bounds of every visible object, names those
// under the pointer and lists those that stick out of the window. Main thread only.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fw_game/base_renderable.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/window_pick.h"
#include "kolta/math/point2.h"

namespace Fw {
class Font;
class MemoryImage;
}  // namespace Fw

namespace kolta::fw_game {
class ImageRenderable;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class MaterialSceneObject;

// The mask file of an object of the scene; empty when the scene's or the object's name
// could leave the objects folder.
std::string input_mask_file(const std::string& scene_name, const std::string& object_name);

class MaterialObjectInputMaskRenderable : public BaseRenderable {
public:
    explicit MaterialObjectInputMaskRenderable(std::weak_ptr<MaterialSceneObject> object);
    ~MaterialObjectInputMaskRenderable() override;

    // Just above the object while it lives; finished once it is gone.
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;
    const std::shared_ptr<Fw::MemoryImage>& mask_image() const;

private:
    std::weak_ptr<MaterialSceneObject> object_;
    std::unique_ptr<ImageRenderable> picture_;
};

class CreateInputMaskControl : public fw::Control {
public:
    explicit CreateInputMaskControl(std::shared_ptr<MaterialSceneObject> object);
    ~CreateInputMaskControl() override;

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;

    void add_point(const math::Point2<int>& point) { points_.push_back(point); }
    // Enter: the mask of the points is written (when they span an area) and the tool ends.
    void finish();
    // Escape.
    void cancel();
    bool is_done() const { return done_; }
    const std::vector<math::Point2<int>>& points() const { return points_; }
    // The file written by finish, empty when none was.
    const std::string& written_file() const { return written_file_; }

private:
    void end();

    std::shared_ptr<MaterialSceneObject> object_;
    fw::WindowPick pick_;
    std::vector<math::Point2<int>> points_;
    bool done_ = false;
    std::string written_file_;
};

class DeepLevelMapControl : public fw::Control {
public:
    explicit DeepLevelMapControl(BrevinorScene& scene);
    ~DeepLevelMapControl() override;

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;

    bool is_empty() const { return entries_.empty(); }
    // The pointer at a point of the control: the entries holding it are named.
    void point_at(const math::Point2<int>& at);
    size_t entries_count() const { return entries_.size(); }
    const std::string& entry_name(size_t index) const { return entries_.at(index).first; }
    const std::vector<std::string>& names_under_cursor() const { return under_cursor_; }
    const std::vector<std::string>& names_outside() const { return outside_; }

private:
    std::vector<std::pair<std::string, std::shared_ptr<ImageRenderable>>> entries_;
    std::vector<std::string> under_cursor_;
    std::set<std::string> highlighted_;
    std::vector<std::string> outside_;
    std::shared_ptr<Fw::Font> font_;
};

}  // namespace kolta::fw_game::lw_engine
