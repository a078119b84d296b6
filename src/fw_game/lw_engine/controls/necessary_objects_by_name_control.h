#pragma once
// The panel of a hidden-object scene that shows, in one row, the names of the objects the
// find-by-name task still asks for. It mirrors the task's list with one slot per item
// (matched by object identity across layouts), centres the row, lets new names enter from
// the right edge and slides the others to their places; pointing at a name highlights
// it, a click asks for a hint at the object, and with "debug/@cheat_enabled" a right click
// takes objects. Its layout ("root/gui/necessary_objects_by_name", "_wide" on a wide
// screen) lives in the common database, its fonts and colours in the language one; both
// apply at once and on every designer edit. Layout happens only while drawing. Main
// thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::fw {
class FwPropertyHolder;
class PropertyControlHolder;
class TextSpotProp;
}  // namespace kolta::fw

namespace kolta::fw_game::logic {
class ActionDispatcher;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class LWSceneObject;
class NecessaryObjectByNameSlot;

// What the list control asks of the task that owns it.
class NecessaryObjectsByNameOwner {
public:
    virtual ~NecessaryObjectsByNameOwner() = default;
    virtual size_t items_count() const = 0;
    virtual std::shared_ptr<LWSceneObject> item_at(size_t index) const = 0;
    // The task's scene; null when it has none.
    virtual BrevinorScene* owner_scene() const = 0;
    // Whether the object is one of the task's current items.
    bool has_item(const LWSceneObject& object) const;
    // The game resources of the owner's scene; empty when there are none.
    virtual std::shared_ptr<Fw::Image> resource_image(const std::string& name) const;
    virtual std::shared_ptr<Fw::Font> resource_font(const std::string& name) const;
    // The group manager's item count minus its collected count for the group.
    virtual int group_items_left(const std::string& group) const { return 0; }
};

class NecessaryObjectsByNameControl : public fw::Control {
public:
    using SlotPtr = std::shared_ptr<NecessaryObjectByNameSlot>;

    // Where each slot is heading, in control coordinates; the fractions keep the
    // sub-pixel remainder of a sliding slot so that its own position stays whole.
    struct SlotTarget {
        int x = 0;
        int y = 0;
        float fraction_x = 0.0f;
        float fraction_y = 0.0f;
    };

    explicit NecessaryObjectsByNameControl(NecessaryObjectsByNameOwner& owner);
    ~NecessaryObjectsByNameControl() override;

    static std::string layout_path();

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;
    void on_dimensions_changed() override;

    virtual SlotPtr create_slot(const std::shared_ptr<LWSceneObject>& item);
    virtual void adjust_slot_size(NecessaryObjectByNameSlot& slot, math::Dimensions2<int>& size) {}
    virtual void place_new_slot(NecessaryObjectByNameSlot& slot, math::Point2<int>& point) {}
    virtual void place_slot_target(NecessaryObjectByNameSlot& slot, SlotTarget& target) {}
    // Asks for a hint at the object ("want_hint"); true.
    virtual bool on_name_clicked(const std::shared_ptr<LWSceneObject>& object);

    // Every slot's update, then the sliding step.
    void update(float dt);
    void invalidate_layout() { needs_layout_ = true; }
    // Drops the cached picture of the first slot showing that object name; flags a layout.
    void refresh_name(const std::string& object_name);

    size_t slots_count() const { return slots_.size(); }
    // Index accessors throw std::out_of_range at or past the count.
    const SlotPtr& slot_at(size_t index) const { return slots_.at(index); }
    const SlotTarget& slot_target_at(size_t index) const { return targets_.at(index); }
    math::Dimensions2<int> slot_size_at(size_t index) const;
    // The first slot whose live object is that object; -1 when none.
    int slot_index(const LWSceneObject& object) const;
    // The first slot whose box holds the point (control coordinates); empty when none.
    SlotPtr slot_at_point(math::Point2<int> point) const;

    bool needs_layout() const { return needs_layout_; }
    const SlotPtr& hovered() const { return hovered_; }
    const std::shared_ptr<Fw::Font>& font() const { return font_; }
    const std::shared_ptr<Fw::Font>& small_font() const { return small_font_; }
    const Fw::Color& color() const { return color_; }
    const Fw::Color& active_color() const { return active_color_; }
    int slot_distance() const { return slot_distance_; }
    const std::shared_ptr<Fw::Image>& delimiter() const { return delimiter_; }
    math::Vector2<int> delimeter_offset() const { return delimeter_offset_; }
    const std::vector<std::shared_ptr<fw::TextSpotProp>>& design_spots() const { return design_spots_; }

protected:
    NecessaryObjectsByNameOwner& owner() const { return *owner_; }
    void relayout();

private:
    void slide(float dt);
    void draw_delimiters(Fw::Graphics* g);
    void on_cursor_moved(math::Point2<int> point);
    bool on_select(fw::HandlingResult& result);
    void cheat_take(math::Point2<int> point, bool ctrl);
    void update_design_spots();

    NecessaryObjectsByNameOwner* owner_;
    std::shared_ptr<Fw::Image> background_;
    std::vector<SlotPtr> slots_;
    std::vector<std::shared_ptr<fw::TextSpotProp>> design_spots_;
    std::shared_ptr<Fw::Font> font_;
    std::shared_ptr<Fw::Font> small_font_;
    Fw::Color color_{0, 0, 0, 255};
    Fw::Color active_color_{255, 255, 255, 255};
    // Held like the background: the resources may release a picture a raw pointer still
    // names.
    std::shared_ptr<Fw::Image> delimiter_;
    math::Vector2<int> delimeter_offset_{0, 0};
    int slot_distance_ = 0;
    SlotPtr hovered_;
    std::vector<SlotTarget> targets_;
    std::unique_ptr<fw::PropertyControlHolder> layout_holder_;
    std::unique_ptr<fw::FwPropertyHolder> style_holder_;
    bool needs_layout_ = true;
};

// One of the object's parts that is still alive, drawn with Fw::Rand; the object itself
// when it is not a multi item; empty when no part lives.
std::shared_ptr<LWSceneObject> random_live_part(const std::shared_ptr<LWSceneObject>& object);

}  // namespace kolta::fw_game::lw_engine
