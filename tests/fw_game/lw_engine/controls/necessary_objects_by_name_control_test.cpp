#include "fw_game/lw_engine/controls/necessary_objects_by_name_control.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/controls/necessary_object_by_name_slot.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/config/config.h"
#include "kolta/config/config_keys.h"
#include "kolta/crt_rand.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw_helpers/rand.h"
#include "properties/properties.h"
#include "properties/property.h"

namespace {

using namespace kolta::fw_game::lw_engine;
using kolta::math::Dimensions2;
using kolta::math::Point2;

uint32_t pixel(Fw::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; }
// Opaque and red, give or take the blend's rounding.
bool red(uint32_t argb) { return (argb & 0xFF00FFFFu) == 0xFF000000u && ((argb >> 16) & 0xFF) >= 0xF0; }

// The task's side of the list: items the test sets, pictures and fonts by name.
class ListOwner : public NecessaryObjectsByNameOwner {
public:
    size_t items_count() const override { return items.size(); }
    std::shared_ptr<LWSceneObject> item_at(size_t index) const override { return items.at(index); }
    BrevinorScene* owner_scene() const override { return scene; }
    std::shared_ptr<Fw::Image> resource_image(const std::string& name) const override {
        const auto found = images.find(name);
        return found == images.end() ? nullptr : found->second;
    }
    std::shared_ptr<Fw::Font> resource_font(const std::string& name) const override {
        const auto found = fonts.find(name);
        return found == fonts.end() ? nullptr : found->second;
    }
    int group_items_left(const std::string& group) const override { return left; }

    std::vector<std::shared_ptr<LWSceneObject>> items;
    BrevinorScene* scene = nullptr;
    std::map<std::string, std::shared_ptr<Fw::Image>> images;
    std::map<std::string, std::shared_ptr<Fw::Font>> fonts;
    int left = 10;
};

// Turns "debug/@cheat_enabled" on for one test.
struct CheatEnabled : gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().demo_debug_cheat_enabled)> {
    CheatEnabled() : ConfigSwitch("debug/@cheat_enabled", kolta::fw::settings::config_keys().demo_debug_cheat_enabled) {}
};

const char* const kNames =
    "<root><object_names><hall cup=\"Cup\" lamp=\"Lamp\" book=\"Book\" key=\"Key\" pair=\"Pair\"/></object_names>"
    "</root>";

// A 120 x 20 list in a scene of a game on a session: fonts of 10 and 5 pixels a
// character, 10 pixels between names and a 4 x 6 red delimiter.
class ByNameList : public ::testing::Test {
protected:
    void SetUp() override {
        register_engine_classes();
        owner.scene = scene.get();
        owner.fonts = {{"normal", std::make_shared<gui_test::BoxFont>(10, 20, 15)},
                       {"small", std::make_shared<gui_test::BoxFont>(5, 10, 8)}};
        owner.images = {{"delimiter", lw_engine_fakes::filled_image(4, 6, 0xFFFF0000u)}};
        game->add_object(scene);
        session.attach_game(game, false);
        session.action_dispatcher().subscribe(kolta::fw_game::logic::ActionType("want_hint"),
                                              [this](const kolta::fw_game::logic::BaseAction& action) {
                                                  hinted.push_back(static_cast<const ObjectAction&>(action).object);
                                              });
        session.action_dispatcher().subscribe(custom_action_action(), [this](const auto& action) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            taken.push_back(block.name + " " + block.parameters.at("name") + " " + block.parameters.at("instantly"));
        });
    }
    void TearDown() override { session.detach_game(); }

    std::shared_ptr<ItemByNameSceneObject> add_item(const std::string& name) {
        auto item = lw_engine_fakes::picture_object<ItemByNameSceneObject>(name, 0);
        scene->add_object(item);
        owner.items.push_back(item);
        return item;
    }
    std::unique_ptr<NecessaryObjectsByNameControl> make_control() {
        return std::make_unique<NecessaryObjectsByNameControl>(owner);
    }
    void draw(NecessaryObjectsByNameControl& control) {
        Fw::Graphics g(target.get());
        control.on_draw(&g);
    }
    std::vector<int> slot_xs(const NecessaryObjectsByNameControl& control) const {
        std::vector<int> xs;
        for (size_t i = 0; i < control.slots_count(); ++i) xs.push_back(control.slot_at(i)->position().x);
        return xs;
    }
    std::vector<int> target_xs(const NecessaryObjectsByNameControl& control) const {
        std::vector<int> xs;
        for (size_t i = 0; i < control.slots_count(); ++i) xs.push_back(control.slot_target_at(i).x);
        return xs;
    }
    kolta::fw::HandlingResult send(NecessaryObjectsByNameControl& control, const kolta::fw::events::Event& event) {
        return control.process_event(event);
    }
    void settle(NecessaryObjectsByNameControl& control) {
        for (int i = 0; i < 200; ++i) control.update(0.032f);
    }

    gui_test::Scratch scratch{"by_name_list"};
    gui_test::PropertyDatabases databases{
        scratch,
        "<root><gui><necessary_objects_by_name position=\"0; 0\" dimensions=\"120; 20\" slot_distance=\"10\" "
        "delimeter_image=\"delimiter\"/></gui></root>",
        "<root><gui><necessary_objects_by_name font=\"normal\" small_font=\"small\" color=\"0; 0; 255\" "
        "active_color=\"0; 255; 0\"/></gui></root>"};
    gui_test::Skins skins{scratch, "<root/>", kNames};
    kolta::fw_game::logic::BaseGameSession session;
    std::shared_ptr<kolta::fw_game::logic::BaseGame> game = std::make_shared<kolta::fw_game::logic::BaseGame>();
    std::shared_ptr<BrevinorScene> scene = std::make_shared<BrevinorScene>("hall");
    ListOwner owner;
    std::shared_ptr<Fw::MemoryImage> target = lw_engine_fakes::filled_image(200, 40, 0);
    std::vector<std::shared_ptr<kolta::fw_game::logic::BaseSceneObject>> hinted;
    std::vector<std::string> taken;
    kolta::fw::Input input;
};

TEST_F(ByNameList, ReadsItsLayoutAndStyleAndFollowsADesignersEdit) {
    auto control = make_control();
    EXPECT_EQ(NecessaryObjectsByNameControl::layout_path(), "root/gui/necessary_objects_by_name");
    EXPECT_EQ(control->get_dimensions(), Dimensions2<int>(120, 20));
    EXPECT_EQ(control->slot_distance(), 10);
    EXPECT_EQ(control->font(), owner.fonts["normal"]);
    EXPECT_EQ(control->small_font(), owner.fonts["small"]);
    EXPECT_EQ(control->color(), Fw::Color(0, 0, 255, 255));
    EXPECT_EQ(control->active_color(), Fw::Color(0, 255, 0, 255));
    EXPECT_TRUE(control->delimiter());
    EXPECT_TRUE(control->needs_layout());

    add_item("cup");
    draw(*control);
    EXPECT_FALSE(control->needs_layout());
    databases.lang()->properties("root/gui/necessary_objects_by_name")->property("color")->set_value("9; 8; 7");
    EXPECT_EQ(control->slot_at(0)->color(), Fw::Color(9, 8, 7, 255));
    EXPECT_TRUE(control->needs_layout());
    draw(*control);
    databases.common()->properties("root/gui/necessary_objects_by_name")->property("slot_distance")->set_value("4");
    EXPECT_EQ(control->slot_distance(), 4);
    EXPECT_TRUE(control->needs_layout());
    // An unknown name only flags a layout.
    draw(*control);
    control->refresh_name("nothing");
    EXPECT_TRUE(control->needs_layout());
    EXPECT_THROW(control->slot_at(1), std::out_of_range);
    EXPECT_THROW(control->slot_target_at(1), std::out_of_range);
    EXPECT_THROW(control->slot_size_at(1), std::out_of_range);
}

TEST_F(ByNameList, NamesWiderThanTheControlUseTheSmallFont) {
    struct Case {
        int width;
        bool small_font;
        bool small_used;
        int start;
    };
    // "Cup", "Lamp", "Book": 30 + 40 + 40 + 2 x 10 = 130 in the normal font, 75 in the small one.
    const Case cases[] = {{140, true, false, 5}, {120, true, true, 22}, {120, false, false, -5}};
    add_item("cup");
    add_item("lamp");
    add_item("book");
    for (const Case& c : cases) {
        if (!c.small_font) owner.fonts.erase("small");
        auto control = make_control();
        control->set_dimensions({c.width, 20});
        draw(*control);
        ASSERT_EQ(control->slots_count(), 3u);
        EXPECT_EQ(control->slot_at(0)->font(), c.small_used ? owner.fonts["small"] : owner.fonts["normal"]) << c.width;
        EXPECT_EQ(control->slot_target_at(0).x, c.start) << c.width;
    }
}

TEST_F(ByNameList, DelimitersSitCentredInTheGapsBetweenNames) {
    add_item("cup");
    auto one = make_control();
    one->set_dimensions({200, 20});
    draw(*one);
    for (int x = 0; x < 200; ++x) ASSERT_FALSE(red(pixel(*target, x, 8))) << x;

    add_item("lamp");
    add_item("book");
    auto three = make_control();
    three->set_dimensions({200, 20});
    draw(*three);
    settle(*three);
    target = lw_engine_fakes::filled_image(200, 40, 0);
    draw(*three);
    // Start (200 - 130) / 2 = 35: names at 35, 75, 125; delimiters at x + w + 5 - 2, y = 10 - 3.
    EXPECT_EQ(slot_xs(*three), (std::vector<int>{35, 75, 125}));
    for (const int x : {68, 118}) {
        EXPECT_TRUE(red(pixel(*target, x, 7))) << x;
        EXPECT_TRUE(red(pixel(*target, x + 3, 12))) << x;
        EXPECT_FALSE(red(pixel(*target, x, 6))) << x;
        EXPECT_FALSE(red(pixel(*target, x + 4, 7))) << x;
    }
    EXPECT_FALSE(red(pixel(*target, 168, 7)));
}

TEST_F(ByNameList, RemainingNamesSlideToTheirNewPlacesAndNewOnesEnterFromTheRight) {
    add_item("cup");
    add_item("lamp");
    add_item("book");
    auto control = make_control();
    control->set_dimensions({200, 20});
    draw(*control);
    // New names start at the right edge, one after the other.
    EXPECT_EQ(slot_xs(*control), (std::vector<int>{200, 240, 290}));
    settle(*control);
    EXPECT_EQ(slot_xs(*control), (std::vector<int>{35, 75, 125}));
    const auto first = control->slot_at(0);

    owner.items.erase(owner.items.begin() + 1);
    control->invalidate_layout();
    draw(*control);
    // (200 - 80) / 2 = 60: the kept slots start from where they were.
    EXPECT_EQ(control->slot_at(0), first);
    EXPECT_EQ(target_xs(*control), (std::vector<int>{60, 100}));
    EXPECT_EQ(slot_xs(*control), (std::vector<int>{35, 125}));
    control->update(0.032f);
    EXPECT_EQ(slot_xs(*control), (std::vector<int>{37, 122}));
    EXPECT_FLOAT_EQ(control->slot_target_at(0).fraction_x, 0.5f);
    settle(*control);
    EXPECT_EQ(slot_xs(*control), (std::vector<int>{60, 100}));
    EXPECT_EQ(control->slot_target_at(0).fraction_x, 0.0f);

    add_item("key");
    control->invalidate_layout();
    draw(*control);
    // 30 + 40 + 30 + 20 = 120: start 40; the new name starts at the right edge.
    EXPECT_EQ(target_xs(*control), (std::vector<int>{40, 80, 130}));
    EXPECT_EQ(slot_xs(*control), (std::vector<int>{60, 100, 200}));
    // A long frame lands on the targets instead of overshooting them.
    control->update(1.0f);
    EXPECT_EQ(slot_xs(*control), (std::vector<int>{40, 80, 130}));
}

TEST_F(ByNameList, PointingHighlightsOneNameAtATime) {
    add_item("cup");
    add_item("lamp");
    auto control = make_control();
    control->set_dimensions({200, 20});
    draw(*control);
    settle(*control);
    // Names at 60 (30 wide) and 100 (40 wide).
    const Fw::Color normal(0, 0, 255, 255);
    const Fw::Color active(0, 255, 0, 255);
    input.set_cursor_position({70, 5});
    EXPECT_TRUE(send(*control, kolta::fw::PositionEvent(input, 0, 0)));
    EXPECT_EQ(control->slot_at(0)->color(), active);
    EXPECT_EQ(control->hovered(), control->slot_at(0));
    input.set_cursor_position({110, 5});
    EXPECT_TRUE(send(*control, kolta::fw::PositionEvent(input, 0, 0)));
    EXPECT_EQ(control->slot_at(0)->color(), normal);
    EXPECT_EQ(control->slot_at(1)->color(), active);
    input.set_cursor_position({95, 5});
    EXPECT_FALSE(send(*control, kolta::fw::PositionEvent(input, 0, 0)));
    EXPECT_EQ(control->slot_at(1)->color(), normal);
    EXPECT_FALSE(control->hovered());
    // An event another control processed is left alone.
    kolta::fw::Control other;
    kolta::fw::PositionEvent handled(input, 0, 0);
    handled.set_processed_by(&other);
    input.set_cursor_position({70, 5});
    EXPECT_FALSE(send(*control, handled));
    EXPECT_FALSE(control->hovered());
}

TEST_F(ByNameList, AClickOnAMultiItemsNameHintsAtOneOfItsLiveParts) {
    auto multi = std::make_shared<MultiItemByNameSceneObject>("pair");
    auto left = lw_engine_fakes::picture_object<ItemByNameSceneObject>("pair_1", 0);
    auto right = lw_engine_fakes::picture_object<ItemByNameSceneObject>("pair_2", 0);
    for (const auto& part : {left, right}) {
        scene->add_object(part);
        multi->add_part(part);
    }
    scene->add_object(multi);
    owner.items.push_back(multi);
    add_item("cup");
    auto control = make_control();
    control->set_dimensions({200, 20});
    draw(*control);
    settle(*control);
    const auto inside_slot = [&](size_t index) {
        const Point2<int> at = control->slot_at(index)->position();
        return Point2<int>{at.x + 2, at.y + 2};
    };
    input.set_cursor_position(inside_slot(0));
    send(*control, kolta::fw::PositionEvent(input, 0, 0));
    kolta::crt_srand(7);
    EXPECT_TRUE(send(*control, kolta::fw::SelectPressEvent(input)));
    kolta::crt_srand(7);
    const auto expected = Fw::Rand() % 2 == 0 ? left : right;
    input.set_cursor_position(inside_slot(1));
    send(*control, kolta::fw::PositionEvent(input, 0, 0));
    EXPECT_TRUE(send(*control, kolta::fw::SelectPressEvent(input)));
    ASSERT_EQ(hinted.size(), 2u);
    EXPECT_EQ(hinted[0], expected);
    EXPECT_EQ(hinted[1], owner.items[1]);
    // Without a hovered name a click does nothing.
    input.set_cursor_position({0, 30});
    send(*control, kolta::fw::PositionEvent(input, 0, 0));
    EXPECT_FALSE(send(*control, kolta::fw::SelectPressEvent(input)));
    EXPECT_EQ(hinted.size(), 2u);
}

TEST_F(ByNameList, ARightClickTakesTheNamedObjectOnlyWithTheCheatFlag) {
    add_item("cup");
    auto control = make_control();
    control->set_dimensions({200, 20});
    draw(*control);
    settle(*control);
    input.set_cursor_position({90, 5});
    EXPECT_TRUE(send(*control, kolta::fw::ContextPressEvent(input)));
    EXPECT_TRUE(taken.empty());
    // Outside the control nothing happens.
    input.set_cursor_position({90, 30});
    EXPECT_FALSE(send(*control, kolta::fw::ContextPressEvent(input)));

    CheatEnabled cheat;
    input.set_cursor_position({90, 5});
    EXPECT_TRUE(send(*control, kolta::fw::ContextPressEvent(input)));
    EXPECT_EQ(taken, (std::vector<std::string>{"take_object cup true"}));
    // Inside the control but on no name: consumed, nothing taken.
    input.set_cursor_position({5, 5});
    EXPECT_TRUE(send(*control, kolta::fw::ContextPressEvent(input)));
    EXPECT_EQ(taken.size(), 1u);
}

TEST_F(ByNameList, SlotsFollowTheirObjectsAcrossLayoutsAndDeadOnesAreDropped) {
    auto cup = add_item("cup");
    add_item("lamp");
    auto control = make_control();
    control->set_dimensions({200, 20});
    EXPECT_EQ(control->slots_count(), 0u);
    draw(*control);
    ASSERT_EQ(control->slots_count(), 2u);
    EXPECT_EQ(control->slot_index(*cup), 0);
    EXPECT_EQ(control->slot_size_at(1), Dimensions2<int>(40, 20));
    const auto kept = control->slot_at(1);
    std::reverse(owner.items.begin(), owner.items.end());
    control->invalidate_layout();
    draw(*control);
    EXPECT_EQ(control->slot_at(0), kept);
    EXPECT_EQ(control->slot_index(*cup), 1);
    owner.items.pop_back();
    scene->remove_object(cup.get());
    cup.reset();
    control->invalidate_layout();
    draw(*control);
    EXPECT_EQ(control->slots_count(), 1u);
    EXPECT_EQ(control->slot_index(*owner.items[0]), 0);
    // Without a font nothing is listed.
    owner.fonts.clear();
    auto bare = make_control();
    draw(*bare);
    EXPECT_EQ(bare->slots_count(), 0u);
}

}  // namespace

namespace {

// Turns "debug/@design_mode" on for one test.
class DesignMode {
public:
    DesignMode() { set(true); }
    ~DesignMode() { set(false); }

private:
    static void set(bool on) {
        kolta::fw::app_config().set("debug/@design_mode", on);
        kolta::fw::settings::config_keys().debug_design_mode.read();
    }
};

TEST_F(ByNameList, DesignModeGivesEachNameAnEditableSpotThatIsNeverSaved) {
    add_item("cup");
    add_item("lamp");
    DesignMode design;
    auto control = make_control();
    control->set_dimensions({200, 20});
    draw(*control);
    ASSERT_EQ(control->design_spots().size(), 2u);
    const auto& spot = *control->design_spots()[1];
    EXPECT_EQ(spot.get_text_path(), "root/object_names/hall/@lamp");
    EXPECT_EQ(spot.get_property_holder().path(), "for_remove/necessary_objects_by_name/object_names/slot_2");
    EXPECT_TRUE(spot.get_property_holder().properties()->is_transient());
    EXPECT_TRUE(spot.get_rect_holder().properties()->is_transient());
    EXPECT_EQ(spot.get_rect_holder().position(), Point2<int>(100, 0));
    EXPECT_EQ(spot.get_rect_holder().dimensions(), Dimensions2<int>(40, 20));
    // A shorter list keeps only its own spots.
    owner.items.pop_back();
    control->invalidate_layout();
    draw(*control);
    EXPECT_EQ(control->design_spots().size(), 1u);
}

}  // namespace
