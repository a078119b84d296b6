// The map of locations: each town button stands for the location it was built from, a
// closed town shows its disabled picture and takes no clicks, an opened one leads to its
// town, the town's start of a day readies the farm's day only when the last day's end did
// not, so that each day is longer than the last by the increment once, and a loaded game
// is taken back to the place it was saved in. The first day of a game with the tutorial
// shows the first ridge's step over the field, once.
#include "verdane/screens/global_map_screen.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/images/memory_image.h"
#include "kolta/fw/gui/image_buttons.h"
#include "kolta/fw/gui/tooltip.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/game_state.h"
#include "verdane/game/tutorial_starter.h"
#include "verdane/game/user.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/game_screen.h"
#include "verdane/screens/town_screen.h"
#include "verdane/screens/tutorial_screen.h"
#include "verdane/screens/vd_basic_screen.h"

namespace {

using kolta::verdane::Farm;
using kolta::verdane::GlobalMapScreen;

std::shared_ptr<Fw::MemoryImage> solid(int width, int height, std::uint32_t colour) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    std::fill(image->GetBits(), image->GetBits() + width * height, colour);
    return image;
}

// Each colour channel within 2 of the expected one (drawing rounds).
bool near(std::uint32_t drawn, std::uint32_t expected) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((drawn >> shift) & 0xffu), b = static_cast<int>((expected >> shift) & 0xffu);
        if (a - b > 2 || b - a > 2) return false;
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

}  // namespace
