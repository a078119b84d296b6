// The quest panels: an entry's layout, its amounts following the stores and the
// show-capacity option, the delayed change of the in-game panel, the quest list's
// stacking and its C key, and an entry built from the game's own layout and pictures.
#include "verdane/quests/quests_info_control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/image_files/image_lib.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/config/config.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/game.h"
#include "verdane/hud/game_quest_panel.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/quests/quest_screen_control.h"
#include "verdane/quests/sample_quests.h"
#include "verdane/widgets/fakes.h"
#include "verdane/widgets/farm_text_controls.h"

namespace {

using kolta::verdane::QuestScreenControl;
using kolta::verdane::QuestsInfo;
using kolta::verdane::QuestsInfoControl;
using Need = QuestsInfo::NeedData;

constexpr const char* option = "options/@show_capacity";
constexpr const char* need_folder = "data/game/towns/quests/miniimages/need/";
constexpr std::uint32_t red = 0xFFFF0000u;
constexpr std::uint32_t green = 0xFF00FF00u;

const char* const test_lang = R"(<root><quest_screen dimensions="100; 30" time_to_change_value="2">
  <static_text_markup max_width="300"/><quest_screen_control dimensions="500; 0"/>
  <quest_control dimensions="100; 30" time_to_change_value="2"/></quest_screen></root>)";
const char* const test_common = R"(<root><quest_screen><quest_info_control>
  <count_text font="default" color="200; 200; 200" complete_color="0; 255; 0"/>
  <quests_tasks offset_per_x="10" offset_task_x="2" offset_text_x="4"/></quest_info_control></quest_screen></root>)";

std::string game_file(const std::string& name) {
    std::ifstream file(std::string(KOLTA_TEST_DATA_DIR) + "/../../data/xml/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

Need need(QuestsInfo::NeedKind kind, const std::string& name, int have, int count, bool show_count) {
    Need made;
    made.kind = kind;
    made.name = name;
    made.have = have;
    made.count = count;
    made.show_count = show_count;
    made.complete = have >= count;
    made.location = "location_1";
    return made;
}

std::wstring amount(const QuestsInfoControl& control, size_t index) {
    return control.entries().at(index).count_text->get_text();
}

class QuestPanels : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        Fw::InitTriangleFillers();
        kolta::verdane::register_farm_classes();
        kept_option_ = kolta::fw::user_config().get(option, std::string("absent"));
        set_option(0);
        resources_.font = std::make_shared<gui_test::BoxFont>(10, 20, 15);
        resources_.images["data/game/towns/quests/miniimages/baker"] = a3d_test::solid_image(30, 50, 0xFF808080u);
        resources_.images["data/interface/money/location_1"] = a3d_test::solid_image(22, 22, red);
        resources_.images[std::string(need_folder) + "check"] = a3d_test::solid_image(44, 44, green);
        resources = resources_.manager();
        game = std::make_unique<kolta::verdane::Game>("champing");
        parent = std::make_unique<kolta::fw::Control>();
    }
    void TearDown() override {
        parent.reset();
        game.reset();
        skins_.reset();
        if (kept_option_ != "absent") kolta::fw::user_config().set(option, kept_option_);
        FarmDataTest::TearDown();
    }
    void use_layout(const std::string& common = test_common, const std::string& lang = test_lang,
                    const std::string& texts = "<root><delimiter text=\",\"/><t title=\"Bring wings\"/></root>") {
        write_file("common.xml", common);
        write_file("lang.xml", lang);
        register_database(kolta::fw::common_property_manager_id, "common.xml");
        register_database(kolta::fw::lang_property_manager_id, "lang.xml");
        skins_ = std::make_unique<gui_test::Skins>(scratch_, "<root/>", texts, "<root/>");
    }
    static void set_option(int value) { kolta::fw::user_config().set(option, value); }
    void set_money(int value) { game->add_money_at(value - game->money_at("location_1"), "location_1"); }
    std::unique_ptr<QuestsInfoControl> make(const std::vector<Need>& needs, const std::vector<Need>& next = {}) {
        return std::make_unique<QuestsInfoControl>(*parent, *game, "Baker", "root/t/@title", needs, next,
                                                   "root/quest_screen", 0, resources);
    }
    // The colour at (x, y) of the control drawn into a fresh picture.
    std::uint32_t drawn_at(QuestsInfoControl& control, int x, int y) {
        Fw::MemoryImage target;
        target.Create(300, 200);
        target.ClearBits();
        {
            Fw::Graphics g(&target);
            control.on_draw(&g);
        }
        return target.GetBits()[y * 300 + x];
    }

    widgets_test::Resources resources_;
    std::shared_ptr<kolta::verdane::VDResourceManager> resources;
    std::unique_ptr<kolta::verdane::Game> game;
    std::unique_ptr<kolta::fw::Control> parent;

private:
    gui_test::Scratch scratch_{"quest_panels"};
    std::unique_ptr<gui_test::Skins> skins_;
    std::string kept_option_;
};

TEST_F(QuestPanels, FiveIconsFillTheFirstRowAndTheRestGoBelow) {
    use_layout();
    std::vector<Need> needs;
    for (int i = 1; i <= 7; ++i) needs.push_back(need(QuestsInfo::need_kind_mark, "m" + std::to_string(i), 0, 0, false));
    const auto control = make(needs);
    EXPECT_EQ(control->title().get_text(), L"Bring wings");
    const kolta::fw::SpotRect& portrait = control->portrait().get_rect();
    EXPECT_EQ(std::make_pair(portrait.left, portrait.top), std::make_pair(0, 30)) << "below the title area";
    // Icons 44 wide with 2 between, from the portrait's 30 plus 10; the second row lies
    // the portrait's y plus 20 below the first.
    const std::pair<int, int> expected[] = {{40, 30}, {86, 30}, {132, 30}, {178, 30}, {224, 30}, {40, 80}, {86, 80}};
    ASSERT_EQ(control->entries().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const kolta::fw::SpotRect& icon = control->entries()[i].image->get_rect();
        EXPECT_EQ(std::make_pair(icon.left, icon.top), expected[i]) << "icon " << i + 1;
        EXPECT_EQ(icon.get_dimensions(), std::make_pair(44, 44));
    }
    EXPECT_EQ(control->get_dimensions(), (kolta::math::Dimensions2<int>{270, 130}))
        << "as wide as the first row, the title, portrait and row offset high";
}

TEST_F(QuestPanels, AmountsTakeTheWidestValueAndOnlyThoseNeedsGetTooltips) {
    use_layout();
    Need three = need(QuestsInfo::need_kind_items, "money", 2, 3, true);
    three.tooltip_key = "root/bouquet_items/pear/@name";
    Need one = need(QuestsInfo::need_kind_items, "pear", 0, 1, false);
    one.tooltip_key = "root/bouquet_items/pear/@name";
    Need decoration = need(QuestsInfo::need_kind_decoration, "fountain", 0, 3, false);
    Need elsewhere = need(QuestsInfo::need_kind_items, "money", 0, 1, false);
    elsewhere.location = "location_2";
    resources_.images[std::string(need_folder) + "fountain_3"] = a3d_test::solid_image(8, 8, red);
    resources_.images["data/interface/money/location_2"] = a3d_test::solid_image(9, 9, red);
    resources = resources_.manager();
    const auto control = make({three, one, decoration, elsewhere});
    const auto& entries = control->entries();

    ASSERT_TRUE(entries[0].count_text);
    const kolta::fw::SpotRect& text = entries[0].count_text->get_rect();
    EXPECT_EQ(std::make_pair(text.left, text.top), std::make_pair(86, 30)) << "after the icon and its gap";
    EXPECT_EQ(text.get_dimensions(), std::make_pair(30, 50)) << "\"3/3\" wide, the portrait high";
    EXPECT_EQ(amount(*control, 0), L"3") << "the option is off";
    ASSERT_TRUE(entries[0].tooltip_control);
    EXPECT_TRUE(entries[0].tooltip_control->get_tooltip());
    EXPECT_EQ(entries[0].tooltip_control->get_position(), (kolta::math::Point2<int>{40, 30}));
    EXPECT_EQ(entries[0].tooltip_control->get_dimensions(), (kolta::math::Dimensions2<int>{44, 44}));
    EXPECT_FALSE(entries[1].count_text) << "a count of 1 shows no amount";
    EXPECT_FALSE(entries[1].tooltip_control) << "nor a tooltip";
    EXPECT_EQ(entries[1].image->get_rect().left, 120);
    EXPECT_EQ(entries[2].image->get_image()->GetWidth(), 8) << "the decoration's icon of level 3";
    EXPECT_EQ(entries[3].image->get_image()->GetWidth(), 9) << "the coin of the need's location";
    EXPECT_EQ(entries[0].image->get_image()->GetWidth(), 22);
}

TEST_F(QuestPanels, AmountsAndCheckMarksFollowTheStoresAndTheOption) {
    use_layout();
    set_option(1);
    set_money(2);
    const auto control = make({need(QuestsInfo::need_kind_items, "money", 2, 3, true),
                               need(QuestsInfo::need_kind_mark, "asked", 0, 0, false)});
    EXPECT_EQ(amount(*control, 0), L"2/3");
    struct Case {
        int option;
        int money;
        const wchar_t* text;
        bool complete;
    };
    const Case cases[] = {{0, 2, L"3", false}, {1, 2, L"2/3", false}, {1, 3, L"3", true},
                          {1, 1, L"1/3", false}, {1, 1200, L"3", true}};
    for (const Case& c : cases) {
        set_option(c.option);
        set_money(c.money);
        control->on_update(0.01f);
        const auto& entry = control->entries()[0];
        EXPECT_EQ(amount(*control, 0), c.text) << c.money;
        EXPECT_EQ(entry.complete, c.complete) << c.money;
        EXPECT_EQ(entry.count_text->get_color(), c.complete ? Fw::Color(0, 255, 0, 255) : Fw::Color(200, 200, 200, 255));
        // The coin's 22 pixels stretched to 44, the check mark over it while met.
        const std::uint32_t pixel = drawn_at(*control, 82, 72);
        EXPECT_EQ((pixel >> 8 & 0xFFu) > 200u, c.complete) << std::hex << pixel << " for " << std::dec << c.money;
        EXPECT_EQ((pixel >> 16 & 0xFFu) > 200u, !c.complete) << std::hex << pixel;
    }
    EXPECT_FALSE(control->entries()[1].complete);
    game->set_mark("asked");
    control->on_update(0.01f);
    EXPECT_TRUE(control->entries()[1].complete) << "marks are tested again every update";
}

TEST_F(QuestPanels, TheNextAmountShowsOnceTheDelayHasRunWhileVisible) {
    use_layout();
    set_option(1);
    Need sold = need(QuestsInfo::need_kind_bouquets, "bouquets_count", 1, 5, true);
    Need later = sold;
    later.have = 3;
    const auto control = make({sold}, {later});
    EXPECT_FLOAT_EQ(control->change_timer(), 2.0f);
    control->hide();
    control->on_update(3.0f);
    EXPECT_EQ(amount(*control, 0), L"1/5") << "the delay runs only while the control shows";
    control->set_visible(true);
    control->on_update(1.5f);
    EXPECT_EQ(amount(*control, 0), L"1/5");
    EXPECT_TRUE(control->change_pending());
    control->on_update(0.6f);
    EXPECT_EQ(amount(*control, 0), L"3/5");
    EXPECT_FALSE(control->change_pending()) << "the change happens once";
    control->on_update(5.0f);
    EXPECT_EQ(amount(*control, 0), L"3/5");
}

class NoticePanel : public kolta::verdane::GameQuestPanelControl {
public:
    using GameQuestPanelControl::GameQuestPanelControl;

protected:
    bool on_top() const override { return true; }
};

// The quest notice of the field shows a changed quest in the quest screen's entry: the
// amount last shown first, the current one once the delay of the entry's own layout node
// (under the notice's path) has run.
TEST_F(QuestPanels, TheQuestNoticeShowsAChangedQuestAsAQuestEntry) {
    use_layout();
    set_option(1);
    kolta::verdane::register_quest_panel_info_control(resources);
    QuestsInfo::Infos quests;
    QuestsInfo::QuestData& quest = quests["baker/task"];
    quest.holder = "Baker";
    quest.title_key = "root/t/@title";
    quest.needs = {need(QuestsInfo::need_kind_bouquets, "bouquets_count", 1, 5, true)};
    {
        NoticePanel panel(game.get(), "root/quest_screen", [&quests] { return &quests; });
        quest.needs[0].have = 3;
        panel.on_update(0.01f);
        auto* info = dynamic_cast<QuestsInfoControl*>(panel.info_control());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->get_parent(), static_cast<kolta::fw::Control*>(&panel.frame()));
        ASSERT_EQ(info->entries().size(), 1u);
        EXPECT_FLOAT_EQ(info->change_timer(), 2.0f);
        EXPECT_EQ(amount(*info, 0), L"1/5") << "the amount last shown comes first";
        info->on_update(1.5f);
        EXPECT_EQ(amount(*info, 0), L"1/5");
        info->on_update(0.6f);
        EXPECT_EQ(amount(*info, 0), L"3/5") << "then the current one";
    }
    kolta::verdane::GameQuestPanelControl::set_info_control_factory({});
}

class QuestList : public QuestPanels {
protected:
    QuestsInfo::Infos& infos() { return game->quests_info().infos(); }
    void add_entry(const std::string& key, const std::string& holder, std::vector<Need> needs) {
        QuestsInfo::QuestData entry;
        entry.holder = holder;
        entry.title_key = "root/t/@title";
        entry.needs = std::move(needs);
        infos()[key] = std::move(entry);
    }
};

TEST_F(QuestList, EntriesStackInKeyOrderAndTheListTakesTheirHeight) {
    use_layout();
    QuestScreenControl list(*game, resources);
    list.rebuild();
    EXPECT_TRUE(list.children().empty());
    EXPECT_EQ(list.get_dimensions(), (kolta::math::Dimensions2<int>{500, 0}));

    resources_.images["data/game/towns/quests/miniimages/tall"] = a3d_test::solid_image(30, 70, red);
    resources = resources_.manager();
    QuestScreenControl filled(*game, resources);
    const std::vector<Need> mark = {need(QuestsInfo::need_kind_mark, "m", 0, 0, false)};
    add_entry("q/c", "Baker", mark);
    add_entry("q/a", "Baker", mark);
    add_entry("q/b", "tall", mark);
    filled.rebuild();
    ASSERT_EQ(filled.children().size(), 3u);
    const int heights[] = {80, 100, 80};
    const int tops[] = {0, 80, 180};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(filled.children()[i]->get_dimensions().height, heights[i]) << i;
        EXPECT_EQ(filled.children()[i]->get_position(), (kolta::math::Point2<int>{0, tops[i]})) << i;
        EXPECT_EQ(filled.children()[i]->get_parent(), &filled);
    }
    EXPECT_EQ(filled.get_dimensions(), (kolta::math::Dimensions2<int>{500, 260}));
}

TEST_F(QuestList, TheCKeyTogglesTheOptionAndRebuildsUnlessAlreadyProcessed) {
    use_layout();
    set_money(2);
    add_entry("q/a", "Baker", {need(QuestsInfo::need_kind_items, "money", 2, 3, true)});
    QuestScreenControl list(*game, resources);
    list.rebuild();
    kolta::fw::Input input;
    const kolta::fw::KeyPressEvent c(input, 'C');
    EXPECT_TRUE(list.catch_event(c));
    EXPECT_TRUE(list.catch_event(kolta::fw::KeyReleaseEvent(input, 'X')));
    EXPECT_FALSE(list.catch_event(kolta::fw::SelectPressEvent(input)));
    EXPECT_EQ(amount(*list.children()[0], 0), L"3");

    EXPECT_FALSE(list.process_event(c)) << "the key stays free for other controls";
    EXPECT_EQ(kolta::fw::user_config().get(option, -1), 1);
    EXPECT_EQ(amount(*list.children()[0], 0), L"2/3") << "rebuilt with the option on";
    EXPECT_FALSE(list.process_event(kolta::fw::KeyPressEvent(input, 'D')));
    EXPECT_EQ(kolta::fw::user_config().get(option, -1), 1);
    list.process_event(c);
    EXPECT_EQ(kolta::fw::user_config().get(option, -1), 0);
    EXPECT_EQ(amount(*list.children()[0], 0), L"3");

    const QuestsInfoControl* before = list.children()[0].get();
    kolta::fw::Control other;
    c.set_processed_by(&other);
    list.process_event(c);
    EXPECT_EQ(kolta::fw::user_config().get(option, -1), 0) << "another control had the key";
    EXPECT_EQ(list.children()[0].get(), before) << "and nothing was rebuilt";
}

std::shared_ptr<Fw::MemoryImage> picture(const std::filesystem::path& file) {
    std::unique_ptr<ImageLib::Image> loaded = ImageLib::LoadPng(file.string());
    if (!loaded) return nullptr;
    auto image = std::make_shared<Fw::MemoryImage>();
    image->SetBits(loaded->bits.data(), loaded->width, loaded->height, true);
    return image;
}

// The sample task bring_wings on the quest list, from the game's layout, texts and the
// pictures samplegen writes.
TEST_F(QuestList, TheSampleTaskShowsWithTheGamesLayoutAndPictures) {
    use_layout(game_file("properties.xml"), game_file("en/properties_en.xml"), game_file("en/en.xml"));
    std::string error;
    ASSERT_TRUE(kolta::verdane::write_sample_quests("generated", error)) << error;
    const std::filesystem::path folder = "generated/data/game/towns/quests/miniimages";
    resources_.images.clear();
    resources_.images["data/game/towns/quests/miniimages/baker"] = picture(folder / "baker.png");
    for (const char* name : {"wing", "pear", "check"})
        resources_.images[std::string(need_folder) + name] = picture(folder / "need" / (std::string(name) + ".png"));
    resources_.images["data/interface/money/location_1"] = picture("generated/data/interface/money/location_1.png");
    for (const auto& [path, image] : resources_.images) ASSERT_TRUE(image) << path;
    resources = resources_.manager();

    add_entry("q1/bring_wings", "Baker", {need(QuestsInfo::need_kind_items, "wing", 1, 3, true),
                                          need(QuestsInfo::need_kind_items, "money", 0, 1, false)});
    infos().begin()->second.title_key = "root/quests/location_1/quests/q1/tasks/@title";
    QuestScreenControl list(*game, resources);
    list.rebuild();
    ASSERT_EQ(list.children().size(), 1u);
    QuestsInfoControl& entry = *list.children()[0];
    EXPECT_EQ(entry.title().get_text(), L"Bring three wings");
    EXPECT_EQ(entry.portrait().get_image_size(), std::make_pair(32, 64));
    EXPECT_TRUE(entry.entries()[0].image->get_image());
    EXPECT_TRUE(entry.entries()[1].image->get_image());
    EXPECT_FLOAT_EQ(entry.change_timer(), 2.0f);
    EXPECT_EQ(list.get_dimensions().width, 600);
    EXPECT_GT(entry.get_dimensions().height, 64);

    // The field's quest notice delays its amounts by the game's layout too: a bouquet count
    // shows the count last shown, then the current one two seconds later.
    kolta::verdane::register_quest_panel_info_control(resources);
    set_option(1);
    QuestsInfo::Infos quests;
    QuestsInfo::QuestData& quest = quests["baker/sell"];
    quest.holder = "Baker";
    quest.title_key = "root/quests/location_1/quests/q1/tasks/@title";
    quest.needs = {need(QuestsInfo::need_kind_bouquets, "bouquets_count", 1, 5, true)};
    {
        NoticePanel panel(game.get(), "root/game_screen/game_quest_panel_control", [&quests] { return &quests; });
        quest.needs[0].have = 3;
        panel.on_update(0.01f);
        auto* info = dynamic_cast<QuestsInfoControl*>(panel.info_control());
        ASSERT_NE(info, nullptr);
        EXPECT_FLOAT_EQ(info->change_timer(), 2.0f);
        EXPECT_EQ(amount(*info, 0), L"1/5");
        info->on_update(2.0f);
        EXPECT_EQ(amount(*info, 0), L"3/5");
    }
    kolta::verdane::GameQuestPanelControl::set_info_control_factory({});
}

}  // namespace
