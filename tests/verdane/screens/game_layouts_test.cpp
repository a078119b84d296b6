// The farm's dialogs and loading screen laid out by the game's own data files (the
// layouts, the English texts, the frames' edges) with samplegen's pictures: every part
// lands where a player would look for it, inside its frame and inside the window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "framework/image_files/image_lib.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fakes.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/dialogs/sample_quest_dialog.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "properties/fw_property_holder.h"
#include "verdane/samples/pictures/sample_between_days.h"
#include "verdane/samples/pictures/sample_farm_screens.h"
#include "verdane/samples/pictures/sample_farm_widgets.h"
#include "verdane/samples/pictures/sample_hud.h"
#include "verdane/samples/pictures/sample_main_menu.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/game/profiles/user.h"
#include "verdane/screens/menus/champings_screen.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/screens/between_days/buy_vegetation_screen.h"
#include "verdane/hud/buy_water_screen.h"
#include "verdane/shop/water_storage.h"
#include "verdane/screens/day/continue_day_screen.h"
#include "verdane/screens/between_days/global_map_screen.h"
#include "verdane/screens/between_days/global_shop_screens.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/base/loading_screen.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/menus/new_or_continue_game_screen.h"
#include "verdane/screens/menus/new_user_screen.h"
#include "verdane/screens/day/pause_screen.h"
#include "verdane/screens/day/perks_screen.h"
#include "verdane/screens/day/skill_up_screen.h"
#include "verdane/game/startup/startup_data.h"
#include "verdane/game/progress/character_skills.h"
#include "kolta/xml/xml_node_reader.h"
#include "verdane/screens/between_days/quest_screen.h"
#include "verdane/screens/menus/select_difficult_screen.h"
#include "verdane/screens/menus/select_user_screen.h"
#include "verdane/screens/between_days/sell_vegetation_screen.h"
#include "verdane/screens/trophies/trophy_screen.h"
#include "verdane/bouquets/trophy.h"
#include "verdane/screens/between_days/upgrade_vegetation_screen.h"
#include "verdane/shop/farm_str_button.h"
#include "verdane/quests/conditions.h"
#include "verdane/hud/game_quest_panel.h"
#include "verdane/quests/quests_info.h"
#include "verdane/quests/quests_info_control.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/quests/perk.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/farm_tooltip.h"
#include "verdane/widgets/global_money_holder.h"
#include "verdane/widgets/global_shop_button.h"
#include "verdane/widgets/global_shop_items_buttons.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/shop_items_panel.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using kolta::fw::Control;

std::string game_file(const std::string& name) {
    std::ifstream file(std::string(KOLTA_TEST_DATA_DIR) + "/../../data/xml/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::shared_ptr<Fw::MemoryImage> memory_image(std::unique_ptr<ImageLib::Image> picture) {
    if (!picture) return nullptr;
    auto image = std::make_shared<Fw::MemoryImage>();
    image->SetBits(picture->bits.data(), picture->width, picture->height, true);
    return image;
}

struct Box {
    int left, top, width, height;
    bool contains(const Box& inner) const {
        return inner.left >= left && inner.top >= top && inner.left + inner.width <= left + width &&
               inner.top + inner.height <= top + height;
    }
};

Box box_of(const Control& control) {
    const auto at = control.get_absolute_position();
    const auto size = control.get_dimensions();
    return {at.x, at.y, size.width, size.height};
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.left << "," << b.top << " " << b.width << "x" << b.height;
}

const Box kWindow{0, 0, 1024, 768};

class GameLayoutsTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        Fw::InitTriangleFillers();
        use_layout(game_file("properties.xml"), game_file("en/properties_en.xml"), game_file("en/en.xml"),
                   game_file("en/skin_en.xml"), game_file("common_skin.xml"));
        for (const std::string& path : kolta::verdane::farm_screen_image_paths())
            resources.images[path.substr(0, path.size() - 4)] = memory_image(kolta::verdane::make_farm_screen_image(path));
        for (const std::string& path : kolta::verdane::farm_widget_image_paths())
            resources.images[path.substr(0, path.size() - 4)] = memory_image(kolta::verdane::make_farm_widget_image(path));
        // samplegen writes the quest dialog's pictures after the widgets': its title plate
        // is the one the game carries.
        for (const char* const* name = kolta::verdane::sample_dialog_picture_names(); *name; ++name)
            resources.images[*name] = memory_image(kolta::verdane::sample_dialog_picture(*name));
        for (const std::string& path : kolta::verdane::main_menu_image_paths())
            resources.images[path.substr(0, path.size() - 4)] = memory_image(kolta::verdane::make_main_menu_image(path));
        below = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/game_screen", "game_screen");
        system().push(below);
        frame();
    }
    static std::wstring text(const std::string& path) { return kolta::fw::skin()->get_text(path); }
    std::shared_ptr<kolta::verdane::VDBasicScreen> below;
};

TEST_F(GameLayoutsTest, TheMessageSitsInItsFrameWithItsButtonsBelowTheText) {
    auto message = std::make_shared<kolta::verdane::MessageScreen>(host(), 1, std::string("root/pause/@text"), nullptr);
    system().push_over(message);
    run(0.3f);
    const Box frame = box_of(message->frame());
    EXPECT_EQ(frame.width, 500);
    EXPECT_EQ(frame.height, 300);
    EXPECT_TRUE(kWindow.contains(frame)) << frame;
    EXPECT_EQ(message->frame().frame_style().border_left, 24);
    ASSERT_NE(message->frame().frame_style().frame_image, nullptr) << "the frame's picture";
    const Box words = box_of(message->text());
    EXPECT_TRUE(frame.contains(words)) << words;
    for (Control* button : {static_cast<Control*>(&message->yes_button()), static_cast<Control*>(&message->no_button())}) {
        const Box b = box_of(*button);
        EXPECT_EQ(b.width, kolta::verdane::kFarmDialogButtonWidth) << "sized by its face";
        EXPECT_TRUE(frame.contains(b)) << b;
        EXPECT_GE(b.top, words.top + words.height) << b;
    }
    EXPECT_LT(box_of(message->yes_button()).left, box_of(message->no_button()).left) << "Yes on the left";
    EXPECT_EQ(text("root/button/yes/@label"), L"Yes");
    EXPECT_EQ(text("root/button/no/@label"), L"No");
    // The parchment inside the rim, beside the buttons and below the text.
    auto image = picture();
    const std::uint32_t inside = pixel(*image, frame.left + 40, frame.top + frame.height - 40);
    EXPECT_GT((inside >> 16) & 0xFF, 200u) << std::hex << inside;
    EXPECT_NE(pixel(*image, frame.left + 5, frame.top + frame.height / 2) & 0xFFFFFF, 0u) << "the rim";
}

// The water purchase lies in the middle of the window as the framed window of its layout,
// with its buttons inside the frame; buy-all fills the tank and closes it. Opened over a
// full tank it leaves in its first frame on the stack.
TEST_F(GameLayoutsTest, TheWaterWindowShowsItsFrameAndButtonsAndTakesTheirClicks) {
    add_database("location_1", "<root/>");
    game().set_current_location("location_1");
    kolta::verdane::Farm farm(&game(), "location_1");
    game().farm = &farm;
    kolta::verdane::WaterStorageObj::LevelData tank;
    tank.max_capacity = 10;
    farm.water_storage().set_level_data(1, tank);
    game().add_money(100);
    auto water = std::make_shared<kolta::verdane::BuyWaterScreen>(game());
    system().push_over(water);
    run(0.3f);
    ASSERT_EQ(top_name(), kolta::verdane::kBuyWaterScreenName);
    // The window holds the title's band over the frame and the frame below it.
    const Box frame = box_of(water->control());
    EXPECT_EQ(frame.width, 500);
    EXPECT_EQ(frame.height, 330);
    EXPECT_NEAR(frame.left + frame.width / 2, 512, 2);
    EXPECT_NEAR(frame.top + frame.height / 2, 384, 2);
    // The buttons take their faces from the game's resource manager, which this test does
    // not make: their places are checked.
    for (const Control* part : {static_cast<const Control*>(&water->buy_button()),
                                static_cast<const Control*>(&water->buy_all_button())}) {
        const Box b = box_of(*part);
        EXPECT_TRUE(frame.contains({b.left, b.top, 140, 40})) << b;
    }
    water->buy_all();
    run(0.3f);
    EXPECT_EQ(farm.water_storage().water_count(), 10) << "buy-all filled the tank";
    EXPECT_NE(top_name(), kolta::verdane::kBuyWaterScreenName) << "and closed the window";

    auto over_full = std::make_shared<kolta::verdane::BuyWaterScreen>(game());
    system().push_over(over_full);
    run(0.3f);
    EXPECT_NE(top_name(), kolta::verdane::kBuyWaterScreenName) << "nothing to buy: the window leaves";
    system().clear();
    game().farm = nullptr;
}

TEST_F(GameLayoutsTest, ThePauseNoticeShowsItsPlateAndTextInTheMiddle) {
    auto pause = std::make_shared<kolta::verdane::PauseScreen>(host());
    system().push_over(pause);
    run(0.4f);
    const Box plate = box_of(pause->pause_image());
    EXPECT_EQ(plate.width, kolta::verdane::kPauseBackWidth);
    EXPECT_EQ(plate.height, kolta::verdane::kPauseBackHeight);
    EXPECT_NEAR(plate.left + plate.width / 2, 512, 2);
    EXPECT_NEAR(plate.top + plate.height / 2, 384, 2);
    EXPECT_TRUE(plate.contains(box_of(pause->pause_text()))) << box_of(pause->pause_text());
    EXPECT_FALSE(text("root/pause/@text").empty());
    EXPECT_NE(text("root/pause/@text"), L"root/pause/@text");
}

TEST_F(GameLayoutsTest, TheEndOfDayPanelFramesItsSummaryOverItsButtonInTheWindowsMiddle) {
    // The longest summary: every line shown, the tulips dried back among them.
    auto panel = std::make_shared<kolta::verdane::ContinueDayScreen>(host(),
                                                                     kolta::verdane::DaySummary{12, 30, 2, -45, 120, 0, 1});
    system().push_over(panel);
    run(0.3f);
    const Box frame = box_of(panel->window());
    EXPECT_EQ(frame.left, (1024 - frame.width) / 2);
    const Box button = box_of(panel->cancel_button());
    EXPECT_TRUE(frame.contains(button)) << frame << " " << button;
    EXPECT_NEAR(button.left + button.width / 2, 512, 2) << "the button where the player's pointer is";
    EXPECT_NEAR(button.top + button.height / 2, 384, 2) << button;
    ASSERT_EQ(panel->summary_texts().size(), 6u);
    int bottom = 0;
    for (const auto& line : panel->summary_texts()) {
        const Box box = box_of(*line);
        EXPECT_TRUE(frame.contains(box)) << frame << " " << box;
        EXPECT_GE(box.top, bottom) << "the lines lie one under the other";
        bottom = box.top + box.height;
    }
    EXPECT_LE(bottom, button.top) << "the summary ends over the button";
    EXPECT_EQ(text("root/button/cancel_day/@label"), L"Next day");
    EXPECT_EQ(panel->summary_texts()[0]->text_spot().spot()->get_text(), L"Day 12 is over");
}

// A trophy's new level is told on a panel whose OK takes the player back: without a layout
// its buttons had no size, no click reached them and the screen stayed for good.
TEST_F(GameLayoutsTest, ANewTrophyShowsItsNameOnAPanelWhoseOkClosesIt) {
    std::ofstream("game_trophies.xml") << game_file("trophy.xml");
    kolta::fw::PropertyManagerSelecter::instance()->register_property_manager("trophy", "game_trophies.xml");
    auto trophy = std::make_shared<kolta::verdane::Trophy>("florist", "root/trophies/florist", "trophy");
    game();
    auto screen = std::make_shared<kolta::verdane::TrophyScreen>(host(), trophy);
    EXPECT_EQ(screen->name_text(), L"Florist");
    system().push_over(screen);
    run(0.5f);
    ASSERT_EQ(top_name(), kolta::verdane::kTrophyScreenName);
    const Box ok = box_of(screen->ok_button());
    const Box room = box_of(screen->trophy_room_button());
    EXPECT_GT(ok.width, 0);
    EXPECT_GT(ok.height, 0);
    EXPECT_TRUE(kWindow.contains(ok)) << ok;
    EXPECT_TRUE(kWindow.contains(room)) << room;
    EXPECT_TRUE(ok.left + ok.width <= room.left || room.left + room.width <= ok.left) << ok << " " << room;
    EXPECT_EQ(text("root/trophy_screen/ok/@text"), L"OK");
    click(ok.left + ok.width / 2, ok.top + ok.height / 2);
    run(0.5f);
    EXPECT_NE(top_name(), kolta::verdane::kTrophyScreenName);
    kolta::fw::PropertyManagerSelecter::instance()->unregister_property_manager("trophy");
}

// The notice's words, three lines of them, end above its buttons.
TEST_F(GameLayoutsTest, ANewTrophysWordsEndAboveItsButtons) {
    std::ofstream("game_trophies.xml") << game_file("trophy.xml");
    kolta::fw::PropertyManagerSelecter::instance()->register_property_manager("trophy", "game_trophies.xml");
    auto trophy = std::make_shared<kolta::verdane::Trophy>("bug_hunter", "root/trophies/bug_hunter", "trophy");
    game();
    auto screen = std::make_shared<kolta::verdane::TrophyScreen>(host(), trophy);
    system().push_over(screen);
    run(0.5f);
    const auto& font = screen->description_control().text_spot().spot()->get_font();
    ASSERT_TRUE(font);
    const Box words = box_of(screen->description_control());
    const int three_lines = 3 * font->GetLineSpacing();
    EXPECT_GE(words.height, three_lines) << words;
    for (Control* button : {static_cast<Control*>(&screen->ok_button()), static_cast<Control*>(&screen->trophy_room_button())})
        EXPECT_LE(words.top + three_lines, box_of(*button).top) << words << " " << box_of(*button);
    kolta::fw::PropertyManagerSelecter::instance()->unregister_property_manager("trophy");
}

// The farm shop's item card: three lines of description stand inside their box and above
// the Buy (and the red Buy of too little money), both inside the card's frame. The
// fountain's second level once ran its last line under Upgrade.
TEST_F(GameLayoutsTest, TheShopCardsDescriptionEndsAboveItsBuy) {
    for (const bool not_enjoy : {false, true}) {
        kolta::verdane::ShopItemInfoControl card(nullptr, nullptr, resources.manager());
        card.make_buy_button(false, not_enjoy);
        const auto& font = card.desc_spot().text_spot().spot()->get_font();
        ASSERT_TRUE(font);
        const Box words = box_of(card.desc_spot());
        const int three_lines = 3 * font->GetLineSpacing();
        EXPECT_GE(words.height, three_lines) << words;
        ASSERT_NE(card.buy_button(), nullptr);
        Box buy = box_of(*card.buy_button());
        // The test draws no button picture: the button is as high as its layout says.
        buy.height = std::max(buy.height, 40);
        buy.width = std::max(buy.width, 140);
        EXPECT_LE(words.top + words.height, buy.top) << words << " " << buy;
        const Box frame = box_of(card.frame());
        EXPECT_TRUE(frame.contains(buy)) << frame << " " << buy;
        EXPECT_GE(frame.top + frame.height - (buy.top + buy.height), 10) << "clear of the frame's edge";
        EXPECT_TRUE(frame.contains(words)) << frame << " " << words;
    }
}

// A cup's count in the trophy room reads as one word, so that a line breaking before its end
// never leaves its last number alone on a line.
TEST_F(GameLayoutsTest, ACupsCountIsOneWord) {
    std::ofstream("game_trophies.xml") << game_file("trophy.xml");
    kolta::fw::PropertyManagerSelecter::instance()->register_property_manager("trophy", "game_trophies.xml");
    kolta::verdane::Trophy florist("florist", "root/trophies/florist", "trophy");
    std::wstring count = L"%count%";
    florist.progress_params(static_cast<const kolta::fw_game::NamedProperties*>(nullptr)).apply(count);
    EXPECT_EQ(count, L"0/5");
    kolta::fw::PropertyManagerSelecter::instance()->unregister_property_manager("trophy");
}

// The counts of a quest's needs stand on the cream of the quest list and of the quest notices:
// they are dark there, as the words around them.
TEST_F(GameLayoutsTest, TheQuestCountsAreDarkOnTheCream) {
    for (const char* path : {"root/quest_screen/quest_info_control/count_text",
                             "root/game_screen/game_quest_panel_control/quest_control/quest_info_control/count_text",
                             "root/bouquets_screen/quest_panel_control_holder/quest_panel_control/quest_control/"
                             "quest_info_control/count_text"}) {
        kolta::fw::FwPropertyHolder holder(path, true);
        const Fw::Color count = holder.color_value("color", Fw::Color(255, 255, 255, 255));
        EXPECT_LT(count.mRed + count.mGreen + count.mBlue, 3 * 128) << path;
    }
}

// The farm day's quest notice holds the whole of the baker's pear in its place: his picture
// and the pear with its count below the title, all inside the notice's box (whatever reaches
// past it is cut off), and the title dark on the notice's cream.
TEST_F(GameLayoutsTest, TheDaysQuestNoticeHoldsItsWholeQuest) {
    class OnTop final : public kolta::verdane::GameQuestPanelControl {
    public:
        using GameQuestPanelControl::GameQuestPanelControl;

    protected:
        bool on_top() const override { return true; }
    };
    using kolta::verdane::QuestsInfo;
    // The baker's picture as the sample data draws it, 32 x 64.
    resources.images["data/game/towns/quests/miniimages/baker"] = a3d_test::solid_image(32, 64, 0xFFF0C090u);
    kolta::verdane::register_quest_panel_info_control(host()->resources());
    QuestsInfo::Infos quests;
    OnTop panel(&game(), "root/game_screen/game_quest_panel_control", [&quests] { return &quests; });
    QuestsInfo::QuestData& quest = quests["location_1/q3/pick_pear"];
    quest.holder = "Baker";
    quest.title_key = "root/quests/location_1/quests/q3/tasks/@title";
    QuestsInfo::NeedData pear;
    pear.kind = QuestsInfo::need_kind_items;
    pear.name = "pear";
    pear.count = 1;
    pear.show_count = true;
    pear.location = "location_1";
    quest.needs = {pear};
    panel.on_update(0.01f);
    auto* info = dynamic_cast<kolta::verdane::QuestsInfoControl*>(panel.info_control());
    ASSERT_NE(info, nullptr);
    EXPECT_GT(info->portrait().get_image_size().second, 0) << "the baker's picture";
    const auto frame = panel.frame().get_dimensions();
    const auto place = panel.get_dimensions();
    EXPECT_LE(frame.height, place.height) << "the notice's frame is cut at the bottom";
    EXPECT_LE(frame.width, place.width) << "the notice's frame is cut at the right";
    kolta::fw::FwPropertyHolder layout("root/game_screen/game_quest_panel_control/quest_control", true);
    const Fw::Color title = layout.color_value("title_font_color", Fw::Color(255, 255, 255, 255));
    EXPECT_LT(title.mRed + title.mGreen + title.mBlue, 3 * 128) << "the title on the cream";
    kolta::verdane::GameQuestPanelControl::set_info_control_factory({});
}

namespace {

// The height a line of the game's image font `name` takes: its tallest layer moved by its
// offset, as its font file gives them (the screens' tests draw with box fonts).
int image_font_line_height(const std::string& name) {
    std::ifstream file(std::string(KOLTA_TEST_DATA_DIR) + "/../../data/fonts/" + name + ".txt", std::ios::binary);
    std::map<std::string, int> heights, offsets;
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        std::string command, layer;
        words >> command >> layer;
        if (command == "LayerSetDefaultHeight") words >> heights[layer];
        char open = 0;
        int x = 0;
        if (command == "LayerSetOffset" && words >> open >> x) words >> offsets[layer];
    }
    int tallest = 0;
    for (const auto& [layer, height] : heights) tallest = std::max(tallest, height + offsets[layer]);
    return tallest;
}

}  // namespace

// A name drawn in the title font on one line has that font's height: the bouquet shop's card
// cut the feet of the Apple's "p"s, which read "Annle".
TEST_F(GameLayoutsTest, ANameInTheTitleFontHasThatFontsHeight) {
    const int title = image_font_line_height("verdane_title");
    ASSERT_GT(title, 0);
    for (const char* path :
         {"root/bouquets_screen/items_info_control/name_label", "root/shop/shop_items_control/item_info_control/back_title/text"}) {
        kolta::fw::FwPropertyHolder holder(path, true);
        EXPECT_EQ(holder.value("font", ""), "verdane_title") << path;
        EXPECT_GE(holder.dimensions_value("dimensions", {0, 0}).height, title) << path;
    }
}

// The name over a person in the town keeps its words off the edges of its frame.
TEST_F(GameLayoutsTest, APersonsNameInTheTownKeepsOffItsFramesEdges) {
    const auto tooltip = kolta::verdane::FarmTooltip::make("root/tooltip", "quest_tooltip", "root/characters/@Baker",
                                                           host()->resources());
    EXPECT_GE(tooltip->get_padding_left(), 6);
    EXPECT_GE(tooltip->get_padding_right(), 6);
    const Box frame = box_of(*tooltip);
    const Box words = box_of(tooltip->get_text_control());
    EXPECT_GE(words.left - frame.left, 6) << frame << " " << words;
    EXPECT_GE(frame.left + frame.width - (words.left + words.width), 6) << frame << " " << words;
}

TEST_F(GameLayoutsTest, TheUpgradeChoiceLinesUpItsSlotsOverItsOkButton) {
    auto plant = std::make_shared<kolta::verdane::Vegetation>("rose");
    auto screen = std::make_shared<kolta::verdane::UpgradeVegetationScreen>(host(), plant);
    system().push_over(screen);
    run(0.3f);
    ASSERT_TRUE(screen->slots().empty()) << "the sample rose grows into nothing";
    for (int k = 1; k <= 3; ++k) {
        Control slot(screen->control(), "root/vegetaion_upgrade_screen/slot_" + std::to_string(k),
                     kolta::fw::lang_property_manager_id);
        const Box b = box_of(slot);
        EXPECT_EQ(b.width, 120) << k;
        EXPECT_TRUE(kWindow.contains(b)) << b;
        EXPECT_LT(b.top + b.height, box_of(screen->ok_button()).top) << k;
    }
    const Box ok = box_of(screen->ok_button());
    EXPECT_EQ(ok.width, 140);
    EXPECT_NEAR(ok.left + ok.width / 2, 512, 2);
    EXPECT_FALSE(text("root/vegetaion_upgrade_screen/header/@text").empty());
}

TEST_F(GameLayoutsTest, TheQuestJournalKeepsItsListAndOkInsideItsFrame) {
    auto journal = std::make_shared<kolta::verdane::QuestScreen>(host(), game());
    system().push_over(journal);
    run(0.6f);
    const Box window = box_of(journal->window());
    EXPECT_TRUE(kWindow.contains(window)) << window;
    EXPECT_TRUE(window.contains(box_of(journal->scroll_panel()))) << box_of(journal->scroll_panel());
    // The game has no quest yet: its words stand in the frame.
    ASSERT_NE(journal->no_quests_text(), nullptr);
    EXPECT_TRUE(window.contains(box_of(*journal->no_quests_text()))) << box_of(*journal->no_quests_text());
    EXPECT_FALSE(journal->no_quests_text()->text_spot().spot()->get_text().empty());
    EXPECT_TRUE(window.contains(box_of(journal->ok_button()))) << box_of(journal->ok_button());
    const Box plate = box_of(journal->title_plate());
    EXPECT_NEAR(plate.left + plate.width / 2, 512, 2) << plate;
    EXPECT_EQ(text("root/quest/header/@text"), L"Quests");
}

TEST_F(GameLayoutsTest, ALongLoadShowsOneOfTheThreeTipsBelowTheMiddle) {
    kolta::verdane::LoadingScreen loading(host()->resources());
    loading.on_loading_started(10.0f, 10);
    auto* control = loading.draw_control();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->tips_count(), 3);
    EXPECT_FLOAT_EQ(control->tip_time(), 6.0f);
    ASSERT_NE(control->tip_text(), nullptr);
    const std::wstring shown = control->tip_text()->get_text();
    bool known = false;
    for (int i = 1; i <= 3; ++i) known = known || shown == text("root/loading/tips/tips_" + std::to_string(i) + "/@text");
    EXPECT_TRUE(known);
    EXPECT_EQ(shown.find(L"root/"), std::wstring::npos);
    const Box tip = box_of(*control->tip_text());
    EXPECT_TRUE(kWindow.contains(tip)) << tip;
    EXPECT_GT(tip.top, 384);
}

// The difficulty says what Casual and Hardcore change: its words, four lines of them, stand
// between the title plate and the tutorial box, which stands above the two choices.
TEST_F(GameLayoutsTest, TheDifficultySaysWhatItsChoicesChange) {
    kolta::verdane::User user{L"Anna", "0"};
    auto difficulty = std::make_shared<kolta::verdane::SelectDifficultScreen>(host(), &user, &game());
    system().push_over(difficulty);
    run(0.6f);
    const auto& spot = difficulty->description().text_spot().spot();
    const std::wstring words = spot->get_text();
    EXPECT_NE(words.find(L"Casual"), std::wstring::npos) << "the words name both choices";
    EXPECT_NE(words.find(L"Hardcore"), std::wstring::npos);
    const auto& font = spot->get_font();
    ASSERT_TRUE(font);
    const Box box = box_of(difficulty->description());
    EXPECT_GE(box.height, 4 * font->GetLineSpacing()) << box;
    EXPECT_GE(box.top, box_of(difficulty->title_plate()).top + box_of(difficulty->title_plate()).height) << box;
    const Box tutorial = box_of(difficulty->tutorial_box());
    EXPECT_LE(box.top + box.height, tutorial.top) << box << " " << tutorial;
    for (Control* choice : {static_cast<Control*>(&difficulty->casual_button()),
                            static_cast<Control*>(&difficulty->hardcore_button())})
        EXPECT_LT(tutorial.top + tutorial.height, box_of(*choice).top) << tutorial << " " << box_of(*choice);
    system().pop(difficulty.get());
    run(0.1f);
}

// The profile and new-game dialogs cover the window, so that they take every click, and
// show their frame in its middle with their buttons inside it and their title plate
// centred over its top edge.
TEST_F(GameLayoutsTest, TheProfileAndNewGameDialogsSitInTheMiddleOfTheWindow) {
    fixtures::ScratchFolder profiles("profiles");
    kolta::verdane::GameSession session(nullptr, &system(), profiles / "users", profiles / "legacy");
    kolta::verdane::User user{L"Anna", "0"};
    struct Dialog {
        std::shared_ptr<kolta::verdane::VDBasicScreen> screen;
        Control* frame;
        std::vector<Control*> parts;
        Control* title;
    };
    auto select_user = std::make_shared<kolta::verdane::SelectUserScreen>(host(), session, false);
    auto new_user = std::make_shared<kolta::verdane::NewUserScreen>(host(), session);
    auto question =
        std::make_shared<kolta::verdane::NewOrContinueGameScreen>(host(), session, [](int) {}, "adventure", "");
    auto difficulty = std::make_shared<kolta::verdane::SelectDifficultScreen>(host(), &user, &game());
    auto challenges = std::make_shared<kolta::verdane::ChampingsScreen>(
        host(), session, std::vector<kolta::verdane::InfoChamping>{});
    const std::vector<Dialog> dialogs = {
        {select_user, &select_user->frame(),
         {&select_user->ok_button(), &select_user->new_button(), &select_user->no_users_text()},
         &select_user->title_plate()},
        {new_user, &new_user->frame(), {&new_user->ok_button(), &new_user->cancel_button()}, &new_user->title_plate()},
        {question, &question->frame(),
         {&question->new_game_button(), &question->continue_button(), &question->load_button(),
          &question->return_button()},
         nullptr},
        {difficulty, &difficulty->frame(),
         {&difficulty->casual_button(), &difficulty->hardcore_button(), &difficulty->tutorial_box(),
          &difficulty->description()},
         &difficulty->title_plate()},
        {challenges, &challenges->frame(), {&challenges->play_button(), &challenges->back_button()},
         &challenges->title_plate()},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.screen->name());
        system().push_over(dialog.screen);
        run(0.6f);
        const Box root = box_of(dialog.screen->control());
        EXPECT_EQ(root.left, 0);
        EXPECT_EQ(root.top, 0);
        EXPECT_EQ(root.width, 1024);
        EXPECT_EQ(root.height, 768);
        const Box frame = box_of(*dialog.frame);
        EXPECT_GE(frame.width, 300) << frame;
        EXPECT_NEAR(frame.left + frame.width / 2, 512, 2) << frame;
        EXPECT_NEAR(frame.top + frame.height / 2, 384, 2) << frame;
        for (Control* part : dialog.parts) EXPECT_TRUE(frame.contains(box_of(*part))) << box_of(*part);
        if (dialog.title) {
            const Box title = box_of(*dialog.title);
            EXPECT_GT(title.width, 0) << "the title plate has its picture";
            EXPECT_NEAR(title.left + title.width / 2, 512, 2) << title;
            EXPECT_LT(title.top, frame.top) << title;
            EXPECT_GT(title.top + title.height, frame.top) << title;
        }
        system().pop(dialog.screen.get());
        run(0.1f);
    }
    system().clear();
    session.set_skip_save(true);
}

TEST_F(GameLayoutsTest, TheSeedlingShopKeepsItsListButtonsAndTextsInsideItsFrame) {
    add_database("location_1", "<root/>");
    game().set_current_location("location_1");
    kolta::verdane::Farm farm(&game(), "location_1");
    game().farm = &farm;
    farm.buy_vegetation_set() = {"rose", "lily"};
    auto screen = std::make_shared<kolta::verdane::BuyVegetationScreen>(host(), game(), kolta::math::Point2<int>{500, 400});
    system().push_over(screen);
    run(0.4f);
    const Box frame = box_of(screen->frame());
    EXPECT_TRUE(kWindow.contains(frame)) << frame;
    for (int i = 0; i < 2; ++i) {
        const Box entry = box_of(*screen->entry_button(i));
        EXPECT_TRUE(frame.contains(entry)) << i << " " << entry;
    }
    EXPECT_LT(box_of(*screen->entry_button(0)).top, box_of(*screen->entry_button(1)).top);
    for (Control* text : {static_cast<Control*>(&screen->price_text()), static_cast<Control*>(&screen->name_text()),
                          static_cast<Control*>(&screen->description_text())})
        EXPECT_TRUE(frame.contains(box_of(*text))) << box_of(*text);
    EXPECT_TRUE(kWindow.contains(box_of(screen->buy_button())));
    EXPECT_TRUE(kWindow.contains(box_of(screen->cancel_button())));
    EXPECT_EQ(text("root/location_1/money/@text"), L"gold");
    EXPECT_FALSE(text("root/shop_screen_farm/buy_veg_buy/@text").empty());
    EXPECT_FALSE(text("root/button/buy_vegetation/@label").empty());
    EXPECT_FALSE(text("root/farm_warning/@full_storage").empty());
    EXPECT_FALSE(text("root/vegetaion_buy_screen/header/@text").empty());
    system().clear();
    game().farm = nullptr;
}

TEST_F(GameLayoutsTest, TheSalePopUpKeepsItsButtonsAndTextsInsideItsFrame) {
    add_database("location_1", "<root/>");
    game().set_current_location("location_1");
    kolta::verdane::Farm farm(&game(), "location_1");
    game().farm = &farm;
    auto ridge = std::make_shared<kolta::verdane::Ridge>(kolta::verdane::PointI{300, 400},
                                                         kolta::verdane::SizeI{40, 40}, nullptr, "", &farm);
    auto plant = std::make_shared<kolta::verdane::Vegetation>("daisy");
    ridge->set_vegetation(plant);
    ASSERT_TRUE(plant->can_sell());
    auto screen = std::make_shared<kolta::verdane::SellVegetationScreen>(host(), game(), ridge, 12,
                                                                         kolta::math::Point2<int>{300, 400});
    system().push_over(screen);
    run(0.4f);
    const Box frame = box_of(screen->frame());
    EXPECT_TRUE(kWindow.contains(frame)) << frame;
    // The upgrade price is hidden for this plant, which names no upgrade, but keeps its place.
    for (Control* part : {static_cast<Control*>(&screen->sell_button()), static_cast<Control*>(&screen->cancel_button()),
                          static_cast<Control*>(&screen->price_text()), static_cast<Control*>(&screen->name_text()),
                          static_cast<Control*>(&screen->upgrade_price_text())})
        EXPECT_TRUE(frame.contains(box_of(*part))) << box_of(*part);
    EXPECT_LT(box_of(screen->sell_button()).left + box_of(screen->sell_button()).width,
              box_of(screen->cancel_button()).left);
    EXPECT_EQ(text("root/item_names/@daisy"), L"Daisy");
    EXPECT_EQ(text("root/shop_screen_farm/sell_item_price/@text"), L"Sell for %price% %money%");
    EXPECT_FALSE(text("root/shop_screen_farm/upgrade_item_price/@text").empty());
    EXPECT_FALSE(text("root/sell_vegetation_screen/@header").empty());
    for (const char* label : {"root/button/sell/@label", "root/button/upgrade/@label", "root/button/cancel/@label"})
        EXPECT_FALSE(text(label).empty()) << label;
    system().clear();
    game().farm = nullptr;
}

TEST_F(GameLayoutsTest, ThePerksScreenKeepsItsPerkButtonItsStarsAndTheTextsInsideItsFrame) {
    for (const std::string& path : kolta::verdane::hud_image_paths())
        resources.images[path.substr(0, path.size() - 4)] = memory_image(kolta::verdane::make_hud_image(path));
    const std::string profiles =
        (std::filesystem::temp_directory_path() / ("vd_perks_layout_" + std::to_string(::getpid()))).string();
    auto user = std::make_shared<kolta::verdane::User>(L"Anna", "1");
    auto session = std::make_unique<kolta::verdane::GameSession>(nullptr, nullptr, profiles, profiles);
    session->set_user(user);
    session->kolta::fw_game::logic::BaseGameSession::set_user(user);
    game().set_session(session.get());
    kolta::verdane::level_ups::bind_perks(game());
    // The data's perks, all at level 0: the hero chooses between his trader and his sharp eye,
    // the companion takes his swift feet.
    struct Row {
        bool companion;
        std::set<std::string> perks;
    };
    for (const Row& row : {Row{false, {"trader", "sharp_eye"}}, Row{true, {"swift_helper"}}}) {
        SCOPED_TRACE(row.companion ? "companion" : "hero");
        auto screen = std::make_shared<kolta::verdane::PerksScreen>(host(), row.companion);
        system().push_over(screen);
        run(0.3f);
        ASSERT_EQ(screen->buttons().size(), row.perks.size());
        std::set<std::string> offered;
        for (const auto& entry : screen->buttons()) offered.insert(entry.perk->name());
        EXPECT_EQ(offered, row.perks) << "every perk the character may take is offered";
        const Box frame = box_of(screen->frame());
        EXPECT_EQ(frame.width, 600);
        EXPECT_TRUE(kWindow.contains(frame)) << frame;
        ASSERT_NE(screen->frame().frame_style().frame_image, nullptr) << "the frame's picture";
        // The buttons inside their area, sized by their picture, a lone one in its middle and
        // two at its two ends; each perk's picture and the one star of the level it reaches
        // inside its button.
        const Box area = box_of(screen->button_area());
        EXPECT_TRUE(frame.contains(area)) << area;
        int checked = 0;
        for (std::size_t i = 0; i < screen->buttons().size(); ++i) {
            const auto& entry = screen->buttons()[i];
            SCOPED_TRACE(entry.perk->name());
            const Box button = box_of(*entry.button);
            EXPECT_EQ(button.width, 96);
            EXPECT_EQ(button.height, 96);
            EXPECT_TRUE(area.contains(button)) << button;
            if (screen->buttons().size() == 1) {
                EXPECT_EQ(button.left - area.left, (area.width - button.width) / 2);
            } else {
                EXPECT_EQ(button.left, i == 0 ? area.left : area.left + area.width - button.width);
            }
            checked += entry.button->is_checked() ? 1 : 0;
            const Box icon = box_of(*entry.icon);
            EXPECT_EQ(icon.width, 24) << "the perk's picture";
            EXPECT_TRUE(button.contains(icon)) << icon;
            ASSERT_EQ(entry.stars.size(), 1u);
            const Box star = box_of(*entry.stars.front());
            EXPECT_EQ(star.width, 12) << "the star's picture";
            EXPECT_TRUE(button.contains(star)) << star;
            EXPECT_GE(star.top, icon.top + icon.height) << "the stars below the picture";
        }
        EXPECT_EQ(checked, 1) << "one perk in focus from the start";
        // The portrait on the left, the texts and OK below the buttons.
        const Box avatar = box_of(screen->avatar());
        EXPECT_EQ(avatar.width, 120);
        EXPECT_TRUE(frame.contains(avatar)) << avatar;
        EXPECT_LE(avatar.left + avatar.width, area.left);
        ASSERT_NE(screen->name_control(), nullptr);
        ASSERT_NE(screen->description_control(), nullptr);
        const Box name = box_of(*screen->name_control());
        const Box description = box_of(*screen->description_control());
        const Box ok = box_of(screen->ok_button());
        for (const Box& part : {name, description, ok}) EXPECT_TRUE(frame.contains(part)) << part;
        EXPECT_GE(name.top, area.top + area.height);
        EXPECT_GE(description.top, name.top + name.height);
        EXPECT_GE(ok.top, description.top + description.height);
        EXPECT_EQ(ok.width, kolta::verdane::kFarmDialogButtonWidth) << "sized by its face";
        const auto focused = std::find_if(screen->buttons().begin(), screen->buttons().end(),
                                          [](const auto& entry) { return entry.button->is_checked(); });
        ASSERT_NE(focused, screen->buttons().end());
        EXPECT_EQ(screen->name_text(),
                  text("root/perks/" + focused->perk->name() + "/@name")) << "the focused perk is named";
        EXPECT_FALSE(screen->name_text().empty());
        EXPECT_FALSE(screen->description_text().empty());
        EXPECT_TRUE(kWindow.contains(box_of(screen->title_image())));
        system().pop();
        run(0.3f);
    }
    EXPECT_EQ(text("root/perks_screen/header/@text"), L"Choose a perk");
    EXPECT_EQ(text("root/perks/trader_1/@desc"), L"Level %level%: sell for %add_trade_bonus_per%% more.");
    for (const char* name : {"trader", "sharp_eye", "swift_helper"})
        EXPECT_FALSE(text(std::string("root/perks/") + name + "/@name").empty()) << name;
    system().clear();
    kolta::verdane::level_ups::unbind_perks(game());
    game().set_session(nullptr);
    session.reset();
    std::filesystem::remove_all(profiles);
}

// The skill and perk choices stand in one row along their area's top, evenly spaced, the
// first and last at its ends and a lone one in its middle: the skills' first button had
// stood 160 pixels in, beside the second, and a lone perk 60 pixels below the row. The
// portrait beside them says whose level it is.
TEST_F(GameLayoutsTest, TheLevelChoicesStandInOneEvenRowBesideTheNamedPortrait) {
    for (const std::string& path : kolta::verdane::hud_image_paths())
        resources.images[path.substr(0, path.size() - 4)] = memory_image(kolta::verdane::make_hud_image(path));
    const std::string profiles =
        (std::filesystem::temp_directory_path() / ("vd_choices_layout_" + std::to_string(::getpid()))).string();
    auto user = std::make_shared<kolta::verdane::User>(L"Anna", "1");
    // The sample's skills: the hero's two, the companion's one.
    std::string error;
    ASSERT_TRUE(kolta::verdane::write_startup_data(profiles, error)) << error;
    kolta::fw::xml::XmlNodeReader skills_document;
    ASSERT_TRUE(skills_document.load(profiles + "/xml/locations/skills.xml"));
    user->skills() = kolta::verdane::CharacterSkills(skills_document);
    auto session = std::make_unique<kolta::verdane::GameSession>(nullptr, nullptr, profiles, profiles);
    session->set_user(user);
    session->kolta::fw_game::logic::BaseGameSession::set_user(user);
    game().set_session(session.get());
    kolta::verdane::level_ups::bind_perks(game());
    const auto in_a_row = [](const Box& area, std::vector<Box> buttons) {
        ASSERT_FALSE(buttons.empty());
        std::sort(buttons.begin(), buttons.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
        for (const Box& b : buttons) {
            EXPECT_EQ(b.top, area.top) << b;
            EXPECT_TRUE(area.contains(b)) << area << " " << b;
        }
        if (buttons.size() == 1) {
            EXPECT_EQ(buttons[0].left - area.left, (area.width - buttons[0].width) / 2) << buttons[0];
            return;
        }
        EXPECT_EQ(buttons.front().left, area.left);
        EXPECT_EQ(buttons.back().left + buttons.back().width, area.left + area.width);
        const int gap = buttons[1].left - buttons[0].left;
        EXPECT_GE(gap, buttons[0].width) << "no button over another";
        for (std::size_t i = 1; i < buttons.size(); ++i)
            EXPECT_NEAR(buttons[i].left - buttons[i - 1].left, gap, 1) << "button " << i;
    };
    // The portrait beside the choices is named: whose level it is (a bare circle said nothing).
    const auto named = [](kolta::verdane::LevelUpChoiceScreen& screen, const Box& area, bool companion) {
        ASSERT_NE(screen.avatar_label(), nullptr);
        EXPECT_EQ(screen.avatar_label()->text_spot().spot()->get_text(), companion ? L"Your helper" : L"You, the farmer");
        const Box label = box_of(*screen.avatar_label());
        EXPECT_TRUE(kWindow.contains(label)) << label;
        EXPECT_LE(label.left + label.width, area.left) << "beside the choices: " << label << " " << area;
        EXPECT_GE(label.top, area.top) << label;
    };
    for (const bool companion : {false, true}) {
        SCOPED_TRACE(companion ? "companion" : "hero");
        {
            auto skills = std::make_shared<kolta::verdane::SkillUpScreen>(host(), companion);
            system().push_over(skills);
            run(0.3f);
            std::vector<Box> boxes;
            for (const auto& entry : skills->buttons()) boxes.push_back(box_of(*entry.button));
            SCOPED_TRACE("skills: " + std::to_string(boxes.size()));
            in_a_row(box_of(skills->button_area()), boxes);
            named(*skills, box_of(skills->button_area()), companion);
            system().pop();
            run(0.3f);
        }
        {
            auto perks = std::make_shared<kolta::verdane::PerksScreen>(host(), companion);
            system().push_over(perks);
            run(0.3f);
            std::vector<Box> boxes;
            for (const auto& entry : perks->buttons()) boxes.push_back(box_of(*entry.button));
            SCOPED_TRACE("perks: " + std::to_string(boxes.size()));
            in_a_row(box_of(perks->button_area()), boxes);
            named(*perks, box_of(perks->button_area()), companion);
            system().pop();
            run(0.3f);
        }
    }
    system().clear();
    kolta::verdane::level_ups::unbind_perks(game());
    game().set_session(nullptr);
    session.reset();
    std::filesystem::remove_all(profiles);
}

// The farm shop's items panel, while down, leaves the strip of its top at the window's
// foot; its raise button stands whole above that strip, caption and all, inside the window.
TEST_F(GameLayoutsTest, TheItemsPanelsRaiseButtonStandsWholeAboveTheStripThePanelLeavesDown) {
    kolta::fw::Control shop;
    shop.set_dimensions({1024, 768});
    kolta::verdane::VDStringButton raise(&shop, "root/shop/shop_items_control/up_button",
                                         kolta::fw::common_property_manager_id, std::string("root/shop/up_button/@label"),
                                         false, -1, false, resources.manager());
    const auto face = resources.images.find("data/farm_widgets/face");
    ASSERT_NE(face, resources.images.end());
    const Box button = box_of(raise);
    EXPECT_EQ(button.height, face->second->GetHeight()) << "sized by its face";
    EXPECT_TRUE(kWindow.contains(button)) << button;
    kolta::fw::FwPropertyHolder panel("root/shop/shop_items_control", kolta::fw::common_property_manager_id);
    const int strip = std::atoi(panel.value("y_hidding_position", "20").c_str());
    EXPECT_GT(strip, 0);
    EXPECT_LE(button.top + button.height, kWindow.height - strip) << "clear of the panel's strip";
    EXPECT_EQ(text("root/shop/up_button/@label"), L"Shop");
}

// The map and its global shop as the game's data lay them out: the balloonist's post
// and, once the player has the mark, the market sign inside the window; the money of the
// locations at the top right; the global shop's frame, its OK button under it and the
// item grid inside the frame.
TEST_F(GameLayoutsTest, TheMapsPostSignAndMoneyAndTheGlobalShopStayInsideTheWindow) {
    add_database("global_map", game_file("global_map.xml"));
    add_database("ambients_global_map", game_file("ambients/ambients_global_map.xml"));
    for (const std::string& path : kolta::verdane::between_days_sample_paths())
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0)
            resources.images[path.substr(0, path.size() - 4)] = a3d_test::solid_image(8, 8, 0xFF808080u);
    // The game's conditions: the post shows until the player has the mark it gives.
    kolta::verdane::utils::register_conditions();
    struct Restore {
        ~Restore() { kolta::verdane::GlobalMapActionButton::set_condition_test(nullptr); }
    } restore;
    game().enable_town("location_1");
    game().set_current_location("location_1");
    auto map = std::make_shared<kolta::verdane::GlobalMapScreen>(host(), std::vector<std::string>{"location_1"});
    system().push(map);
    run(0.6f);
    // The way back into the town, clear of the post.
    ASSERT_TRUE(map->to_town_button());
    const Box back = box_of(*map->to_town_button());
    EXPECT_TRUE(map->to_town_button()->is_visible());
    EXPECT_TRUE(kWindow.contains(back)) << back;
    EXPECT_EQ(text("root/button/map_to_town/@label"), L"Back to town");
    ASSERT_EQ(map->action_buttons().count("balloonist"), 1u);
    const auto& post = *map->action_buttons().at("balloonist");
    EXPECT_TRUE(post.is_visible());
    EXPECT_TRUE(kWindow.contains(box_of(post))) << box_of(post);
    EXPECT_GE(back.top, box_of(post).top + box_of(post).height) << "the way back under the post";
    const auto tooltip = std::dynamic_pointer_cast<kolta::fw::TextTooltip>(post.Control::get_tooltip());
    ASSERT_NE(tooltip, nullptr);
    EXPECT_NE(tooltip->get_text().find(L"gold"), std::wstring::npos) << "the tooltip names location_1's money";
    ASSERT_EQ(post.actions().size(), 1u);
    EXPECT_TRUE(kWindow.contains(box_of(kolta::verdane::global_money_holder(game()))));

    // A click on the post gives the mark; the map shows the market at once.
    const Box at = box_of(post);
    click(at.left + at.width / 2, at.top + at.height / 2);
    run(0.1f);
    EXPECT_TRUE(game().have_mark(kolta::verdane::kGlobalShopMark));
    EXPECT_FALSE(post.is_visible()) << "the balloonist has done his part";
    ASSERT_NE(map->global_shop_button(), nullptr);
    EXPECT_TRUE(kWindow.contains(box_of(*map->global_shop_button()))) << box_of(*map->global_shop_button());
    ASSERT_NE(map->balloon(), nullptr);
    EXPECT_TRUE(kWindow.contains(box_of(*map->balloon()))) << box_of(*map->balloon());

    map->open_global_shop();
    run(0.6f);
    auto* shop = dynamic_cast<kolta::verdane::GlobalShopScreen*>(system().top().get());
    ASSERT_NE(shop, nullptr);
    const Box frame = box_of(*shop->items_control().get_parent());
    EXPECT_TRUE(kWindow.contains(frame)) << frame;
    EXPECT_TRUE(frame.contains(box_of(shop->items_control()))) << box_of(shop->items_control());
    Box ok = box_of(shop->ok_button());
    // The test draws no button picture: the button is as big as its face.
    ok.width = std::max(ok.width, 140);
    ok.height = std::max(ok.height, 40);
    EXPECT_TRUE(kWindow.contains(ok)) << ok;
    // OK in the frame's foot, below the items' name and price: it had hung under the frame.
    EXPECT_TRUE(frame.contains(ok)) << frame << " " << ok;
    EXPECT_GE(frame.top + frame.height - (ok.top + ok.height), 10) << "clear of the frame's edge";
    EXPECT_GE(ok.top, box_of(shop->items_control()).top + box_of(shop->items_control()).height);
    EXPECT_FALSE(text("root/titles/@global_shop_screen").empty());
    EXPECT_FALSE(text("root/global_shop_items/lucky_bag/@desc").empty());
    system().clear();
}

}  // namespace
