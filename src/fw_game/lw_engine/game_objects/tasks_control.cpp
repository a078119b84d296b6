#include "fw_game/lw_engine/game_objects/tasks_control.h"

#include <map>

#include "framework/fonts/font.h"
#include "framework/images/geometry.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/skin.h"
#include "platform/text.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

GameResources* resources_of(const OwnerLink<TasksGameObject>& owner) {
    const TasksGameObject* tasks = owner.get();
    return tasks ? game_resources_of_game(tasks->game()) : nullptr;
}

}  // namespace

TasksControl::TasksControl(TasksGameObject& owner) : owner_(owner.link()) {
    using properties::make_property_value_updater;
    if (has_property_manager(fw::common_property_manager_id)) {
        layout_holder_ = std::make_unique<fw::PropertyControlHolder>(*this, layout_path, fw::common_property_manager_id);
        layout_holder_->value("background", "interface/tasks",
                              make_property_value_updater<const std::string&>([this](const std::string& name) {
                                  GameResources* resources = resources_of(owner_);
                                  background_ = resources && !name.empty() ? resources->get_image(name) : nullptr;
                              }));
    }
    if (!has_property_manager(fw::lang_property_manager_id)) return;
    text_holder_ = std::make_unique<fw::FwPropertyHolder>(layout_path, fw::lang_property_manager_id);
    // In design mode the property window offers the game's fonts for "font".
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
        selecters->set(layout_path, "font", GameResources::font_selecter());
    text_holder_->value("font", "", make_property_value_updater<const std::string&>([this](const std::string& name) {
                            GameResources* resources = resources_of(owner_);
                            font_ = resources && !name.empty() ? resources->get_font(name) : nullptr;
                            layout_dirty_ = true;
                        }));
    text_holder_->color_value("color", color, make_property_value_updater<const Fw::Color&>(
                                                  [this](const Fw::Color& value) { color = value; }));
    text_holder_->color_value("active_color", active_color, make_property_value_updater<const Fw::Color&>(
                                                                [this](const Fw::Color& value) { active_color = value; }));
    text_holder_->vector_value("first_line_offset", first_line_offset,
                               properties::make_value_updater(&first_line_offset));
    text_holder_->vector_value("line_offset", line_offset, properties::make_value_updater(&line_offset));
}

TasksControl::~TasksControl() = default;

void TasksControl::on_update(float) {
    if (!layout_dirty_) return;
    layout_dirty_ = false;
    if (font_) lay_out();
}

void TasksControl::lay_out() {
    const TasksGameObject* owner = owner_.get();
    std::map<std::string, std::wstring> old_texts;
    for (TasksGameObject::Line& line : lines_) old_texts.emplace(line.task, std::move(line.text));
    lines_.clear();
    if (!owner) return;
    fw::Skin* skin = fw::skin();
    bool added = false;
    math::Vector2<int> at = first_line_offset;
    for (const std::string& task : owner->active_tasks()) {
        TasksGameObject::Line line;
        line.task = task;
        if (const auto old = old_texts.find(task); old != old_texts.end()) {
            line.text = old->second;
        } else {
            const std::string key = "root/tasks/@" + task;
            // A task the language file does not name shows its own name.
            if (skin && !skin->exists(key)) {
                skin->set_text(key, ::platform::utf8_to_wide(task));
                added = true;
            }
            line.text = skin ? skin->get_text(key) : ::platform::utf8_to_wide(task);
        }
        line.x = at.x;
        line.y = at.y;
        line.width = font_->StringWidth(line.text);
        line.height = font_->GetHeight();
        lines_.push_back(std::move(line));
        at.x += line_offset.x;
        at.y += line_offset.y;
    }
    if (added && skin && is_design_mode()) skin->save();
}

void TasksControl::on_draw(Fw::Graphics* g) {
    if (!g || !owner_.get()) return;
    if (background_) g->DrawImage(background_, 0, 0);
    if (!font_) return;
    const Fw::Rect screen{0, 0, 1024, 768};
    for (const TasksGameObject::Line& line : lines_)
        font_->DrawString(g, line.x, line.y + font_->GetAscent(), line.text,
                          line.task == hovered_task_ ? active_color : color, screen);
}

fw::VotingResult TasksControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::CursorEvent*>(&event) != nullptr;
}

const TasksGameObject::Line* TasksControl::line_at(const fw::events::Event& event) const {
    const auto* cursor = dynamic_cast<const fw::CursorEvent*>(&event);
    if (!cursor) return nullptr;
    const auto origin = get_absolute_position();
    const auto position = cursor->get_position();
    for (const TasksGameObject::Line& line : lines_)
        if (line.contains(position.x - origin.x, position.y - origin.y)) return &line;
    return nullptr;
}

fw::HandlingResult TasksControl::process_event(const fw::events::Event& event) {
    TasksGameObject* owner = owner_.get();
    if (!owner || event.processed_by()) {
        hovered_task_.clear();
        return false;
    }
    if (dynamic_cast<const fw::PositionEvent*>(&event)) {
        const TasksGameObject::Line* line = line_at(event);
        if (!line) {
            hovered_task_.clear();
            return false;
        }
        hovered_task_ = line->task;
        return true;
    }
    if (dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        const TasksGameObject::Line* line = line_at(event);
        if (!line) return false;
        // The line is copied: the hint's actions may change the tasks.
        const TasksGameObject::Line clicked = *line;
        owner->show_task_hint(clicked);
        return true;
    }
    return false;
}

}  // namespace kolta::fw_game::lw_engine
