#pragma once
// The standard panel of the player's tasks: the active tasks as lines of text under a
// background, laid out one frame after a change, the line under the cursor in its own
// colour, and a click on a line asking for that task's hint. The panel holds its tasks
// object through a link that the object cuts when detached. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "fw_game/lw_engine/game_objects/tasks_game_object.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::fw {
class FwPropertyHolder;
class PropertyControlHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::lw_engine {

class TasksControl : public BaseTasksControl {
public:
    static constexpr const char* layout_path = "root/gui/tasks";

    explicit TasksControl(TasksGameObject& owner);
    ~TasksControl() override;

    // Every cursor event.
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    void tasks_changed() override { layout_dirty_ = true; }

    const std::vector<TasksGameObject::Line>& lines() const { return lines_; }
    const std::string& hovered_task() const { return hovered_task_; }
    TasksGameObject* owner() const { return owner_.get(); }
    // Tools and tests; the "font" setting sets it from the game's resources.
    void set_font(std::shared_ptr<Fw::Font> font) {
        font_ = std::move(font);
        layout_dirty_ = true;
    }

    // The "background" picture and the "font" of the settings; null until they load.
    const std::shared_ptr<Fw::Image>& background() const { return background_; }
    const std::shared_ptr<Fw::Font>& font() const { return font_; }

    Fw::Color color{255, 255, 255, 255};
    Fw::Color active_color{0, 0, 0, 255};
    math::Vector2<int> first_line_offset{0, 0};
    math::Vector2<int> line_offset{0, 20};

private:
    void lay_out();
    // The line under the event's cursor; null when none.
    const TasksGameObject::Line* line_at(const fw::events::Event& event) const;

    OwnerLink<TasksGameObject> owner_;
    std::shared_ptr<Fw::Image> background_;
    bool layout_dirty_ = true;
    std::shared_ptr<Fw::Font> font_;
    std::vector<TasksGameObject::Line> lines_;
    std::string hovered_task_;
    std::unique_ptr<fw::PropertyControlHolder> layout_holder_;
    std::unique_ptr<fw::FwPropertyHolder> text_holder_;
};

}  // namespace kolta::fw_game::lw_engine
