#pragma once
// The body of the high-scores screen: a title, three column headers, a scrolling list of
// one line per record of a table (place, name, days, money), a vertical scroll bar and an
// exit button. When a record has moved up the table the screen asks it to exchange two
// lines: both leave their places along arcs and settle in each other's places in 3
// seconds, drawn above the rest while they move. The moves start only once the control
// is back at its starting position (an opening effect may slide it in first). Keys and
// layout under the control's path of the common properties. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "fw_game/controllers.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/scroll_bar.h"

namespace kolta::fw {
class FwPropertyHolder;
class PropertyControlHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::gui {
class ButtonWithSpots;
class SpotsPanel;
}  // namespace kolta::fw_game::gui

namespace kolta::verdane {

class GameSession;
struct HighScoreRecord;
class VDResourceManager;

class HighScoresScreenControl : public fw::Control {
public:
    static constexpr float kSwapTime = 3.0f;

    class ChangeRecordsPosition;

    class RecordsControl : public fw::Control {
    public:
        RecordsControl(const std::vector<HighScoreRecord>& records, fw::FwPropertyHolder& holder,
                       const std::wstring& user_name, VDResourceManager& resources);
        ~RecordsControl() override;

        void swap_lines(int a, int b);
        // Draws the moving lines moved by the offset.
        void draw_moving_lines(const math::Point2<int>& offset, Fw::Graphics& g);

        const std::vector<std::shared_ptr<fw_game::gui::SpotsPanel>>& lines() const { return lines_; }
        int line_spacing() const { return line_spacing_; }
        bool has_user_line() const { return has_user_line_; }
        const math::Point2<int>& user_line_end() const { return user_line_end_; }
        int user_index() const { return user_index_; }
        bool started() const { return started_; }
        void set_started(bool started) { started_ = started; }
        int moving_a() const { return moving_a_; }
        int moving_b() const { return moving_b_; }

        void on_update(float seconds) override;
        void on_draw(Fw::Graphics* g) override;

    private:
        fw::FwPropertyHolder& holder_;
        int line_spacing_ = 50;
        bool has_user_line_ = false;
        math::Point2<int> user_line_end_{0, 0};
        int user_index_ = -1;
        std::vector<std::shared_ptr<fw_game::gui::SpotsPanel>> lines_;
        bool started_ = false;
        int moving_a_ = -1;
        int moving_b_ = -1;
        std::shared_ptr<ChangeRecordsPosition> mover_a_;
        std::shared_ptr<ChangeRecordsPosition> mover_b_;
    };

    class ChangingRecordsDrawerControl : public fw::Control {
    public:
        explicit ChangingRecordsDrawerControl(HighScoresScreenControl& owner) : owner_(&owner) {}
        void on_draw(Fw::Graphics* g) override;

    private:
        HighScoresScreenControl* owner_;
    };

    // Moves one line along an arc from start to end in kSwapTime seconds.
    class ChangeRecordsPosition : public fw_game::BaseController {
    public:
        // side: "right_" for the first moving line, "left_" for the second.
        ChangeRecordsPosition(const math::Point2<int>& start, const math::Point2<int>& end, const std::string& side,
                              fw::FwPropertyHolder& holder, std::weak_ptr<fw_game::gui::SpotsPanel> line);
        void update(float seconds) override;

    private:
        fw_game::ArcController arc_;
        math::Point2<int> end_;
        std::weak_ptr<fw_game::gui::SpotsPanel> line_;
    };

    // The table of that name, the session's user marking its own lines.
    HighScoresScreenControl(GameSession* session, const std::string& table, const std::string& path,
                            std::shared_ptr<VDResourceManager> resources = nullptr);
    // The records given, the lines of user_name marked.
    HighScoresScreenControl(const std::wstring& user_name, const std::vector<HighScoreRecord>& records,
                            const std::string& table, const std::string& path,
                            std::shared_ptr<VDResourceManager> resources = nullptr);
    ~HighScoresScreenControl() override;

    // Scrolls so that both lines show, then starts their exchange; invalid indices
    // scroll nothing and move nothing.
    void swap_records(int a, int b);
    bool is_exit_requested() const { return exit_requested_; }

    RecordsControl& records() { return *records_; }
    fw::ScrollBarControl& scroll_bar() { return scroll_bar_; }
    fw::Control& panel() { return panel_; }
    fw_game::gui::ButtonWithSpots& exit_button() { return *exit_button_; }
    const math::Point2<int>& start_position() const { return start_position_; }
    // The words of an empty table; null while it has records.
    const fw_game::gui::SpotsPanel* empty_note() const { return empty_note_.get(); }

    fw::VotingResult catch_event(const fw::events::Event&) override { return false; }
    fw::HandlingResult process_event(const fw::events::Event&) override { return false; }
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

private:
    // The scroll bar's view of the records control inside the panel (kept apart from the
    // control: its names would hide the control's own position and size).
    class Scrolling : public fw::ScrollBarControl::ScrollCallback {
    public:
        explicit Scrolling(HighScoresScreenControl& owner) : owner_(owner) {}
        math::Point2<int> get_position() override;
        math::Dimensions2<int> get_dimensions() override;
        math::Dimensions2<int> get_view_dimensions() override;
        void set_position(const math::Point2<int>& offset) override;
        bool inside(const math::Point2<int>& point) override;

    private:
        HighScoresScreenControl& owner_;
    };

    void build(const std::wstring& user_name, const std::vector<HighScoreRecord>& records, const std::string& table);

    std::string path_;
    std::shared_ptr<VDResourceManager> resources_;
    bool exit_requested_ = false;
    math::Point2<int> start_position_{0, 0};
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    fw::Control panel_;
    std::shared_ptr<RecordsControl> records_;
    std::shared_ptr<ChangingRecordsDrawerControl> drawer_;
    fw::ScrollBarControl scroll_bar_;
    Scrolling scrolling_{*this};
    std::unique_ptr<fw::PropertyControlHolder> scroll_holder_;
    std::shared_ptr<fw_game::gui::ButtonWithSpots> exit_button_;
    std::unique_ptr<fw::PropertyControlHolder> exit_holder_;
    std::unique_ptr<fw_game::gui::SpotsPanel> title_;
    std::unique_ptr<fw_game::gui::SpotsPanel> name_header_;
    std::unique_ptr<fw_game::gui::SpotsPanel> days_header_;
    std::unique_ptr<fw_game::gui::SpotsPanel> points_header_;
    // A table without records says so, under its heads; null when it has records.
    std::unique_ptr<fw_game::gui::SpotsPanel> empty_note_;
};

}  // namespace kolta::verdane
