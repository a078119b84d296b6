// The farm's speech balloon, the quest result row and the quest results page.
#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/text_params.h"
#include "verdane/dialogs/baloon_geometry.h"
#include "verdane/dialogs/dialog_services.h"
#include "verdane/dialogs/fakes.h"
#include "verdane/dialogs/quest_result_control.h"
#include "verdane/dialogs/quest_results_spot.h"
#include "verdane/dialogs/vd_dialog_page_baloon_spot.h"
#include "verdane/widgets/fakes.h"
#include "verdane/widgets/string_button.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using kolta::math::Point2;
using kolta::verdane::VDDialogPageBaloonSpot;

class SpeechBalloons : public ::testing::Test {
protected:
    SpeechBalloons() { Fw::InitTriangleFillers(); }
    std::unique_ptr<VDDialogPageBaloonSpot> balloon() {
        return std::make_unique<VDDialogPageBaloonSpot>(&resources_, nullptr, "root/dlg/page_1/vd_baloon", kDialogs,
                                                        false, "location_1", &game_);
    }
    farm_dialogs_test::Game game_;
    farm_dialogs_test::Resources resources_;
};

TEST_F(SpeechBalloons, ThePointerLandsOnThePersonsCentreWhicheverWayTheBalloonIsFlipped) {
    Databases db(R"(<dlg><page_1><vd_baloon position="100; 50" dimensions="40; 30" pointer_offset="20; 10"/></page_1></dlg>)");
    auto spot = balloon();
    spot->set_image_size(150, 60);
    struct Case {
        const char* horizontal;
        const char* vertical;
        Point2<int> at;
    };
    for (const Case& c : {Case{"false", "false", {100, 55}}, Case{"true", "false", {-10, 55}},
                          Case{"false", "true", {100, 15}}, Case{"true", "true", {-10, 15}}}) {
        db.set("root/dlg/page_1/vd_baloon", "flip_horizontal", c.horizontal);
        db.set("root/dlg/page_1/vd_baloon", "flip_vertical", c.vertical);
        spot->place();
        EXPECT_EQ(spot->get_position(), c.at) << c.horizontal << " " << c.vertical;
    }
    // An odd width puts the centre on the truncated half.
    EXPECT_EQ(kolta::verdane::place_balloon({100, 0}, {5, 0}, {0, 0}, {0, 0}, false, false), Point2<int>(102, 0));
}

TEST_F(SpeechBalloons, ThePlaceholdersCarryTheGamesValuesAndTheDayCountsFromOne) {
    game_.day_number = 0;
    game_.hero = 7;
    game_.money_here = 1234567;
    kolta::TextParams params;
    kolta::verdane::add_game_values(params, game_);
    std::wstring text = L"Day %current_day%, level %current_level%, %current_money%";
    params.apply(text);
    EXPECT_EQ(text.substr(0, 16), L"Day 1, level 7, ");
    EXPECT_NE(text.find(L"1"), std::wstring::npos);
}

TEST_F(SpeechBalloons, TheDefaultNextPersonCrossfadesOverHalfASecondToTheNextPagesTextAndPerson) {
    Databases db(R"(<dlg><page_1><vd_baloon/></page_1><lena_geometry/></dlg>)");
    kolta::fw::FwPropertyHolder("root/common/locations/location_1/baloons_persons/lena", kDialogs)
        .int_value("min_width", 300);
    auto spot = balloon();
    EXPECT_EQ(spot->text_key(), "root/dlg/page_1/@text");
    kolta::fw_game::NamedProperties command("next_person");
    command.parameters = {{"person_name", "lena"}, {"hide_time", "0.50"}, {"show_time", "0.50"},
                          {"hide_delay", "0.00"}, {"show_delay", "0.00"}, {"hide_alpha", "0.00"},
                          {"show_alpha", "1.00"}, {"prop_base", "root/dlg/page_1/vd_baloon/next_person"},
                          {"prop_manager_id", kDialogs}};
    kolta::fw::FwPropertyHolder("root/dlg/page_1/vd_baloon/next_person", kDialogs).value("person", "lena");
    spot->on_page_action(command);
    EXPECT_EQ(spot->text_key(), "root/dlg/page_1/@text");
    EXPECT_EQ(spot->min_width(), 300);
    EXPECT_EQ(spot->max_width(), 300);
    EXPECT_FLOAT_EQ(spot->previous_alpha(), 1);
    EXPECT_FLOAT_EQ(spot->get_alpha(), 0);
    spot->update(0.25f);
    EXPECT_NEAR(spot->previous_alpha(), 0.5f, 1e-4);
    EXPECT_NEAR(spot->get_alpha(), 0.5f, 1e-4);
    spot->update(0.25f);
    EXPECT_FLOAT_EQ(spot->previous_alpha(), 0);
    EXPECT_FLOAT_EQ(spot->get_alpha(), 1);
}

TEST_F(SpeechBalloons, ADelayedShowStartsOneUpdateAfterItsDelayRanOut) {
    Databases db(R"(<dlg><page_1><vd_baloon/></page_1></dlg>)");
    auto spot = balloon();
    kolta::fw_game::NamedProperties command("next_person");
    command.parameters = {{"person_name", "hero"}, {"hide_alpha", "0.00"}, {"show_delay", "1.00"}};
    spot->on_page_action(command);
    EXPECT_EQ(spot->pending_fades().size(), 1u);
    spot->update(1.0f);
    EXPECT_FLOAT_EQ(spot->get_alpha(), 0);
    EXPECT_EQ(spot->pending_fades().size(), 1u);
    spot->update(0.25f);
    EXPECT_TRUE(spot->pending_fades().empty());
    spot->update(0.25f);
    EXPECT_NEAR(spot->get_alpha(), 0.5f, 1e-4);
}

TEST_F(SpeechBalloons, OtherCommandsAndANextPersonWithoutAPersonChangeNothing) {
    Databases db(R"(<dlg><page_1><vd_baloon/></page_1></dlg>)");
    auto spot = balloon();
    spot->on_page_action(kolta::fw_game::NamedProperties("start_talk"));
    spot->on_page_action(kolta::fw_game::NamedProperties("next_person"));
    EXPECT_FLOAT_EQ(spot->get_alpha(), 1);
    EXPECT_FLOAT_EQ(spot->previous_alpha(), 0);
    EXPECT_TRUE(spot->pending_fades().empty());
}

TEST_F(SpeechBalloons, ARenderedBalloonIsAtLeastItsMinimumWideAndHitWhereItIsOpaque) {
    Databases db(R"(<dlg><page_1><vd_baloon position="300; 300" dimensions="0; 0"/></page_1></dlg>)");
    kolta::fw::FwPropertyHolder("root/common/tooltips/say_baloon", true).value("frame_image", "frame");
    resources_.images["frame"] = dialogs_test::solid_image(30, 30, 0xFFFFFFFFu);
    resources_.default_font = std::make_shared<gui_test::BoxFont>();
    auto spot = balloon();
    const auto& picture = spot->image();
    ASSERT_TRUE(picture);
    EXPECT_GE(picture->GetWidth(), 200);
    EXPECT_TRUE(spot->inside({spot->get_position().x + picture->GetWidth() / 2,
                              spot->get_position().y + picture->GetHeight() / 2}));
    EXPECT_FALSE(spot->inside({spot->get_position().x - 1, spot->get_position().y}));
    // Moving the person keeps the picture; a new width drops it.
    db.set("root/dlg/page_1/vd_baloon", "position", "310; 300");
    EXPECT_TRUE(spot->cached_image());
    db.set("root/dlg/page_1/vd_baloon", "max_width", "150");
    EXPECT_FALSE(spot->cached_image());
}

TEST_F(SpeechBalloons, ASpeakerIsNamedOnTheFirstLineOverTheWords) {
    gui_test::Scratch scratch("speaker_balloon");
    gui_test::Skins skins(scratch, "<root/>",
                          R"(<root><characters Baker="Mabel"/><dlg><page_1 text="Day %current_day%."/></dlg></root>)");
    game_.day_number = 2;
    {
        Databases db(R"(<dlg><page_1><vd_baloon speaker="root/characters/@Baker"/></page_1></dlg>)");
        EXPECT_EQ(balloon()->shown_text(), L"Mabel:\nDay 3.");
    }
    Databases db(R"(<dlg><page_1><vd_baloon/></page_1></dlg>)");
    EXPECT_EQ(balloon()->shown_text(), L"Day 3.") << "no speaker, no name line";
}

TEST_F(SpeechBalloons, AnOwnTextKeyGivesWayToThePagesTextUnlessTheDefaultBaseIsOff) {
    {
        Databases db(R"(<dlg><page_1><vd_baloon text_key="root/other/@text"/></page_1></dlg>)");
        EXPECT_EQ(balloon()->text_key(), "root/dlg/page_1/@text");
    }
    Databases db(R"(<dlg><page_1><vd_baloon text_key="root/other/@text" default_text_base="false"/></page_1></dlg>)");
    EXPECT_EQ(balloon()->text_key(), "root/other/@text");
}

// The colour with every channel within 2 of 0 or 255 snapped to it (blending rounds).
uint32_t near_colour(uint32_t argb) {
    uint32_t snapped = 0;
    for (int shift : {0, 8, 16, 24}) {
        uint32_t channel = (argb >> shift) & 0xFFu;
        if (channel <= 2) channel = 0;
        if (channel >= 253) channel = 255;
        snapped |= channel << shift;
    }
    return snapped;
}

// A result row whose back image is 100 x 80 blue and whose pictures are red.
class ResultRows : public ::testing::Test {
protected:
    ResultRows() {
        Fw::InitTriangleFillers();
        files_.images["data/game/towns/quests/interface/back"] = dialogs_test::solid_image(100, 80, 0xFF0000FFu);
        files_.font = std::make_shared<gui_test::BoxFont>();
    }
    std::unique_ptr<kolta::verdane::QuestResultControl> row() {
        return std::make_unique<kolta::verdane::QuestResultControl>("root/row", kDialogs, false, files_.manager());
    }
    widgets_test::Resources files_;
};

TEST_F(ResultRows, APictureIsShrunkToTheBackKeepingItsProportionsButNeverEnlarged) {
    Databases db(R"(<row items="big; small" slot_dimensions="120; 100"><big text_path=""/><small text_path=""/></row>)");
    files_.images["data/game/towns/quests/result_images/big"] = dialogs_test::solid_image(200, 100, 0xFFFF0000u);
    files_.images["data/game/towns/quests/result_images/small"] = dialogs_test::solid_image(20, 20, 0xFF00FF00u);
    auto control = row();
    EXPECT_EQ(control->get_dimensions(), kolta::math::Dimensions2<int>(240, 100));
    auto target = dialogs_test::solid_image(240, 100, 0);
    Fw::Graphics g(target.get());
    control->on_draw(&g);
    const auto pixel = [&](int x, int y) { return near_colour(target->GetBits()[y * 240 + x]); };
    // The big one: 100 x 50 in the middle of the back (x 10..110, y 15..65).
    EXPECT_EQ(pixel(60, 40), 0xFFFF0000u);
    EXPECT_EQ(pixel(60, 5), 0xFF0000FFu);
    EXPECT_EQ(pixel(60, 75), 0xFF0000FFu);
    // The small one keeps its 20 x 20 in the second slot's middle.
    EXPECT_EQ(pixel(180, 40), 0xFF00FF00u);
    EXPECT_EQ(pixel(165, 40), 0xFF0000FFu);
}

TEST_F(ResultRows, EmptyItemsGiveNoWidthAndNoDrawing) {
    Databases db(R"(<row items=" ; "/>)");
    auto control = row();
    EXPECT_EQ(control->get_dimensions().width, 0);
    EXPECT_TRUE(control->items().empty());
}

TEST_F(ResultRows, APictureWithoutASizeIsSkippedAndAMissingOneTakesNoSlot) {
    Databases db(R"(<row items="flat; gone; ok" slot_dimensions="120; 100"><flat text_path=""/><gone text_path=""/><ok text_path=""/></row>)");
    files_.images["data/game/towns/quests/result_images/flat"] = std::make_shared<Fw::MemoryImage>();
    files_.images["data/game/towns/quests/result_images/ok"] = dialogs_test::solid_image(20, 20, 0xFF00FF00u);
    auto control = row();
    EXPECT_EQ(control->get_dimensions().width, 360);
    auto target = dialogs_test::solid_image(360, 100, 0);
    Fw::Graphics g(target.get());
    control->on_draw(&g);
    // "ok" stands in the second slot: the missing picture took none.
    EXPECT_EQ(near_colour(target->GetBits()[40 * 360 + 180]), 0xFF00FF00u);
}

class ResultsPages : public ::testing::Test {
protected:
    ResultsPages() : services_(counting(sounds_)) { Fw::InitTriangleFillers(); }
    static kolta::verdane::DialogServices counting(int& sounds) {
        kolta::verdane::DialogServices services;
        services.play_random_sound = [&sounds](const std::string& name) {
            if (name == "data/sounds/result_screen") ++sounds;
        };
        return services;
    }
    int sounds_ = 0;
    kolta::verdane::DialogServicesScope services_;
    farm_dialogs_test::Resources resources_;
    farm_dialogs_test::Screen screen_;
};

TEST_F(ResultsPages, AClosedPageAsksForTheNextPageOnceAndStopsWhenTheDialogMovedOn) {
    Databases db(R"(<dlg pages_count="3"><page_1 spots=""/><page_2/><page_3/></dlg>)");
    kolta::fw_game::gui::DialogControl control(nullptr, nullptr, nullptr, "root/dlg", kDialogs, nullptr, nullptr,
                                               false, 0);
    kolta::verdane::VDQuestResultsDialogSpot spot(&resources_, &control, "root/dlg/page_1/vd_quest_result_spot",
                                                  kDialogs, &screen_);
    EXPECT_TRUE(spot.on_select_press({-500, -500}));
    spot.update(0.01f);
    spot.update(0.01f);
    EXPECT_EQ(screen_.next_pages, 1);
    control.next_page();
    spot.update(0.01f);
    EXPECT_FALSE(spot.closed());
    spot.update(0.01f);
    EXPECT_EQ(screen_.next_pages, 1);
}

TEST_F(ResultsPages, AFadingPageBuildsItsPictureTwiceButPlaysItsSoundOnceAndAttachesNoRow) {
    Databases db(R"(<dlg><page_1><vd_quest_result_spot tooltip_base="root/common/tooltips/result"><result_control items="coin" slot_dimensions="50; 40"/></vd_quest_result_spot></page_1></dlg>)");
    kolta::fw::Control control;
    kolta::verdane::VDQuestResultsDialogSpot spot(&resources_, nullptr, "root/dlg/page_1/vd_quest_result_spot",
                                                  kDialogs, &screen_);
    auto target = dialogs_test::solid_image(64, 64, 0);
    Fw::Graphics g(target.get());
    spot.set_alpha(0.5f);
    spot.on_draw(&g);
    ASSERT_TRUE(spot.frame());
    EXPECT_FALSE(spot.ok_button().is_visible());
    spot.set_alpha(1);
    spot.on_draw(&g);
    EXPECT_TRUE(spot.ok_button().is_visible());
    EXPECT_EQ(sounds_, 1);
    ASSERT_TRUE(spot.result_control());
    EXPECT_EQ(spot.result_control()->get_parent(), nullptr);
}

TEST_F(ResultsPages, TheFramesCornerSitsOnTheRectanglesCentreByItsFlips) {
    Databases db(R"(<dlg><page_1><vd_quest_result_spot position="100; 100" dimensions="20; 20"/></page_1></dlg>)");
    kolta::verdane::VDQuestResultsDialogSpot spot(&resources_, nullptr, "root/dlg/page_1/vd_quest_result_spot",
                                                  kDialogs, &screen_);
    spot.set_frame_size({300, 200});
    spot.place();
    EXPECT_EQ(spot.get_position(), Point2<int>(110, 110));
    db.set("root/dlg/page_1/vd_quest_result_spot", "flip_horizontal", "true");
    db.set("root/dlg/page_1/vd_quest_result_spot", "flip_vertical", "true");
    spot.set_frame_size({300, 200});
    spot.place();
    EXPECT_EQ(spot.get_position(), Point2<int>(-190, -90));
}

}  // namespace
