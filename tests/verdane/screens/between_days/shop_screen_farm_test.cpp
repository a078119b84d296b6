// The farm shop between two days: the start-day decision (the start-day rules, the
// warnings setting, low water, a short or full storage), the warning's answers (yes
// starts the day, no to low water offers water, no to the storage asks for the
// bouquets), the idle hint, the in-shop place flag, the way back to the town, a ridge
// chosen for planting, and a start-day request from a script.
#include "verdane/screens/between_days/shop_screen_farm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kolta/config/config.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "verdane/bouquets/town.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game_state.h"
#include "verdane/hud/buy_water_screen.h"
#include "verdane/shop/water_storage.h"
#include "verdane/screens/between_days/buy_vegetation_screen.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/scripting/script_host.h"
#include "scripting/fakes.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/shop_control.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::Farm;
using kolta::verdane::MessageScreen;
using kolta::verdane::ShopScreenFarm;

class Town : public kolta::verdane::VDBasicScreen {
public:
    explicit Town(kolta::screens::ScreenSystem* system) : VDBasicScreen(system, "root/town", "town_screen") {}
};

// The shop with start-day rules the test decides.
class Shop : public ShopScreenFarm {
public:
    using ShopScreenFarm::ShopScreenFarm;
    bool can_start_day() override { return allowed; }
    void run_start_day_actions() override { ran.push_back(allowed ? "can_start_day_actions" : "cant_start_day_actions"); }
    bool allowed = true;
    std::vector<std::string> ran;
};

class ShopScreenFarmTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        kept_config = kolta::fw::user_config();
        kolta::fw::user_config() = kolta::fw::Config();
        use_layout("<root/>", "<root/>", "<root/>");
        add_database("loc", "<root/>");
        game().set_current_location("loc");
        farm = std::make_unique<Farm>(&game(), "loc");
        game().farm = farm.get();
        system().push(std::make_shared<Town>(&system()));
        frame();
    }
    void TearDown() override {
        system().clear();
        shop.reset();
        game().farm = nullptr;
        farm.reset();
        kolta::fw::user_config() = kept_config;
    }
    void open() {
        shop = std::make_shared<Shop>(host(), [this] { ++days_started; });
        system().push(shop);
        run(0.3f);
        ASSERT_EQ(top_name(), "shop_screen_farm");
    }
    void warnings(bool on) { kolta::fw::user_config().set("options/@game_warnings", on); }
    // A daisy on an installed ridge of the farm.
    void plant() {
        auto ridge = std::make_shared<kolta::verdane::Ridge>(kolta::verdane::PointI{200, 300},
                                                             kolta::verdane::SizeI{40, 40}, nullptr, "", farm.get());
        ridge->set_installed(true);
        farm->add_ridge(ridge);
        auto daisy = std::make_shared<kolta::verdane::Vegetation>("daisy");
        ridge->set_vegetation(daisy);
        daisy->set_ridge(ridge.get(), "loc");
    }
    bool in_shop() { return game().state().place.in_shop; }
    bool bouquets_requested() { return game().current_town()->bouquets_requested(); }

    kolta::fw::Config kept_config;
    std::unique_ptr<Farm> farm;
    std::shared_ptr<Shop> shop;
    int days_started = 0;
};

TEST_F(ShopScreenFarmTest, WithWarningsOffTheDayStartsAtOnceWhateverTheWaterAndStorage) {
    warnings(false);
    game().water_low = true;
    game().storage_low = true;
    open();
    EXPECT_TRUE(in_shop());
    shop->on_start_day_clicked();
    frame();
    EXPECT_EQ(days_started, 1);
    EXPECT_EQ(top_name(), "town_screen");
    EXPECT_FALSE(shop->message_screen());
    EXPECT_EQ(shop->ran, (std::vector<std::string>{"can_start_day_actions"}));
    EXPECT_EQ(posted(), (std::vector<std::string>{"shop_farm&to=farm"}));
}

TEST_F(ShopScreenFarmTest, TheWarningFollowsTheWaterAndTheStorage) {
    struct Row {
        bool water, low_storage, full;
        std::string text;  // empty: the day starts without a warning
        int kind;
    };
    const Row rows[] = {
        {false, false, false, "", 0},
        {false, false, true, "", 0},
        {true, false, false, "root/farm_warning/@low_water", 1},
        {false, true, false, "root/farm_warning/@low_storage_capacity", 2},
        {true, true, false, "root/farm_warning/@low_water", 1},
        {true, false, true, "root/farm_warning/@full_storage", 2},
        {false, true, true, "root/farm_warning/@full_storage", 2},
    };
    warnings(true);
    for (const Row& row : rows) {
        system().clear();
        system().push(std::make_shared<Town>(&system()));
        frame();
        days_started = 0;
        game().water_low = row.water;
        game().storage_low = row.low_storage;
        game().full = row.full;
        open();
        shop->on_start_day_clicked();
        frame();
        if (row.text.empty()) {
            EXPECT_EQ(days_started, 1) << row.water << row.low_storage << row.full;
            EXPECT_FALSE(shop->message_screen());
            continue;
        }
        EXPECT_EQ(days_started, 0) << row.text;
        ASSERT_TRUE(shop->message_screen()) << row.text;
        EXPECT_EQ(shop->message_screen()->text().text_spot().get_text_path(), row.text);
        EXPECT_EQ(shop->warning_kind(), row.kind) << row.text;
        EXPECT_EQ(top_name(), "message_screen");
    }
}

TEST_F(ShopScreenFarmTest, NoToLowWaterWithAFullStorageAsksTheTownForTheBouquets) {
    warnings(true);
    game().water_low = true;
    game().full = true;
    open();
    shop->on_start_day_clicked();
    run(0.5f);
    EXPECT_FALSE(in_shop()) << "covered by the warning";
    shop->message_screen()->answer(MessageScreen::no);
    frames(3);
    EXPECT_FALSE(shop->warning_answer_yes());
    EXPECT_TRUE(bouquets_requested());
    EXPECT_EQ(top_name(), "town_screen") << "the shop closed for the town's bouquets";
    EXPECT_EQ(days_started, 0);
}

TEST_F(ShopScreenFarmTest, NoToLowWaterOffersWaterAndTheShopStays) {
    warnings(true);
    game().water_low = true;
    // A tank with room: the water window stays for the player.
    kolta::verdane::WaterStorageObj::LevelData tank;
    tank.max_capacity = 10;
    farm->water_storage().set_level_data(1, tank);
    open();
    shop->on_start_day_clicked();
    run(0.5f);
    shop->message_screen()->answer(MessageScreen::no);
    frames(3);
    EXPECT_EQ(top_name(), "buy_water_screen");
    EXPECT_FALSE(bouquets_requested());
    EXPECT_EQ(days_started, 0);
    // The water window closed, the shop is the player's again with its buttons.
    auto* water = dynamic_cast<kolta::verdane::BuyWaterScreen*>(system().top().get());
    ASSERT_NE(water, nullptr);
    water->on_escape();
    run(0.5f);
    EXPECT_EQ(top_name(), "shop_screen_farm");
    ASSERT_TRUE(shop->start_day_button());
    EXPECT_TRUE(shop->start_day_button()->is_visible()) << "the start-day button is back";
}

TEST_F(ShopScreenFarmTest, YesToAWarningStartsTheDay) {
    warnings(true);
    game().storage_low = true;
    open();
    shop->on_start_day_clicked();
    run(0.5f);
    shop->message_screen()->answer(MessageScreen::yes);
    frames(3);
    EXPECT_EQ(days_started, 1);
    EXPECT_EQ(top_name(), "town_screen");
}

TEST_F(ShopScreenFarmTest, FailingStartDayConditionsRunOnlyTheirActions) {
    warnings(true);
    game().water_low = true;
    open();
    shop->allowed = false;
    shop->on_start_day_clicked();
    frames(2);
    EXPECT_EQ(shop->ran, (std::vector<std::string>{"cant_start_day_actions"}));
    EXPECT_FALSE(shop->message_screen());
    EXPECT_EQ(days_started, 0);
    EXPECT_EQ(top_name(), "shop_screen_farm");
}

TEST_F(ShopScreenFarmTest, WithoutACallbackTheDayStartLeavesTheShopOpen) {
    auto alone = std::make_shared<ShopScreenFarm>(host(), nullptr);
    system().push(alone);
    run(0.3f);
    alone->on_start_day_clicked();
    frames(2);
    EXPECT_EQ(top_name(), "shop_screen_farm");
}

TEST_F(ShopScreenFarmTest, TheIdleHintWaitsForTheFirstPlantAndAClickRestartsIt) {
    open();
    run(11.0f);
    EXPECT_FALSE(game().have_tutorial_key("start_day_tutor")) << "no plant bought yet";
    game().set_mark("first_vegetation");
    plant();
    run(5.0f);
    EXPECT_LT(shop->start_day_hint_timer(), 6.0f);
    click(500, 300);
    frame();
    EXPECT_GT(shop->start_day_hint_timer(), 9.9f);
    run(9.0f);
    EXPECT_FALSE(game().have_tutorial_key("start_day_tutor"));
    run(1.5f);
    EXPECT_TRUE(game().have_tutorial_key("start_day_tutor"));
}

// "Your seedlings are planted" is said only while a plant stands: a career that lost all
// its plants keeps the first plant's mark, and the reminder came over a bare field.
TEST_F(ShopScreenFarmTest, TheIdleHintStaysQuietOverABareField) {
    game().set_mark("first_vegetation");
    open();
    run(11.0f);
    EXPECT_FALSE(game().have_tutorial_key("start_day_tutor")) << "nothing stands on the field";
    plant();
    run(11.0f);
    EXPECT_TRUE(game().have_tutorial_key("start_day_tutor"));
}

// A reminder left unread when the day began stays with the shop and came back over the next
// evening's bare field: it goes once no plant stands, and stays while one does.
TEST_F(ShopScreenFarmTest, ALeftOverReminderGoesOnceNoPlantStands) {
    add_database("tutorial", R"(<root><tutorials><start_day_tutor pages_count="1">
        <page_1 spots="vd_compleate_tutorial"><vd_compleate_tutorial/></page_1>
      </start_day_tutor></tutorials></root>)");
    auto& tutorials = game().tutorials;
    tutorials.set_screen_source([this] { return &system(); });
    game().set_mark("first_vegetation");
    plant();
    open();
    const auto show = [&] {
        tutorials.queue_tutorial("start_day_tutor", "");
        tutorials.update(0.01f);
    };
    show();
    ASSERT_TRUE(tutorials.dialog_running());
    run(0.5f);
    tutorials.update(0.01f);
    EXPECT_TRUE(tutorials.dialog_running()) << "a plant stands: the words are true";
    for (const auto& ridge : farm->ridges()) ridge->remove_vegetation();
    run(0.5f);
    tutorials.update(0.01f);
    EXPECT_FALSE(tutorials.dialog_running()) << "nothing stands on the field";
}

TEST_F(ShopScreenFarmTest, TheIdleHintStaysQuietFromDayFifteenAndDuringATutorialDialog) {
    game().set_mark("first_vegetation");
    plant();
    fake_host().tutorials.dialog = true;
    open();
    run(11.0f);
    EXPECT_FALSE(game().have_tutorial_key("start_day_tutor"));
    fake_host().tutorials.dialog = false;
    game().day = 15;
    run(11.0f);
    EXPECT_FALSE(game().have_tutorial_key("start_day_tutor"));
}

TEST_F(ShopScreenFarmTest, EscapeLeavesForTheTownUnlessATutorialDialogShows) {
    open();
    fake_host().tutorials.dialog = true;
    shop->on_escape();
    frame();
    EXPECT_EQ(top_name(), "shop_screen_farm");
    fake_host().tutorials.dialog = false;
    key(27);
    frames(2);
    EXPECT_TRUE(shop->left_to_town());
    EXPECT_EQ(top_name(), "town_screen");
    EXPECT_FALSE(in_shop());
    EXPECT_EQ(posted(), (std::vector<std::string>{"shop_farm&to=town"}));
}

TEST_F(ShopScreenFarmTest, ARidgeChosenForPlantingOpensTheSeedlingShop) {
    open();
    auto ridge = std::make_shared<kolta::verdane::Ridge>(kolta::verdane::PointI{200, 300},
                                                         kolta::verdane::SizeI{40, 40}, nullptr, "", farm.get());
    game().set_planting_ridge(ridge);
    frame();
    ASSERT_TRUE(shop->buy_vegetation_screen());
    run(0.5f);
    EXPECT_EQ(top_name(), "vegetaion_buy_screen");
    shop->buy_vegetation_screen()->on_cancel();
    run(0.5f);
    EXPECT_EQ(top_name(), "shop_screen_farm");
    EXPECT_FALSE(game().planting_ridge());
    EXPECT_FALSE(shop->buy_vegetation_screen()) << "released when the shop is on top again";
    EXPECT_TRUE(in_shop());
}

// A trophy's notice over the shop leads to the trophy room by a plain push, which
// deactivates the shop under it: Back brings the shop back with its field and panels.
TEST_F(ShopScreenFarmTest, AScreenPushedInItsPlaceGivesTheShopBackWhole) {
    open();
    ASSERT_TRUE(shop->shop());
    system().push(std::make_shared<Town>(&system()));
    run(0.3f);
    EXPECT_FALSE(shop->shop()) << "let go while another screen stands in its place";
    system().pop();
    run(0.3f);
    ASSERT_EQ(top_name(), "shop_screen_farm");
    ASSERT_TRUE(shop->shop()) << "the shop control is built again";
    EXPECT_TRUE(shop->shop()->is_visible());
    EXPECT_EQ(shop->shop()->get_parent(), &shop->control());
    EXPECT_TRUE(in_shop());
}

TEST_F(ShopScreenFarmTest, AStartDayRequestStartsTheDayWhenTheShopIsOnTopAgain) {
    open();
    game().set_start_day_requested(true);
    auto over = std::make_shared<Town>(&system());
    system().push_over(over);
    run(0.3f);
    system().pop();
    frames(3);
    EXPECT_EQ(days_started, 1);
    EXPECT_FALSE(game().start_day_requested());
    EXPECT_EQ(top_name(), "town_screen");
}

}  // namespace

namespace {

// Scripts see the shop as "g_shop_screen_farm" while it lives, nil once it is gone.
TEST_F(ShopScreenFarmTest, ScriptsReachTheShopThroughItsGlobalWhileItLives) {
    const auto kept = std::filesystem::current_path();
    const auto folder = kept / "shop_screen_farm_scripts";
    std::filesystem::create_directories(folder / "scripts");
    std::ofstream(folder / "scripts" / "main.lua") << "";
    std::filesystem::current_path(folder);
    ASSERT_TRUE(kolta::verdane::start_scripting());
    open();
    EXPECT_TRUE(kolta::verdane::eval_script_condition("return type(g_shop_screen_farm) == 'userdata'"));
    system().clear();
    shop.reset();
    EXPECT_TRUE(kolta::verdane::eval_script_condition("return g_shop_screen_farm == nil"));
    kolta::verdane::stop_scripting();
    scripting_fakes::close_test_lua_state();
    std::filesystem::current_path(kept);
    std::filesystem::remove_all(folder);
}

}  // namespace
