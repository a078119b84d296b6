#include "verdane/widgets/high_scores_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/dialogs/button_with_spots.h"
#include "kolta/fw/dialogs/spots_panel.h"
#include "kolta/fw/gui/fakes.h"
#include "verdane/game/profiles/high_scores.h"
#include "verdane/widgets/fakes.h"

namespace {

using kolta::fw_game::gui::SpotsPanel;
using kolta::fw_game::gui::SpotsPanelImageSpot;
using kolta::fw_game::gui::SpotsPanelTextSpot;
using kolta::verdane::HighScoreRecord;
using kolta::verdane::HighScoresScreenControl;

constexpr const char* kPath = "root/gui/highscores";

HighScoreRecord record(const wchar_t* name, int days, int money, int difficulty = 0) {
    HighScoreRecord r;
    r.player_name = name;
    r.days = days;
    r.money = money;
    r.difficulty = difficulty;
    return r;
}

// The text of a line's spot, empty for a picture.
std::wstring text_of(SpotsPanel& line, int index) {
    auto it = line.spots().begin();
    std::advance(it, index);
    auto* text = dynamic_cast<SpotsPanelTextSpot*>(it->get());
    return text ? text->markup().get_text() : std::wstring();
}

bool is_image(SpotsPanel& line, int index) {
    auto it = line.spots().begin();
    std::advance(it, index);
    return dynamic_cast<SpotsPanelImageSpot*>(it->get()) != nullptr;
}

class HighScoresTable : public ::testing::Test {
protected:
    explicit HighScoresTable(const std::string& panel_height = "120")
        : scratch_("widgets_high_scores"),
          databases_(scratch_, "<root><gui><highscores dimensions='400; 300' first_pos='0; 10' next_line_y_offset='40'>"
                               "<panel position='20; 50' dimensions='300; " +
                                   panel_height +
                                   "'/><scroll position='330; 50' dimensions='20; 120'/>"
                                   "<spot_skin><line dimensions='300; 30'/></spot_skin></highscores></gui></root>"),
          skins_(scratch_, "<root/>", "<root/>") {
        for (int i = 1; i <= 3; ++i)
            resources_.images["data/highscores/medal_" + std::to_string(i)] = a3d_test::solid_image(10, 10, 0xFFFFD700u);
        resources_.images["data/highscores/player_passive"] = a3d_test::solid_image(300, 30, 0xFF404040u);
        resources_.images["data/highscores/player_active"] = a3d_test::solid_image(300, 30, 0xFF40A040u);
    }

    std::unique_ptr<HighScoresScreenControl> make(const std::vector<HighScoreRecord>& records,
                                                  const std::wstring& user = L"Me") {
        return std::make_unique<HighScoresScreenControl>(user, records, "adventure_casual", kPath,
                                                         resources_.manager());
    }

    std::vector<HighScoreRecord> four{record(L"Ann", 0, 900), record(L"Me", 3, 800), record(L"Bob", 5, 700, 1),
                                      record(L"Me", 9, 600)};

private:
    widgets_test::Resources resources_;
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST_F(HighScoresTable, PlacesOneToThreeShowMedalsAndTheRestTheirNumber) {
    auto table = make(four);
    const auto& lines = table->records().lines();
    ASSERT_EQ(lines.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(is_image(*lines[i], 1)) << "medal " << i + 1;
    EXPECT_EQ(text_of(*lines[3], 1), L"4");
    EXPECT_EQ(text_of(*lines[0], 2), L"Ann");
    EXPECT_EQ(text_of(*lines[0], 3), L"1") << "a stored day 0 shows as day 1";
    EXPECT_EQ(text_of(*lines[0], 4), L"900");
    EXPECT_EQ(lines[2]->get_position(), (kolta::math::Point2<int>{0, 90}));
    // The later of two lines of the user counts.
    EXPECT_TRUE(table->records().has_user_line());
    EXPECT_EQ(table->records().user_index(), 3);
    EXPECT_EQ(table->records().user_line_end(), (kolta::math::Point2<int>{0, 170}));
    EXPECT_EQ(table->records().get_dimensions().height, 160) << "down to the last line's lowest spot";
    EXPECT_EQ(table->records().get_position().y, -40) << "toward the user's line, as far as the list goes";
}

TEST_F(HighScoresTable, ASwapPlacesBothLinesAtOnceAndMovesThemOnceTheControlIsAtRest) {
    auto table = make(four, L"Nobody");
    EXPECT_EQ(table->records().get_position().y, 0);
    table->set_position({0, -200});
    table->swap_records(0, 3);
    auto& records = table->records();
    EXPECT_EQ(records.lines()[0]->get_position(), (kolta::math::Point2<int>{0, 130})) << "at the other's place";
    EXPECT_EQ(records.lines()[3]->get_position(), (kolta::math::Point2<int>{0, 10}));
    EXPECT_EQ(records.moving_a(), 0);
    EXPECT_EQ(records.moving_b(), 3);
    table->on_update(0.5f);
    records.on_update(0.5f);
    EXPECT_FALSE(records.started()) << "the screen still slides in";
    EXPECT_EQ(records.lines()[0]->get_position().y, 130);

    table->set_position({0, 0});
    table->on_update(0.01f);
    EXPECT_TRUE(records.started());
    records.on_update(1.5f);
    EXPECT_EQ(records.lines()[0]->get_position().y, 70) << "half way along a smooth straight arc";
    EXPECT_EQ(records.lines()[3]->get_position().y, 70);
    records.on_update(1.5f);
    EXPECT_EQ(records.moving_a(), -1) << "3 s later both are at rest";
    EXPECT_EQ(records.moving_b(), -1);
    EXPECT_EQ(records.lines()[0]->get_position().y, 10) << "at its own place, even after a long frame";
    EXPECT_EQ(records.lines()[3]->get_position().y, 130);
}

TEST_F(HighScoresTable, InvalidIndicesScrollAndMoveNothing) {
    auto table = make(four, L"Nobody");
    table->swap_records(0, 4);
    table->swap_records(-1, 2);
    EXPECT_EQ(table->records().moving_a(), -1);
    EXPECT_EQ(table->records().get_position().y, 0);
}

TEST_F(HighScoresTable, AnEmptyTableHasNothingToScroll) {
    auto table = make({});
    EXPECT_EQ(table->records().get_dimensions().height, 0);
    table->scroll_bar().scroll_to(100);
    EXPECT_EQ(table->records().get_position().y, 0);
    EXPECT_FALSE(table->is_exit_requested());
}

class TallHighScoresTable : public HighScoresTable {
protected:
    TallHighScoresTable() : HighScoresTable("400") {}
};

TEST_F(TallHighScoresTable, AShortTableStaysAtTheTop) {
    auto table = make(four);
    EXPECT_EQ(table->records().get_position().y, 0);
}

}  // namespace
