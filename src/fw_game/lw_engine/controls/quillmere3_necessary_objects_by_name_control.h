#pragma once
// The grid variant of the find-by-name list: the names stand in fixed cells of a grid
// ("max_in_row" cells a row, "col_width" by "row_height" each) that the owning task hands
// out, new names appear in their cell at once, a found name is struck out where it stands
// and then stays in its cell in the taken colour until a new name takes the cell. Names of
// objects hidden in the scene are drawn in their own font and colour, long names try the
// small font and may wrap, and a title sits above the grid. Clicking a name does nothing.
// The layout numbers are read once; colours and the hidden font follow edits. Main thread
// only.
#include <map>
#include <memory>
#include <string>

#include "fw_game/lw_engine/controls/necessary_object_by_name_slot.h"
#include "fw_game/lw_engine/controls/necessary_objects_by_name_control.h"

namespace kolta::fw::a3d {
class AnimationRender;
}
namespace kolta::fw_game::gui {
class StaticSpotsPanel;
}
namespace kolta::fw {
class PropertyControlHolder;
}

namespace kolta::fw_game::lw_engine {

// One cell of the grid: the name that has or had it, and whether that name is still to be
// found (a found name keeps showing until a new one takes the cell).
struct ByNameGridCell {
    std::string context;
    std::string name;
    std::wstring title;
    bool in_use = false;
};

// What the grid asks of its task besides the list.
class ByNameGridOwner : public NecessaryObjectsByNameOwner {
public:
    // The cell of the name in the context: its own while it has one, else the first free
    // cell or a new one at the end, which it then holds.
    virtual size_t cell_for(const std::string& context, const std::string& name, const std::wstring& title) = 0;
    // The cells of the current task context.
    virtual size_t cell_count() const = 0;
    // An empty record outside the range.
    virtual ByNameGridCell cell_at(size_t index) const = 0;
    // The object's find is under way (its take in the air or waiting for removal).
    virtual bool is_being_taken(const LWSceneObject& object) const { return false; }
};

// How a grid name looks: fonts, colours and the column it must fit.
struct GridNameStyle {
    std::shared_ptr<Fw::Font> small_font;
    std::shared_ptr<Fw::Font> hidden_font;
    Fw::Color hidden_color{255, 255, 255, 255};
    Fw::Color taken_color{255, 255, 255, 255};
    int column_width = 200;
    bool multiline = false;
    int line_offset = 0;
};

class Quillmere3NecessaryObjectByNameSlot : public NecessaryObjectByNameSlot {
public:
    // The strike-out effect comes from "game/name_strike_out" of the item's game; without
    // it a red line crosses the name while it fades to half opacity over 0.5 s.
    Quillmere3NecessaryObjectByNameSlot(const std::shared_ptr<LWSceneObject>& item, GridNameStyle style,
                                        const ByNameGridOwner* owner = nullptr);
    // A found name drawn from its cell.
    Quillmere3NecessaryObjectByNameSlot(std::string context, std::string name, std::wstring text, GridNameStyle style);
    ~Quillmere3NecessaryObjectByNameSlot() override;

    void draw(Fw::Graphics* g) override;
    void update(float dt) override;
    // Strikes the name out, turns it to the taken colour, then calls done.
    void play_taken(std::function<void()> done) override;
    // The hidden look for a hidden object not being taken; a name wider than the column
    // tries the small font, then wraps when multiline.
    std::shared_ptr<Fw::MemoryImage> on_create_image() override;
    void mark_taken() { set_color(style_.taken_color); }

    float progress() const { return progress_; }
    bool striking() const { return bool(done_); }
    const GridNameStyle& style() const { return style_; }

private:
    GridNameStyle style_;
    const ByNameGridOwner* owner_ = nullptr;
    std::function<void()> done_;
    float progress_ = 0.0f;
    std::shared_ptr<fw::a3d::AnimationRender> strike_;
};

class Quillmere3NecessaryObjectsByNameControl : public NecessaryObjectsByNameControl {
public:
    explicit Quillmere3NecessaryObjectsByNameControl(ByNameGridOwner& owner);
    ~Quillmere3NecessaryObjectsByNameControl() override;

    void on_draw(Fw::Graphics* g) override;
    SlotPtr create_slot(const std::shared_ptr<LWSceneObject>& item) override;
    void adjust_slot_size(NecessaryObjectByNameSlot& slot, math::Dimensions2<int>& size) override;
    void place_new_slot(NecessaryObjectByNameSlot& slot, math::Point2<int>& point) override;
    void place_slot_target(NecessaryObjectByNameSlot& slot, SlotTarget& target) override;
    // Gives no hint: false.
    bool on_name_clicked(const std::shared_ptr<LWSceneObject>& object) override;

    // Top-left of cell index for a box width wide.
    math::Point2<int> cell_point(size_t index, int width) const;
    GridNameStyle style() const;

    int max_in_row() const { return max_in_row_; }
    int col_width() const { return col_width_; }
    int row_height() const { return row_height_; }
    math::Vector2<int> first_pos_offset() const { return first_pos_offset_; }
    math::Vector2<int> slot_offset() const { return slot_offset_; }
    const std::map<std::string, std::shared_ptr<Quillmere3NecessaryObjectByNameSlot>>& found_names() const {
        return found_names_;
    }
    const std::shared_ptr<gui::StaticSpotsPanel>& title() const { return title_; }

private:
    ByNameGridOwner* grid_owner_;
    math::Vector2<int> first_pos_offset_{0, 0};
    math::Vector2<int> slot_offset_{0, 0};
    int max_in_row_ = 4;
    int col_width_ = 200;
    int row_height_ = 25;
    bool name_multiline_ = false;
    int name_lines_y_offset_ = 0;
    Fw::Color taked_color_{255, 255, 255, 255};
    Fw::Color hidden_color_{255, 255, 255, 255};
    std::shared_ptr<Fw::Font> hidden_font_;
    std::unique_ptr<fw::FwPropertyHolder> grid_style_holder_;
    std::map<std::string, std::shared_ptr<Quillmere3NecessaryObjectByNameSlot>> found_names_;
    std::shared_ptr<gui::StaticSpotsPanel> title_;
    std::unique_ptr<fw::PropertyControlHolder> title_holder_;
};

}  // namespace kolta::fw_game::lw_engine
