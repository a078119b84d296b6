#pragma once
// A strip of item controls in a row or a column whose items grow as the cursor comes
// near (the nearest most) and shrink back when it leaves, animated; when the grown items
// no longer fit, the items at rest are squeezed so the strip keeps to the panel's length.
// The panel draws nothing: it moves and resizes its items, which draw as its children.
// An item at scale 1 is a square with the panel's thickness as side.
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {

class MacOSLikePanel : public Control {
public:
    // Width, height, x, y inside the content.
    struct Rect {
        float width = 0;
        float height = 0;
        float x = 0;
        float y = 0;
    };
    struct Size {
        float width = 0;
        float height = 0;
    };

    // Reads and binds its properties at the path (choice lists in design mode).
    MacOSLikePanel(const std::string& path, const std::string& manager_id);
    // Without a path: no properties.
    MacOSLikePanel();
    ~MacOSLikePanel() override;

    VotingResult catch_event(const events::Event& event) override;
    // Moves the targets; never handles the event, so the controls below still get it.
    HandlingResult process_event(const events::Event& event) override;
    void on_update(float seconds) override;

    // The control becomes a child of the panel and its last item.
    void add_control(Control& control);
    // The controls stay children.
    void clear_controls();
    int controls_count() const { return int(items_.size()); }
    // All zero for a control that is not an item.
    Rect get_control_rect(const Control& control) const;
    Size get_content_offset() const { return content_offset_; }
    Size get_content_size() const { return content_size_; }

    float get_start_scale() const { return start_scale_; }
    void set_start_scale(float scale) { start_scale_ = scale; }
    float get_max_scale() const { return max_scale_; }
    void set_max_scale(float scale) { max_scale_ = scale; }
    bool is_flipped() const { return flipped_; }
    void set_flipped(bool flipped) { flipped_ = flipped; }
    float get_control_offset() const { return control_offset_; }
    void set_control_offset(float offset) { control_offset_ = offset; }
    float get_anim_speed_koef() const { return anim_speed_koef_; }
    void set_anim_speed_koef(float koef) { anim_speed_koef_ = koef; }
    int get_scaled_count() const { return scaled_count_; }
    void set_scaled_count(int count) { scaled_count_ = count; }
    bool is_centered() const { return centered_; }
    void set_centered(bool centered) { centered_ = centered; }
    // 0 start, 1 middle, 2 end.
    int get_content_aligment() const { return content_alignment_; }
    void set_content_aligment(int alignment) { content_alignment_ = alignment; }
    // 0 horizontal, 1 vertical.
    int get_panel_type() const { return panel_type_; }
    void set_panel_type(int type) { panel_type_ = type; }

private:
    struct Item {
        // A new item keeps the start scale until the cursor first moves.
        bool animating = false;
        float current = 0;
        bool hovered = false;
        bool rested = false;
        Control* control = nullptr;
        float target = 0;
        Rect rect;
    };

    bool vertical() const { return panel_type_ == 1; }
    float thickness() const;
    float length() const;
    void retarget_outside();
    void declare_properties();

    int panel_type_ = 0;
    Size content_size_;
    Size content_offset_;
    std::vector<Item> items_;
    bool cursor_inside_ = false;
    float start_scale_ = 0.6f;
    float max_scale_ = 1.0f;
    bool flipped_ = true;
    bool centered_ = false;
    float control_offset_ = 5.0f;
    int scaled_count_ = 3;
    float anim_speed_koef_ = 1.0f;
    int content_alignment_ = 1;
};

}  // namespace kolta::fw
