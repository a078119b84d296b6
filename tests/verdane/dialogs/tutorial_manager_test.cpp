// The tutorials: the manager starting a screen's queued tutorial on that screen, moving it
// on when a step completes, hiding it under another screen, pausing the game and writing
// its block; the tutorial spot factory's kinds; the fader with its hole; the completion
// spot; the game's own reminders of the town and the farm shop.
#include "verdane/dialogs/tutorial_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "framework/images/memory_image.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fakes.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "verdane/dialogs/fill_rect_spots.h"
#include "verdane/dialogs/tutorial_baloon_spot.h"
#include "verdane/dialogs/tutorial_spot_factory.h"
#include "verdane/dialogs/vd_dialog_actions.h"
#include "verdane/dialogs/vd_dialog_spot_factory.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "kolta/fw/gui/skins/skin.h"
#include "verdane/dialogs/vd_dialog_manager.h"
#include "verdane/dialogs/vd_dialog_page_baloon_spot.h"
#include "verdane/game/fakes.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace {

using kolta::verdane::VDDialogFillRectSpotWhitsHole;
using kolta::verdane::VDTutorialManager;
using Point = kolta::math::Point2<int>;

constexpr const char* kTutorials = R"(<root><tutorials>
  <intro pages_count="2">
    <page_1 spots="vd_compleate_tutorial"><vd_compleate_tutorial/></page_1>
    <page_2 spots="vd_compleate_tutorial"><vd_compleate_tutorial/></page_2>
  </intro>
  <town_tip pages_count="1">
    <page_1 spots="vd_compleate_tutorial"><vd_compleate_tutorial/></page_1>
  </town_tip>
  <fader>
    <page_1>
      <plain color="0; 0; 0; 128" compleate_on_click="true"><fader_image img_name="hole"/></plain>
      <transparent color="0; 0; 0; 0"><fader_image img_name="hole"/></transparent>
      <old position_img="10; 20" dimensions="200; 100"><fader_image position="30; 40"/></old>
      <bare/>
    </page_1>
  </fader>
</tutorials></root>)";

// A 51 x 51 hole, opaque but for its top-left pixel and a half-transparent top-right one.
std::shared_ptr<Fw::Image> hole_picture(const std::string& name) {
    if (name != "hole") return nullptr;
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(51, 51);
    std::fill_n(image->GetBits(), 51 * 51, 0xFFFFFFFFu);
    image->GetBits()[0] = 0;
    image->GetBits()[50] = 0x80FFFFFFu;
    return image;
}

class TutorialTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        add_database("tutorial", kTutorials);
        farm = push("game_screen");
        tutorials().set_screen_source([this] { return &system(); });
    }
    std::shared_ptr<kolta::verdane::VDBasicScreen> push(const std::string& name, bool over = false) {
        auto screen = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/" + name, name);
        if (over) {
            system().push_over(screen);
        } else {
            system().push(screen);
        }
        frame();
        return screen;
    }
    VDTutorialManager& tutorials() { return game().tutorials; }
    kolta::fw_game::gui::DialogControl* control() {
        auto manager = tutorials().dialog_manager();
        return manager->control().get();
    }
    std::unique_ptr<VDDialogFillRectSpotWhitsHole> fader(const std::string& name) {
        return std::make_unique<VDDialogFillRectSpotWhitsHole>(&owner, "root/tutorials/fader/page_1/" + name,
                                                               "tutorial", &game(), "root/tutorials/fader",
                                                               hole_picture);
    }
    static std::uint32_t alpha_at(const VDDialogFillRectSpotWhitsHole& spot, int x, int y) {
        auto& picture = *spot.picture();
        return picture.GetBits()[std::size_t(y) * std::size_t(picture.GetWidth()) + std::size_t(x)] >> 24;
    }
    std::shared_ptr<kolta::verdane::VDBasicScreen> farm;
    kolta::fw::Control owner;
};

TEST_F(TutorialTest, AQueuedTutorialStartsOnItsScreenAndMovesOnOnlyForItsOwnName) {
    game().start_tutorial("intro");
    game().start_tutorial("intro");
    EXPECT_TRUE(tutorials().have_tutorials());
    tutorials().update(0.01f);
    EXPECT_FALSE(tutorials().have_tutorials()) << "queued once";
    ASSERT_TRUE(control());
    EXPECT_EQ(tutorials().current_tutorial(), "intro");
    EXPECT_EQ(control()->get_parent(), &farm->control());
    EXPECT_EQ(control()->current_page(), 0);

    game().compleate_tutorial("other");
    tutorials().update(0.01f);
    EXPECT_EQ(control()->current_page(), 0) << "another name is ignored";

    game().compleate_tutorial("intro");
    tutorials().update(0.01f);
    ASSERT_TRUE(control());
    EXPECT_EQ(control()->current_page(), 1);
    EXPECT_EQ(tutorials().current_tutorial(), "");
    // Without a current tutorial nothing more completes.
    game().complete_current_tutorial();
    tutorials().update(0.01f);
    EXPECT_EQ(control()->current_page(), 1);

    game().force_start_tutorial("intro");
    EXPECT_TRUE(tutorials().have_tutorials()) << "the forced form queues it again";
}

// A tutorial the data do not describe would be an empty page over the screen that takes
// every click: it is not shown, and the next one queued is.
TEST_F(TutorialTest, ATutorialTheDataDoNotDescribeIsNotShownAndTheNextIs) {
    tutorials().queue_tutorial("undescribed", "");
    tutorials().queue_tutorial("intro", "");
    tutorials().update(0.01f);
    EXPECT_FALSE(control());
    EXPECT_EQ(tutorials().current_tutorial(), "");
    EXPECT_FALSE(tutorials().dialog_running());
    tutorials().update(0.01f);
    ASSERT_TRUE(control());
    EXPECT_EQ(tutorials().current_tutorial(), "intro");
}

// The town's reminder queues its tutorial again every time its timer runs out: the log
// names a tutorial the data do not describe once, and another such name once as well.
TEST_F(TutorialTest, ATutorialTheDataDoNotDescribeIsWarnedOfOncePerName) {
    kolta::testing::CapturedLog log("tutorial_undescribed.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
        for (int round = 0; round < 3; ++round) {
            tutorials().queue_tutorial("undescribed", "");
            tutorials().update(0.01f);
            EXPECT_FALSE(control()) << "round " << round;
        }
        tutorials().queue_tutorial("also_undescribed", "");
        tutorials().queue_tutorial("undescribed", "");
        tutorials().update(0.01f);
        tutorials().update(0.01f);
        EXPECT_FALSE(control());
        log.stream().flush();
    }
    const std::string text = log.text();
    const auto count = [&text](const std::string& line) {
        int n = 0;
        for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Tutorial \"undescribed\": no dialog under"), 1) << text;
    EXPECT_EQ(count("Tutorial \"also_undescribed\": no dialog under"), 1) << text;
    tutorials().queue_tutorial("intro", "");
    tutorials().update(0.01f);
    ASSERT_TRUE(control()) << "a described one is still shown";
    EXPECT_EQ(tutorials().current_tutorial(), "intro");
}

TEST_F(TutorialTest, ATownTutorialWaitsForTheTownAndAScreenOverHidesTheDialog) {
    tutorials().queue_tutorial("town_tip", "town_screen");
    tutorials().update(0.01f);
    EXPECT_FALSE(tutorials().dialog_running());
    game().start_tutorial("intro");
    tutorials().update(0.01f);
    ASSERT_TRUE(control());
    auto* farm_dialog = control();
    EXPECT_TRUE(farm_dialog->is_visible());

    auto town = push("town_screen", true);
    tutorials().update(0.01f);
    EXPECT_FALSE(farm_dialog->is_visible()) << "hidden under the town";
    ASSERT_TRUE(tutorials().dialog_running()) << "the town's own tutorial starts";
    EXPECT_EQ(tutorials().current_tutorial(), "town_tip");

    system().pop();
    frame();
    tutorials().update(0.01f);
    EXPECT_TRUE(farm_dialog->is_visible());
    EXPECT_EQ(tutorials().current_tutorial(), "intro");
}

// The manager looks at the top screen but keeps only its name: a screen the stack has let
// go of goes at once (the game's end frees its farms before the tutorials, and a bouquets
// screen kept here went after its farm).
TEST_F(TutorialTest, AScreenTheStackLetsGoOfIsNotKeptByTheTutorials) {
    auto town = push("town_screen", true);
    EXPECT_EQ(tutorials().current_screen_name(), "town_screen");
    const std::weak_ptr<kolta::verdane::VDBasicScreen> seen = town;
    town.reset();
    system().pop();
    frame();
    EXPECT_TRUE(seen.expired());
    EXPECT_EQ(tutorials().current_screen_name(), "game_screen");
}

TEST_F(TutorialTest, TheGameIsPausedOnlyByTheShownTutorialWithItsFlag) {
    tutorials().set_game_paused(true);
    EXPECT_FALSE(tutorials().is_game_paused()) << "no current tutorial: ignored";
    game().start_tutorial("intro");
    tutorials().update(0.01f);
    EXPECT_FALSE(tutorials().is_game_paused());
    tutorials().set_game_paused(true);
    EXPECT_TRUE(tutorials().is_game_paused());
    auto over = push("shop_screen", true);
    EXPECT_FALSE(tutorials().is_game_paused()) << "the shop has no dialog";
    system().pop();
    frame();
    EXPECT_TRUE(tutorials().is_game_paused());
    tutorials().set_game_paused(false);
    EXPECT_FALSE(tutorials().is_game_paused());
}

TEST_F(TutorialTest, TheBlockIsWrittenInKeyOrderWithoutTheBouquetsScreen) {
    kolta::verdane::register_dialog_classes();
    tutorials().set_tutorial_position("root/tutorials/b", {3, -4});
    tutorials().set_tutorial_position("root/tutorials/a", {1, 2});
    game().start_tutorial("intro");
    tutorials().update(0.01f);
    tutorials().set_game_paused(true);
    auto bouquets = push("bouquets_screen", true);
    tutorials().dialog_manager();
    tutorials().queue_tutorial("pending", "");

    std::stringbuf written;
    {
        kolta::io::OStream s(&written);
        tutorials().save(s);
    }
    std::stringbuf expected;
    {
        kolta::io::OStream s(&expected);
        s << std::uint32_t(0) << std::uint32_t(3);
        kolta::io::write_string(s, "root/tutorials/a");
        s << std::int32_t(1) << std::int32_t(2);
        kolta::io::write_string(s, "root/tutorials/b");
        s << std::int32_t(3) << std::int32_t(-4);
        kolta::io::write_string(s, "root/tutorials/intro");  // started without a point
        s << std::int32_t(0) << std::int32_t(0);
        s << std::uint32_t(0);  // completions
        s << std::uint32_t(1);
        kolta::io::write_string(s, "intro");
        kolta::io::write_byte(s, std::uint8_t(1));
        s << std::uint32_t(1);
        kolta::io::write_string(s, "game_screen");
        kolta::io::write_string(s, "intro");
        s << std::uint32_t(1);
        kolta::io::write_string(s, "game_screen");
        tutorials().dialog_managers().at("game_screen")->save(s);
    }
    EXPECT_EQ(written.str(), expected.str());
    EXPECT_EQ(tutorials().dialog_managers().count("bouquets_screen"), 1u) << "the live one stays";

    system().pop();
    frame();
    kolta::verdane::VDTutorialManager loaded(&game());
    loaded.set_screen_source([this] { return &system(); });
    std::stringbuf reread(written.str());
    kolta::io::IStream in(&reread);
    loaded.load(in);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(loaded.tutorial_positions(), tutorials().tutorial_positions());
    EXPECT_TRUE(loaded.is_game_paused() || !loaded.dialog_running());
    EXPECT_EQ(loaded.current_tutorial(), "intro");
    EXPECT_FALSE(loaded.have_tutorials()) << "pending lists are not kept";
    loaded.update(0.01f);
    EXPECT_TRUE(loaded.is_game_paused()) << "the pause flag survives";
}

TEST_F(TutorialTest, ABrokenBlockFailsTheStreamWithoutACrash) {
    std::stringbuf bytes;
    {
        kolta::io::OStream s(&bytes);
        s << std::uint32_t(7) << std::uint32_t(0xFFFFFFF0u);
    }
    kolta::io::IStream in(&bytes);
    tutorials().load(in);
    EXPECT_FALSE(in.ok());
    EXPECT_TRUE(tutorials().tutorial_positions().empty());
}

TEST_F(TutorialTest, TheFactoryMakesTheSixTutorialKinds) {
    auto factory = tutorials().spot_factory();
    EXPECT_EQ(factory->kinds(),
              "person; vd_baloon; vd_fill_rect; vd_fill_rect_whiths_hole; vd_tutorial_baloon; vd_compleate_tutorial");
    EXPECT_EQ(factory->action_names("person"), "");
    EXPECT_NE(factory->action_names("vd_tutorial_baloon").find("to_tutor_pos"), std::string::npos);
    for (const char* kind : {"person ", "vd_animation", "string_button"})
        EXPECT_FALSE(factory->create(kind, "root/tutorials/x/page_1/s", "tutorial", nullptr, nullptr, false)) << kind;
    EXPECT_EQ(kolta::verdane::dialog_base_path("root/tutorials/intro/page_1/fader"), "root/tutorials/intro");
}

TEST_F(TutorialTest, TheFaderDarkensAroundItsHoleAndCompletesOnAClickInIt) {
    auto spot = fader("plain");
    ASSERT_TRUE(spot->picture());
    EXPECT_EQ(spot->picture()->GetWidth(), 1024);
    EXPECT_EQ(alpha_at(*spot, 500, 500), 128u);
    EXPECT_EQ(alpha_at(*spot, 1, 1), 0u) << "an opaque hole pixel clears the fader";
    EXPECT_EQ(alpha_at(*spot, 0, 0), 128u);
    // 128 x (255 - 128) / 255 + 0.5 = 64.25
    EXPECT_EQ(alpha_at(*spot, 50, 0), 64u);

    EXPECT_TRUE(spot->inside({600, 600}));
    EXPECT_FALSE(spot->inside({20, 20})) << "the opening lets input through";
    EXPECT_TRUE(spot->inside({0, 0})) << "a transparent hole pixel keeps it";
    EXPECT_FALSE(spot->inside({1100, 20}));
    spot->on_position({600, 600});
    spot->on_position({20, 20});
    EXPECT_EQ(spot->normal_cursor_requests(), 1);

    tutorials().set_tutorial_position("root/tutorials/fader", {100, 300});
    spot->on_page_action(kolta::fw_game::NamedProperties("to_tutor_pos"));
    EXPECT_EQ(spot->hole_position(), Point(75, 275));
    spot->on_page_action(kolta::fw_game::NamedProperties("to_first_bug"));
    spot->on_page_action(kolta::fw_game::NamedProperties("to_global_shop"));
    spot->on_page_action(kolta::fw_game::NamedProperties("unknown"));
    EXPECT_EQ(spot->hole_position(), Point(75, 275)) << "targets that find nothing change nothing";

    game().start_tutorial("intro");
    tutorials().update(0.01f);
    spot->on_select_press({10, 10});
    tutorials().update(0.01f);
    EXPECT_EQ(control()->current_page(), 0) << "outside the hole";
    EXPECT_FALSE(spot->on_select_press({100, 300}));
    tutorials().update(0.01f);
    EXPECT_EQ(control()->current_page(), 1);
}

TEST_F(TutorialTest, AClearFaderStillCatchesAndOldNodesGiveTheHolePlace) {
    auto clear = fader("transparent");
    EXPECT_EQ(alpha_at(*clear, 500, 500), 0u);
    EXPECT_TRUE(clear->inside({500, 500}));
    game().start_tutorial("intro");
    tutorials().update(0.01f);
    clear->on_select_press({20, 20});
    tutorials().update(0.01f);
    EXPECT_EQ(control()->current_page(), 0) << "only compleate_on_click completes";

    auto old = fader("old");
    EXPECT_EQ(old->hole_position(), Point(10, 20));
    EXPECT_EQ(old->picture()->GetWidth(), 200);
    auto bare = fader("bare");
    EXPECT_TRUE(bare->inside({5, 5})) << "without a hole every point is caught";
    bare->on_page_action(kolta::fw_game::NamedProperties("to_tutor_pos"));
    EXPECT_EQ(bare->hole_position(), Point(0, 0));
}

TEST_F(TutorialTest, TheCompletionSpotCompletesOnAPressInsideAndIsInertWhenHidden) {
    game().start_tutorial("intro");
    tutorials().update(0.01f);
    ASSERT_TRUE(control());
    const auto& pages = control()->pages();
    ASSERT_FALSE(pages.empty());
    auto spot = pages.front()->spot("vd_compleate_tutorial");
    ASSERT_TRUE(spot);
    EXPECT_FALSE(spot->inside({10, 10}));
    EXPECT_FALSE(spot->on_select_press({10, 10}));
    tutorials().update(0.01f);
    EXPECT_EQ(control()->current_page(), 1);
}

}  // namespace

namespace {

TEST_F(TutorialTest, TheFarmFactoryListsItsKindsAndReadsCommandParametersAsText) {
    add_database("quest_d", R"(<root><d><change_emotion start_morph_time="2"/><next_person/></d></root>)");
    kolta::verdane::VDDialogSpotFactory factory(nullptr, nullptr, nullptr, "q1");
    EXPECT_EQ(factory.kinds(),
              "string_button; buttons_baloon; person; vd_baloon; vd_fill_rect; vd_animation; vd_quest_result_spot");
    EXPECT_EQ(factory.action_names("person"), "start_talk; start_emotion; stop_talk; stop_emotion; change_emotion");
    EXPECT_EQ(factory.action_names("string_button"), "");
    for (const char* kind : {"Person", "person ", "vd_fill_rect_whiths_hole"})
        EXPECT_FALSE(factory.create(kind, "root/d/s", "quest_d", nullptr, nullptr, false)) << kind;

    kolta::fw_game::NamedProperties change("change_emotion");
    kolta::fw::FwPropertyHolder change_node("root/d/change_emotion", "quest_d");
    factory.read_action_params(change, change_node);
    EXPECT_EQ(change.parameters.at("morph_time"), "2.00");
    EXPECT_EQ(change.parameters.at("emotion"), "normal");

    kolta::fw_game::NamedProperties next("next_person");
    kolta::fw::FwPropertyHolder next_node("root/d/next_person", "quest_d");
    factory.read_action_params(next, next_node);
    const std::map<std::string, std::string> expected = {
        {"person_name", "hero"}, {"hide_time", "0.50"},  {"show_time", "0.50"},    {"hide_delay", "0.00"},
        {"show_delay", "0.00"},  {"hide_alpha", "0.00"}, {"show_alpha", "1.00"},   {"prop_base", "root/d/next_person"},
        {"prop_manager_id", "quest_d"}};
    EXPECT_EQ(next.parameters, expected);

    kolta::fw_game::NamedProperties other("stop_talk");
    factory.read_action_params(other, next_node);
    EXPECT_TRUE(other.parameters.empty());
}

}  // namespace

namespace {

// Design mode: the next speaker is picked from the listed persons, and the fader writes
// its size into its hole node; neither happens outside design mode.
TEST_F(TutorialTest, InDesignModeTheNextPersonIsPickedAndTheFaderSizesItsHoleNode) {
    add_database("quest_d", R"(<root><d><next_person/></d></root>)");
    kolta::fw::FwPropertyHolder("root/common/persons", true).value("persons_names", "hero; baker");
    kolta::verdane::VDDialogSpotFactory factory(nullptr, nullptr, nullptr, "q1");
    kolta::fw::FwPropertyHolder node("root/d/next_person", "quest_d");
    const auto hole_dimensions = [](const std::string& name) {
        const auto* set = kolta::fw::property_manager("tutorial")->properties("root/tutorials/fader/page_1/" + name +
                                                                              "/fader_image");
        const auto* property = set ? set->own_property("dimensions") : nullptr;
        return property ? property->value() : std::string("none");
    };

    kolta::fw_game::NamedProperties plain_run("next_person");
    factory.read_action_params(plain_run, node);
    auto plain = fader("old");
    EXPECT_EQ(hole_dimensions("old"), "none") << "outside design mode the node stays as it is";

    kolta::properties::PropertyValueSelecters registry;
    kolta::properties::set_property_value_selecters(&registry);
    kolta::fw_game::NamedProperties next("next_person");
    factory.read_action_params(next, node);
    const auto* persons = dynamic_cast<const kolta::properties::StringsContainerPropertyValueSelecter*>(
        registry.find("root/d/next_person", "person").get());
    ASSERT_NE(persons, nullptr);
    EXPECT_EQ(persons->choices(), (std::vector<std::string>{"hero", "baker"}));
    EXPECT_FALSE(persons->multi_value());
    EXPECT_EQ(next.parameters.at("person_name"), "hero") << "the parameters are read as before";

    auto sized = fader("old");
    EXPECT_EQ(hole_dimensions("old"), "200; 100");
    EXPECT_EQ(sized->hole_position(), Point(10, 20)) << "the hole's place is not touched";
    auto full = fader("bare");
    EXPECT_EQ(hole_dimensions("bare"), "1024; 768") << "written also without a hole picture";
    kolta::properties::set_property_value_selecters(nullptr);
}

TEST_F(TutorialTest, TheBalloonPointsAtItsTutorialsPointAndIgnoresTargetsThatAreNotThere) {
    kolta::verdane::VDDialogPageTutorialBaloonSpot balloon(nullptr, nullptr, "root/tutorials/fader/page_1/balloon",
                                                           "tutorial", false, &game(), "root/tutorials/fader");
    tutorials().set_tutorial_position("root/tutorials/fader", {300, 200});
    balloon.on_page_action(kolta::fw_game::NamedProperties("to_tutor_pos"));
    const auto& box = balloon.rect().get_rect();
    EXPECT_EQ((box.left + box.right) / 2, 300);
    EXPECT_EQ((box.top + box.bottom) / 2, 200);
    EXPECT_FALSE(balloon.text_params()) << "the point has no name";
    for (const char* target : {"to_first_bug", "to_veg_who_want_water", "to_helper", "to_global_shop", "other"})
        balloon.on_page_action(kolta::fw_game::NamedProperties(target));
    EXPECT_EQ((box.left + box.right) / 2, 300) << "nothing found, nothing moved";
    EXPECT_FALSE(balloon.text_params());
}

// The reminders the town and the farm shop queue are the game's own data: each shows its
// words without holding the game and goes after eight seconds.
class GameTutorialsTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        using verdane_game_fakes::game_file;
        use_layout(game_file("properties.xml"), game_file("en/properties_en.xml"), game_file("en/en.xml"));
        add_database("tutorial", game_file("locations/tutorial.xml"));
        town = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/town_screen", "town_screen");
        system().push(town);
        frame();
        game().tutorials.set_screen_source([this] { return &system(); });
    }
    std::shared_ptr<kolta::verdane::VDBasicScreen> town;
};

TEST_F(GameTutorialsTest, TheTownsAndTheFarmShopsRemindersShowTheirWordsAndGoAfterEightSeconds) {
    for (const std::string name : {"go_to_farm_tutor", "start_day_tutor"}) {
        SCOPED_TRACE(name);
        auto& tutorials = game().tutorials;
        tutorials.queue_tutorial(name, "");
        tutorials.update(0.01f);
        ASSERT_TRUE(tutorials.dialog_running()) << "described in the data";
        EXPECT_EQ(tutorials.current_tutorial(), name);
        const std::wstring words = kolta::fw::skin()->get_text("root/tutorials/" + name + "/page_1/@text");
        EXPECT_GT(words.size(), 20u);
        EXPECT_EQ(words.find(L"root/"), std::wstring::npos);
        EXPECT_FALSE(tutorials.is_game_paused()) << "the game goes on under it";
        for (int i = 0; i < 15; ++i) tutorials.update(0.5f);
        EXPECT_TRUE(tutorials.dialog_running()) << "it stays while the player reads";
        for (int i = 0; i < 3; ++i) tutorials.update(0.5f);
        EXPECT_FALSE(tutorials.dialog_running()) << "and goes after eight seconds";
    }
}

// The farm shop's reminder stands at the top right, under the day's count and above the
// row of ridges: the shelf's item cards open over the shop's lower half and the barn's
// and the tank's counts stand below it; over the barn it covered a card's words.
TEST_F(GameTutorialsTest, TheFarmShopsReminderStandsAboveTheRidgesClearOfTheShelfsCards) {
    auto& tutorials = game().tutorials;
    tutorials.queue_tutorial("start_day_tutor", "");
    tutorials.update(0.01f);
    ASSERT_TRUE(tutorials.dialog_running());
    const auto control = tutorials.dialog_manager()->control();
    ASSERT_TRUE(control && !control->pages().empty());
    kolta::verdane::VDDialogPageBaloonSpot* balloon = nullptr;
    for (const auto& [name, spot] : control->pages().front()->spots())
        if (auto* found = dynamic_cast<kolta::verdane::VDDialogPageBaloonSpot*>(spot.get())) balloon = found;
    ASSERT_NE(balloon, nullptr);
    // Three lines of words in the balloon's frame.
    constexpr int kHeight = 90;
    const int width = balloon->max_width() + 40;
    balloon->set_image_size(width, kHeight);
    balloon->place();
    const auto at = balloon->get_position();
    EXPECT_GE(at.y, 120) << "under the day's count and the money";
    EXPECT_LE(at.y + kHeight, 236) << "above the ridges, the shelf's cards (from y 336) and the barn";
    EXPECT_GE(at.x, 0);
    EXPECT_LE(at.x + width, 1024);
}

}  // namespace
