#include "fw_game/lw_engine/controls/diary_control.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/diary_game_object.h"
#include "kolta/fw/dialogs/button_with_spots.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"
#include "properties/fw_property_holder.h"

namespace {

using namespace lw_engine_fakes;

// A press and a release: one click.
void click(kolta::fw::BasicButton& button) {
    button.set_selected(true);
    button.set_selected(false);
}

// A diary on a game with the sample's resources; the diary's layout is the given XML
// inside "root/gui/diary".
class DiaryControlTest : public SceneObjectsTest {
protected:
    void start(const std::string& layout, size_t records) {
        write_file("lang.xml", "<root/>");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        write_file("common.xml", "<root><gui><diary>" + layout + "</diary></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        write_level("");
        open_scene();
        session.game_resources =
            std::make_shared<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
        diary = std::make_shared<DiaryGameObject>();
        game->add_object(diary);
        for (size_t i = 0; i < records; ++i) diary->add_record("r" + std::to_string(i));
    }

    std::shared_ptr<DiaryGameObject> diary;
};

TEST_F(DiaryControlTest, TheOpeningSpreadFollowsTheSavedPages) {
    struct Case {
        size_t records;
        int furthest, current;
        int page, furthest_after, current_after;
    };
    const Case cases[] = {
        {0, -1, -1, 0, 0, 0}, {1, -1, -1, 0, 0, 0}, {9, -1, -1, 0, 0, 0},
        {5, 2, 2, 4, 4, 4},   {4, 2, 0, 0, 2, 0},   {3, 0, -5, 2, 2, 2},
    };
    start("", 9);
    for (const Case& c : cases) {
        auto fresh = std::make_shared<DiaryGameObject>();
        for (size_t i = 0; i < c.records; ++i) fresh->add_record("r" + std::to_string(i));
        fresh->set_furthest_page(c.furthest);
        fresh->set_current_page(c.current);
        DiaryControl control(fresh.get());
        EXPECT_EQ(control.page(), c.page) << c.records << " records, furthest " << c.furthest;
        EXPECT_EQ(fresh->furthest_page(), c.furthest_after) << c.records;
        EXPECT_EQ(fresh->current_page(), c.current_after) << c.records;
        EXPECT_EQ(control.side_cache().size(), c.records);
        ASSERT_EQ(control.sides().size(), 2u);
        EXPECT_EQ(control.sides()[0]->index(), c.page);
        EXPECT_EQ(control.sides()[1]->index(), c.page + 1);
    }
}

TEST_F(DiaryControlTest, ThePageButtonsTurnWithinTheRecords) {
    start("", 0);
    {
        DiaryControl empty(diary.get());
        click(empty.next_button());
        click(empty.prev_button());
        EXPECT_EQ(empty.page(), 0) << "no records: the buttons do nothing";
    }
    diary->add_record("only");
    {
        DiaryControl one(diary.get());
        one.next_page();
        EXPECT_EQ(one.page(), 0);
    }
    for (const char* name : {"b", "c", "d"}) diary->add_record(name);
    DiaryControl four(diary.get());
    four.prev_page();
    EXPECT_EQ(four.page(), 0);
    four.next_page();
    EXPECT_EQ(four.page(), 2);
    four.next_page();
    EXPECT_EQ(four.page(), 2) << "4 is not below four records";
    diary->add_record("e");
    four.next_page();
    EXPECT_EQ(four.page(), 4) << "the live count";
    EXPECT_EQ(diary->furthest_page(), 4);
    four.prev_page();
    EXPECT_EQ(four.page(), 2);
    EXPECT_EQ(diary->current_page(), 2);
    EXPECT_EQ(diary->furthest_page(), 4);
}

TEST_F(DiaryControlTest, TheExitRectangleClosesAndSetsTheCursorOnEnteringAndLeaving) {
    start("", 0);
    std::vector<std::string> set;
    session.action_dispatcher().subscribe(kolta::fw_game::logic::set_cursor_action(), [&](const auto& action) {
        set.push_back(static_cast<const kolta::fw_game::logic::SetCursorAction&>(action).cursor);
    });
    DiaryControl control(diary.get());
    kolta::fw::Input input;
    const auto move = [&](int x, int y) {
        input.set_cursor_position({x, y});
        return control.process_event(kolta::fw::PositionEvent(input, 0, 0));
    };
    EXPECT_TRUE(move(10, 700));
    EXPECT_TRUE(move(20, 700));
    EXPECT_TRUE(move(20, 100));
    EXPECT_EQ(set, (std::vector<std::string>{"", "normal"}));
    input.set_cursor_position({0, 768});
    control.process_event(kolta::fw::SelectPressEvent(input));
    EXPECT_FALSE(control.is_close_requested()) << "the bottom edge is outside";
    input.set_cursor_position({1023, 618});
    EXPECT_TRUE(control.process_event(kolta::fw::SelectPressEvent(input)));
    EXPECT_TRUE(control.is_close_requested());
}

TEST_F(DiaryControlTest, AnEventAnotherControlProcessedIsLeftAlone) {
    start("", 0);
    DiaryControl control(diary.get());
    kolta::fw::Input input;
    input.set_cursor_position({10, 700});
    kolta::fw::SelectPressEvent press(input);
    press.set_processed_by(&control);
    EXPECT_FALSE(control.process_event(press));
    EXPECT_FALSE(control.is_close_requested());
}

TEST_F(DiaryControlTest, APagesSpotsFollowItsListInOrder) {
    start("<records>"
          "<r0 spots=\"text_1; image_1; text_2\"><image_1 image=\"guide/engine_hall\"/></r0>"
          "<r1 spots=\"text; text\"/>"
          "<r2 spots=\"picture_1\"/>"
          "</records>",
          3);
    DiaryControl control(diary.get());
    control.create_side(0);
    control.create_side(1);
    control.create_side(2);
    const auto& first = *control.side_cache()[0];
    ASSERT_EQ(first.spots->size(), 3u);
    std::vector<std::string> kinds;
    for (const auto& data : *first.spots)
        kinds.push_back(dynamic_cast<TextDiarySpot*>(data->spot.get()) ? "text" : "image");
    EXPECT_EQ(kinds, (std::vector<std::string>{"text", "image", "text"}));
    auto* text = dynamic_cast<TextDiarySpot*>(first.spots->front()->spot.get());
    EXPECT_EQ(text->text(), L"root/diary/r0/@text_1") << "a missing text shows its key";
    auto* image = dynamic_cast<ImageDiarySpot*>((*std::next(first.spots->begin()))->spot.get());
    ASSERT_TRUE(image->image());
    EXPECT_EQ(image->get_dimensions(), (kolta::math::Dimensions2<int>{133, 100}));

    const auto& second = *control.side_cache()[1];
    ASSERT_EQ(second.spots->size(), 2u);
    EXPECT_EQ(second.spots->front()->holder->path(), second.spots->back()->holder->path());
    EXPECT_TRUE(control.side_cache()[2]->spots->empty()) << "an unknown kind gives no spot and no error";
    EXPECT_THROW(diary->record(3), std::out_of_range);
}

TEST_F(DiaryControlTest, AFittedPictureIsScaledIntoItsBoxAndCentred) {
    start("", 0);
    ImageDiarySpot spot;
    EXPECT_EQ(spot.get_dimensions(), (kolta::math::Dimensions2<int>{0, 0}));
    spot.set_image(filled_image(20, 10, 0xFFFFFFFFu));
    EXPECT_EQ(spot.get_dimensions(), (kolta::math::Dimensions2<int>{20, 10})) << "unfitted: the picture's size";
    auto holder = std::make_shared<kolta::fw::FwPropertyHolder>("root/fit", kolta::fw::lang_property_manager_id);
    holder->value("fit_in_rect", "true");
    holder->value("dimensions", "40; 40");
    spot.init_properties(holder);
    EXPECT_TRUE(spot.fit_in_rect());
    EXPECT_EQ(spot.get_dimensions(), (kolta::math::Dimensions2<int>{40, 40}));
    auto canvas = filled_image(60, 60, 0);
    Fw::Graphics graphics(canvas.get());
    spot.draw(graphics, 5, 5);
    // Twice the size, 40 by 20, ten pixels down in the box.
    const auto at = [&](int x, int y) { return canvas->GetBits()[y * 60 + x]; };
    EXPECT_NE(at(6, 16), 0u);
    EXPECT_NE(at(43, 33), 0u);
    EXPECT_EQ(at(6, 13), 0u);
    EXPECT_EQ(at(6, 36), 0u);
}

}  // namespace
