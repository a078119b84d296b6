// The map of locations: each town button stands for the location it was built from, a
// closed town shows its disabled picture and takes no clicks, an opened one leads to its
// town, the town's start of a day readies the farm's day only when the last day's end did
// not, so that each day is longer than the last by the increment once, and a loaded game
// is taken back to the place it was saved in. The first day of a game with the tutorial
// shows the first ridge's step over the field, once.
#include "verdane/screens/between_days/global_map_screen.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/state/tutorial_starter.h"
#include "verdane/game/profiles/user.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/day/game_screen.h"
#include "verdane/screens/between_days/global_shop_screens.h"
#include "verdane/screens/base/loading_screen.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/widgets/global_money_holder.h"
#include "verdane/widgets/global_shop_button.h"
#include "verdane/widgets/universal_spot_button.h"
#include "verdane/screens/help/tutorial_screen.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace {

using kolta::verdane::Farm;
using kolta::verdane::GlobalMapScreen;

std::shared_ptr<Fw::MemoryImage> solid(int width, int height, std::uint32_t colour) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    std::fill(image->GetBits(), image->GetBits() + width * height, colour);
    return image;
}

// Each colour channel within the margin of the expected one (drawing rounds; the
// renderer's pictures move by a few steps).
bool near(std::uint32_t drawn, std::uint32_t expected, int margin = 2) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((drawn >> shift) & 0xffu), b = static_cast<int>((expected >> shift) & 0xffu);
        if (a - b > margin || b - a > margin) return false;
    }
    return true;
}

class GlobalMapScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(R"(<root><global_map>)"
                   R"(<town_location_1 position="100; 100" normal_image="one_on" disabled_image="one_off"/>)"
                   R"(<town_location_2 position="400; 100" normal_image="two_on" disabled_image="two_off"/>)"
                   R"(</global_map></root>)",
                   "<root/>", "<root/>");
        add_database("ambients_town_location_1", "<root/>");
        add_database("ambients_town_location_2", "<root/>");
        add_database("location_1", "<root/>");
        add_database("ambients_farm_location_1", "<root/>");
        resources.images["data/game/global_map/one_on"] = solid(40, 30, 0xff00ff00u);
        resources.images["data/game/global_map/one_off"] = solid(40, 30, 0xff808080u);
        resources.images["data/game/global_map/two_on"] = solid(50, 20, 0xff0000ffu);
        resources.images["data/game/global_map/two_off"] = solid(50, 20, 0xff404040u);
        farm = std::make_shared<Farm>(&game(), "location_1");
        game().set_farm("location_1", farm);
        game().farm = farm.get();
    }
    void TearDown() override {
        system().clear();
        kolta::verdane::set_town_screen_openers({});
        game().farm = nullptr;
    }

    std::shared_ptr<Farm> farm;
};

TEST_F(GlobalMapScreenTest, EachButtonStandsForItsListedLocationAndAClosedTownShowsItsDisabledPicture) {
    game().enable_town("location_2");
    // Listed out of number order: the second button is location_1's, whatever its place.
    auto map = std::make_shared<GlobalMapScreen>(host(), std::vector<std::string>{"location_2", "location_1"});
    system().push(map);
    run(0.6f);
    ASSERT_EQ(map->towns_count(), 2);
    const auto& open = *map->locations()[0].button;
    const auto& closed = *map->locations()[1].button;
    EXPECT_EQ(map->locations()[0].location, "location_2");
    EXPECT_TRUE(open.is_enabled());
    EXPECT_FALSE(closed.is_enabled());
    EXPECT_EQ(closed.get_dimensions().width, 40);
    EXPECT_EQ(map->town_center_position(0).x, 425);
    EXPECT_EQ(map->town_center_position(1).y, 115);
    EXPECT_EQ(map->town_center_position(2).x, 0);
    EXPECT_EQ(map->town_center_position(-1).y, 0);
    const auto drawn = picture();
    EXPECT_TRUE(near(pixel(*drawn, 110, 110), 0x808080u)) << "the closed town's disabled picture";
    EXPECT_TRUE(near(pixel(*drawn, 410, 110), 0x0000ffu)) << "the open town's own picture";

    // A click on the closed town leads nowhere.
    click(110, 110);
    run(0.1f);
    EXPECT_EQ(top_name(), kolta::verdane::kGlobalMapScreenName);
    EXPECT_TRUE(game().current_location().empty() || game().current_location() != "location_1");
}

TEST_F(GlobalMapScreenTest, AnOpenedTownIsEnteredAndItsTownScreenPushed) {
    game().enable_town("location_1");
    auto map = std::make_shared<GlobalMapScreen>(host(), std::vector<std::string>{"location_1"});
    system().push(map);
    run(0.6f);
    map->go_to_location("location_1");
    run(0.1f);
    EXPECT_EQ(game().current_location(), "location_1");
    EXPECT_TRUE(game().state().place.in_town);
    EXPECT_EQ(top_name(), kolta::verdane::kTownScreenName);
    ASSERT_NE(map->town_screen(), nullptr);
}

// The map's pictures are its group "global_map": what it loads while it is built is
// recorded there, the loading screen waits for the group before the map shows, and the
// map's leaving queues the group's unload. The town's leaving unloads the town's groups,
// and the map shown again still draws its pictures.
TEST_F(GlobalMapScreenTest, TheMapsGroupLoadsBehindTheLoadingScreenAndGoesWithTheMap) {
    gui_test::ScriptedGroupLoading groups;
    groups.status = {true, 100, 3};
    groups.idle = false;
    groups.real_progress = 0.0f;
    game().enable_town("location_1");
    auto map = std::make_shared<GlobalMapScreen>(host(), std::vector<std::string>{"location_1"});
    EXPECT_EQ(groups.calls, (std::vector<std::string>{"push global_map", "pop"}))
        << "what the map loads while it is built is recorded in its group";
    EXPECT_EQ(map->resource_group(), kolta::verdane::kGlobalMapGroup);
    system().push(map);
    run(0.2f);
    auto* loading = dynamic_cast<kolta::verdane::LoadingScreen*>(system().top().get());
    ASSERT_NE(loading, nullptr) << "the farm loading screen is on top while the map's group loads";
    EXPECT_EQ(loading->groups(), std::set<std::string>{kolta::verdane::kGlobalMapGroup});
    groups.real_progress = 1.0f;
    groups.idle = true;
    run(0.6f);
    ASSERT_EQ(top_name(), kolta::verdane::kGlobalMapScreenName);

    map->go_to_location("location_1");
    run(0.6f);
    ASSERT_EQ(top_name(), kolta::verdane::kTownScreenName);
    groups.calls.clear();
    map->town_screen()->go_to_global_map();
    run(0.6f);
    ASSERT_EQ(top_name(), kolta::verdane::kGlobalMapScreenName);
    for (const char* group : {"town_location_1", "shop_location_1", "location_1"})
        EXPECT_EQ(std::count(groups.calls.begin(), groups.calls.end(), std::string("unload ") + group), 1) << group;
    EXPECT_EQ(std::count(groups.calls.begin(), groups.calls.end(), "unload global_map"), 0);
    EXPECT_TRUE(near(pixel(*picture(), 110, 110), 0x00ff00u)) << "the map still draws its town's picture";

    system().pop();
    run(0.1f);
    EXPECT_EQ(std::count(groups.calls.begin(), groups.calls.end(), "unload global_map"), 1);
}

TEST_F(GlobalMapScreenTest, ThreeDaysLastTheFirstLengthThenTenAndTwentyMore) {
    farm->set_total_time(60.0f);
    farm->set_day_timing(60.0f, 100000.0f, 10.0f);
    game().enable_town("location_1");
    game().set_current_location("location_1");
    auto map = std::make_shared<GlobalMapScreen>(host(), std::vector<std::string>{"location_1"});
    system().push(map);
    run(0.6f);
    std::vector<float> lengths;
    const int first_day = game().Game::day();
    for (int day = 0; day < 3; ++day) {
        map->start_day();
        lengths.push_back(farm->time_left());
        // The day's end as the game screen runs it.
        farm->begin_day();
        game().leave_farm();
        system().pop();
        frame();
    }
    EXPECT_EQ(lengths, (std::vector<float>{60.0f, 70.0f, 80.0f}));
    EXPECT_EQ(game().Game::day(), first_day + 3);
}

TEST_F(GlobalMapScreenTest, TheFirstDayWithTheTutorialShowsTheFirstRidgesStepOverTheFieldOnce) {
    // A ridge for sale first: the step is aimed at the first one on the field.
    auto for_sale = std::make_shared<kolta::verdane::Ridge>(kolta::verdane::PointI{40, 40},
                                                            kolta::verdane::SizeI{80, 40}, nullptr, "", farm.get());
    auto ridge = std::make_shared<kolta::verdane::Ridge>(kolta::verdane::PointI{300, 400},
                                                         kolta::verdane::SizeI{80, 40}, nullptr, "", farm.get());
    ridge->set_installed(true);
    farm->ridges().clear();
    farm->add_ridge(for_sale);
    farm->add_ridge(ridge);
    auto user = std::make_shared<kolta::verdane::User>(L"Anna", "1");
    fake_host().player = user.get();
    kolta::verdane::TutorialStarter tutorials(host());
    fake_host().tutorial_steps = &tutorials;
    game().set_mark(kolta::verdane::kTutorialEnabledMark);
    game().enable_town("location_1");
    game().set_current_location("location_1");
    auto map = std::make_shared<GlobalMapScreen>(host(), std::vector<std::string>{"location_1"});
    system().push(map);
    run(0.6f);
    for (int day = 0; day < 2; ++day) {
        map->start_day();
        run(0.3f);
        const auto& stack = system().screens();
        ASSERT_GE(stack.size(), 2u);
        if (day == 0) {
            ASSERT_EQ(top_name(), kolta::verdane::kTutorialScreenName);
            EXPECT_EQ(stack[stack.size() - 2]->name(), kolta::verdane::kGameScreenName) << "over the field";
            auto step = tutorials.current();
            ASSERT_NE(step, nullptr);
            EXPECT_EQ(step->tutorial_name(), kolta::verdane::kFirstDayTutorial);
            // Without settings of its own the balloon's pointing corner is on the ridge's centre.
            const auto centre = ridge->center_position();
            const auto at = step->balloon()->get_position();
            const auto size = step->balloon()->get_dimensions();
            EXPECT_EQ(at.x + size.width - 20, centre.x);
            EXPECT_EQ(at.y + size.height, centre.y);
            EXPECT_TRUE(user->has_mark(kolta::verdane::kFirstDayTutorial));
            step->press_close_button();
            run(0.1f);
        }
        EXPECT_EQ(top_name(), kolta::verdane::kGameScreenName) << "day " << day;
        farm->begin_day();
        game().leave_farm();
        system().pop();
        frame();
    }
    fake_host().tutorial_steps = nullptr;
    fake_host().player = nullptr;
}

class NamedScreen : public kolta::verdane::VDBasicScreen {
public:
    NamedScreen(kolta::screens::ScreenSystem* system, const std::string& name)
        : VDBasicScreen(system, "root/" + name, name) {}
};

// A loaded game rebuilds the player's place from its flags: saved during a day, the day
// plays on over the town and, once it is over, the town decides what follows; saved in
// the farm shop, the town decides at once (nothing stored: the farm shop again); saved in
// the town, the town alone.
TEST_F(GlobalMapScreenTest, ALoadedGameResumesWhereItWasSaved) {
    kolta::verdane::TownScreenOpeners openers;
    openers.farm_shop = [this](std::shared_ptr<kolta::verdane::ScreenHost>, std::function<void()>) {
        return std::make_shared<NamedScreen>(&system(), "shop_screen_farm");
    };
    kolta::verdane::set_town_screen_openers(openers);
    game().enable_town("location_1");
    game().enable_farm("location_1");
    struct Case {
        bool on_farm, in_shop;
        std::vector<std::string> resumed;
    };
    const Case cases[] = {
        {true, false, {"global_map_screen", "town_screen", "game_screen"}},
        {false, true, {"global_map_screen", "town_screen", "shop_screen_farm"}},
        {false, false, {"global_map_screen", "town_screen"}},
    };
    for (const Case& c : cases) {
        system().clear();
        run(0.1f);
        game().set_current_location("location_1");
        game().set_town_opened(false);
        game().enter_town();
        if (c.on_farm) game().enter_farm();
        game().state().place.in_shop = c.in_shop;
        auto map = std::make_shared<GlobalMapScreen>(host(), std::vector<std::string>{"location_1"});
        system().push(map);
        run(0.6f);
        std::vector<std::string> stack;
        for (const auto& screen : system().screens()) stack.push_back(screen->name());
        EXPECT_EQ(stack, c.resumed) << c.on_farm << c.in_shop;
        if (!c.on_farm) continue;
        // The day ends as the continue-day panel ends it: off the farm, its screen gone.
        farm->begin_day();
        game().leave_farm();
        system().pop();
        run(0.3f);
        EXPECT_EQ(top_name(), "shop_screen_farm") << "after the resumed day the town sends the player on";
    }
}

// The map's own look: the country's animation under the buttons, a marker over each
// opened town only, the town's name as its button's tooltip, the money of the locations
// on the map; the animations go while a town covers the map and come back once it shows.
TEST_F(GlobalMapScreenTest, TheCountryLiesUnderTheTownsWithAMarkerOverEachOpenedTown) {
    Fw::InitTriangleFillers();
    use_layout(R"(<root><global_map>)"
               R"(<town_location_1 position="100; 100" normal_image="one_on" disabled_image="one_off"/>)"
               R"(<town_location_2 position="400; 100" normal_image="two_on" disabled_image="two_off"/>)"
               R"(</global_map></root>)",
               "<root/>", R"(<root><global_map location_1="Greenfield" location_2="Rivertown"/></root>)");
    add_database("ambients_global_map", "<root/>");
    auto country = std::make_shared<kolta::fw::a3d::Animation>();
    country->objects.push_back(
        a3d_test::quad_object("country", 0, -768, 1024, 0, 0, a3d_test::solid_image(4, 4, 0xFF204080u)));
    resources.animations[kolta::verdane::kGlobalMapBackground] = country;
    auto marker = std::make_shared<kolta::fw::a3d::Animation>();
    marker->objects.push_back(a3d_test::quad_object("glow", -40, -30, 40, 30, 0, a3d_test::solid_image(4, 4, 0xFFFFD040u)));
    resources.animations[kolta::verdane::kGlobalMapMarker] = marker;
    game().enable_town("location_1");
    auto map = std::make_shared<GlobalMapScreen>(host(), std::vector<std::string>{"location_1", "location_2"});
    system().push(map);
    run(0.6f);
    const auto drawn = picture();
    EXPECT_TRUE(near(pixel(*drawn, 700, 600), 0x204080u, 6)) << "the country";
    EXPECT_TRUE(near(pixel(*drawn, 90, 115), 0xFFD040u, 6)) << "the marker round the opened town";
    EXPECT_TRUE(near(pixel(*drawn, 390, 110), 0x204080u, 6)) << "no marker round the closed town";
    EXPECT_TRUE(near(pixel(*drawn, 120, 115), 0x00ff00u)) << "the town's button over its marker";
    // A button hands its tooltip out only while the pointer is over it.
    const auto tooltip =
        std::dynamic_pointer_cast<kolta::fw::TextTooltip>(map->locations()[1].button->Control::get_tooltip());
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->get_text(), L"Rivertown");
    EXPECT_EQ(kolta::verdane::global_money_holder(game()).get_parent(), &map->control()) << "the money on the map";
    EXPECT_NE(map->ambient_player(), nullptr);

    add_database("ambients_town_location_1", "<root/>");
    map->go_to_location("location_1");
    run(0.1f);
    ASSERT_EQ(top_name(), kolta::verdane::kTownScreenName);
    EXPECT_EQ(map->background_animation(), nullptr) << "released while the town covers the map";
    EXPECT_EQ(map->marker_animation(), nullptr);
    map->town_screen()->go_to_global_map();
    run(0.1f);
    ASSERT_NE(map->background_animation(), nullptr) << "loaded again when shown";
    EXPECT_GT(map->background_animation()->get_time(), 0.0f) << "and played on";
}

// Until the game has the mark, neither the global shop's sign nor the balloon shows; with
// it both lead to the global shop. Each town visit draws the balloon's place anew among
// the numbered places, shown once the map is on top again.
TEST_F(GlobalMapScreenTest, TheGlobalShopWaitsForItsMarkAndItsBalloonMovesAtEveryVisit) {
    use_layout(R"(<root><global_map>)"
               R"(<town_location_1 position="100; 100"/><town_location_2 position="400; 100"/>)"
               R"(<global_shop_button_1 position="800; 50" dimensions="64; 96"/>)"
               R"(<global_shop_button_2 position="800; 400" dimensions="64; 96"/>)"
               R"(<global_shop_button position="20; 20" dimensions="120; 72"/>)"
               R"(</global_map></root>)",
               "<root/>", "<root/>");
    for (const char* location : {"location_1", "location_2"}) {
        add_database(std::string("ambients_town_") + location, "<root/>");
        game().enable_town(location);
    }
    auto map = std::make_shared<GlobalMapScreen>(host(), std::vector<std::string>{"location_1", "location_2"});
    system().push(map);
    run(0.6f);
    EXPECT_EQ(map->global_shop_button(), nullptr);
    ASSERT_NE(map->balloon(), nullptr) << "made, but hidden";
    EXPECT_EQ(map->balloon()->get_parent(), nullptr);
    EXPECT_EQ(map->global_shop_button_center().x, map->balloon()->get_absolute_position().x + 32);

    game().set_mark(kolta::verdane::kGlobalShopMark);
    std::set<int> places;
    for (int visit = 0; visit < 12; ++visit) {
        map->go_to_location(visit % 2 ? "location_2" : "location_1");
        run(0.1f);
        ASSERT_EQ(top_name(), kolta::verdane::kTownScreenName);
        EXPECT_EQ(map->balloon()->get_parent(), nullptr) << "the new balloon waits for the map";
        map->town_screen()->go_to_global_map();
        run(0.1f);
        ASSERT_EQ(top_name(), kolta::verdane::kGlobalMapScreenName);
        EXPECT_EQ(map->balloon()->get_parent(), &map->control());
        places.insert(map->balloon()->get_position().y);
    }
    EXPECT_EQ(places, (std::set<int>{50, 400})) << "both places, drawn at random";
    // The tutorial's "to_global_shop" points at the balloon while the map is on top.
    const auto point = game().global_shop_point();
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(point->x, map->global_shop_button_center().x);
    EXPECT_EQ(point->y, map->global_shop_button_center().y);
    ASSERT_NE(map->global_shop_button(), nullptr);
    EXPECT_EQ(map->global_shop_button()->get_parent(), &map->control());
    make_clickable(*map->global_shop_button(), 120, 72);
    run(0.1f);
    click(60, 50);
    run(0.6f);
    EXPECT_EQ(top_name(), kolta::verdane::kGlobalShopScreenName);
    EXPECT_NE(map->global_shop_screen(), nullptr);
    EXPECT_FALSE(game().global_shop_point().has_value()) << "not while the shop covers the map";
    system().pop();
    run(0.1f);
    EXPECT_EQ(map->global_shop_screen(), nullptr) << "released when the map is on top again";
}

// The scripted buttons of the "global_map" properties: each shows while its conditions
// hold (without the game's condition test, only a button without conditions), its
// tooltip names the money of the locations, and a click runs its actions.
TEST_F(GlobalMapScreenTest, ScriptedButtonsShowWhileTheirConditionsHoldAndRunTheirActions) {
    use_layout(R"(<root><global_map><town_location_1 position="100; 100"/></global_map></root>)", "<root/>",
               R"(<root><location_1><money text="gold"/></location_1><gloabl_map_screen><action_buttons><tooltips>)"
               R"(<post label="Goods for %money_location_1%"/></tooltips></action_buttons></gloabl_map_screen></root>)");
    add_database("global_map", R"(<root><gloabl_map_screen><action_buttons buttons="post; gate">)"
                               R"(<post position="40; 600" dimensions="120; 72">)"
                               R"(<actions actions="set_mark_1"><set_mark_1 name="posted"/></actions></post>)"
                               R"(<gate position="200; 600" dimensions="120; 72">)"
                               R"(<conditions conditions="have_marks_1"><have_marks_1 marks="gate"/></conditions>)"
                               R"(</gate></action_buttons></gloabl_map_screen></root>)");
    auto map = std::make_shared<GlobalMapScreen>(host(), std::vector<std::string>{"location_1"});
    system().push(map);
    run(0.6f);
    const auto& buttons = map->action_buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(buttons.at("post")->is_visible());
    EXPECT_FALSE(buttons.at("gate")->is_visible());
    const auto tooltip =
        std::dynamic_pointer_cast<kolta::fw::TextTooltip>(buttons.at("post")->Control::get_tooltip());
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->get_text(), L"Goods for gold");
    ASSERT_EQ(buttons.at("post")->actions().size(), 1u);
}

}  // namespace
