#pragma once
// A find-by-name task's panel over a list control of its names: the owner answers the
// control's questions about the task, and every panel call goes to the control. The plain
// list and the Quillmere 3 grid share it.
#include <cstddef>
#include <functional>
#include <utility>

#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"

namespace kolta::fw_game::lw_engine {

template <class Owner, class ListControl>
class ListControlPanel : public ByNameListPanel {
public:
    template <class Task>
    explicit ListControlPanel(Task& task) : owner_(task), control_(owner_) {}

    size_t slot_index(const ItemByNameSceneObject& item) const override {
        const int index = control_.slot_index(item);
        return index < 0 ? control_.slots_count() : size_t(index);
    }
    size_t slots_count() const override { return control_.slots_count(); }
    math::Point2<int> slot_position(size_t index) const override {
        const auto& target = control_.slot_target_at(index);
        return {target.x, target.y};
    }
    math::Dimensions2<int> slot_size(size_t index) const override { return control_.slot_size_at(index); }
    math::Point2<int> absolute_position() const override { return control_.get_absolute_position(); }
    void mark_dirty() override { control_.invalidate_layout(); }
    void update(float elapsed_seconds) override { control_.update(elapsed_seconds); }
    void refresh_title(const std::string& object_name) override { control_.refresh_name(object_name); }
    void finish_slot(size_t index, std::function<void()> done) override {
        control_.slot_at(index)->play_taken(std::move(done));
    }
    kolta::fw::Control* control() override { return &control_; }
    void detach() override { control_.detach(); }

private:
    Owner owner_;
    ListControl control_;
};

}  // namespace kolta::fw_game::lw_engine
