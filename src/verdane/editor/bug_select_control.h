#pragma once
// The design-mode editor of a wave group's bug list, laid over the whole window: a
// catalogue of the configured bugs (each its picture and name; a click adds the bug),
// the list's text, a row of the listed bugs (one current), the current bug's values and
// a panel to change its multipliers and flags, and the buttons "Apply", "Clear",
// "Delete selected" and "Cancel". It takes every event. The layout comes from
// "editor/BugsPropertyValueSelecter" in the editor database when design mode registered
// it; the bugs offered are that node's list named after the location, else every bug of
// "xml/bugs.xml" but the helper. Main thread only.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/edit_controls.h"
#include "verdane/editor/bug_list_text.h"
#include "verdane/editor/bug_previews.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

// A box for numbers: digits, "." and "F" or "f" only.
class EditNumericBox : public fw::EditBox {
public:
    explicit EditNumericBox(Fw::WidgetContainer* parent) : fw::EditBox(parent) {}
    static bool accepts(wchar_t ch);
    bool allow_char(wchar_t ch) override { return accepts(ch); }
};

// The holder of the numeric panel: editable on the design overlay while it exists.
class ControlRPH : public fw::Control {
public:
    bool is_editable() const override;
};

class BugSelectControl : public fw::Control {
public:
    using SelectedBug = verdane::SelectedBug;

    struct Button {
        std::string caption;
        int x = 0, y = 0, width = 0, height = 0;
        std::string name;
    };
    struct CatalogueBug {
        std::string name;
        Fw::Image* preview = nullptr;
        int x = 0, y = 0;
        bool drawn = false;
    };
    struct NumericEditor {
        std::string label;
        std::string name;
        std::shared_ptr<EditNumericBox> box;
    };
    struct CheckBox {
        std::string label;
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
        bool value = false;
    };

    static constexpr const char* kLayoutPath = "editor/BugsPropertyValueSelecter";
    static constexpr const char* kEditorManagerId = "editor";

    // name: the farm location, whose bug list the layout node may hold.
    BugSelectControl(const std::string& value, const std::string& name);
    ~BugSelectControl() override;

    const std::string& value_text() const { return list_.value(); }
    bool is_cancelled() const { return cancelled_; }
    bool is_applied() const { return applied_; }

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    void refresh_entry_panel();
    void read_value() { list_.read_value() ? drop_numeric_editors() : void(); }
    void compose_value() { list_.compose_value(); }
    void apply_numeric_edit();
    Fw::Image* bug_preview(const std::string& folder) { return previews_.preview(folder); }

    const std::vector<CatalogueBug>& catalogue() const { return catalogue_; }
    const std::vector<Button>& buttons() const { return buttons_; }
    const std::vector<CheckBox>& check_boxes() const { return check_boxes_; }
    const std::vector<NumericEditor>& numeric_editors() const { return numeric_editors_; }
    const std::vector<std::string>& info_lines() const { return info_lines_; }
    const std::set<std::string>& bug_names() const { return bug_names_; }
    const BugListText& list() const { return list_; }
    BugListText& list() { return list_; }
    SelectedBug* current() const { return list_.current(); }
    bool numeric_panel_shown() const;
    math::Point2<int> panel_position() const { return panel_position_; }
    int panel_width() const { return panel_width_; }
    int panel_height() const { return panel_height_; }
    int thumbnail_size() const { return thumbnail_size_; }
    const math::Point2<int>& numeric_panel_position() const { return numeric_panel_position_; }
    // The catalogue's places from the panel's corner (the drawing's and the panel's rule).
    static std::vector<math::Point2<int>> lay_out_catalogue(const std::vector<math::Dimensions2<int>>& sizes,
                                                            int font_height, int window_width, int* lowest_bottom);

private:
    void lay_out_panel();
    void drop_numeric_editors();
    void press(int x, int y);
    int text_width(const std::string& text) const;
    int font_height() const;
    static int window_width();
    static int window_height();

    int cursor_x_ = 0, cursor_y_ = 0;
    bool cancelled_ = false;
    bool applied_ = false;
    std::vector<Button> buttons_;
    std::vector<CatalogueBug> catalogue_;
    std::set<std::string> bug_names_;
    math::Point2<int> panel_position_{0, 0};
    std::unique_ptr<fw::FwPropertyHolder> layout_;
    std::unique_ptr<fw::FwPropertyHolder> panel_layout_;
    std::shared_ptr<Fw::Font> font_;
    int thumbnail_size_ = 50;
    std::vector<NumericEditor> numeric_editors_;
    std::shared_ptr<ControlRPH> numeric_panel_;
    math::Point2<int> numeric_panel_position_{0, 0};
    math::Dimensions2<int> numeric_panel_size_{0, 0};
    std::vector<CheckBox> check_boxes_;
    std::vector<std::string> info_lines_;
    std::string name_;
    std::string bug_names_text_;
    Button numeric_apply_{"Apply", 0, 0, 0, 0, "apply_num_edit"};
    BugPreviews previews_;
    BugListText list_;
    int panel_width_ = 1020;
    int panel_height_ = 0;
};

}  // namespace kolta::verdane
