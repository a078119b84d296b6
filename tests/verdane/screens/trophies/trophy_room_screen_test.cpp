// The trophy room: a transparent pixel of a trophy neither outlines it nor opens its
// tooltip; the tooltip is clamped at the right and bottom edges and mirrored at the left
// and top ones; the contour is built once per change of trophy; the tooltip's text; the
// trophies as the profile gives them, with their progress and bonus.
#include "verdane/screens/trophies/trophy_room_screen.h"

#include <gtest/gtest.h>

#include "framework/images/memory_image.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/value_selecters.h"
#include "verdane/bouquets/trophy.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/game/profiles/user.h"
#include "verdane/screens/fakes.h"
#include "verdane/widgets/farm_text_controls.h"

namespace {

using kolta::verdane::TooltipOffsets;
using kolta::verdane::TrophyRoomEntry;
using kolta::verdane::TrophyRoomScreen;

// Clear on its left half, solid on its right half.
std::shared_ptr<Fw::MemoryImage> half_solid(int size) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(size, size);
    auto* bits = image->GetBits();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            bits[y * size + x] = x < size / 2 ? 0x00000000u : 0xFFC08040u;
    return image;
}

class TrophyRoomScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        resources.images["data/trophy_room_a3d/trophys/cup_1"] = half_solid(40);
        resources.images["data/trophy_room_a3d/trophys/star_0"] = half_solid(20);
        TrophyRoomEntry cup;
        cup.name = "cup";
        cup.level = 1;
        TrophyRoomEntry star;
        star.name = "star";
        TrophyRoomEntry hidden;
        hidden.name = "cup";
        hidden.level = 1;
        hidden.enabled = false;
        TrophyRoomEntry missing;
        missing.name = "ghost";
        fake_host().trophies = {cup, star, hidden, missing};
    }
    void TearDown() override { system().clear(); }
    std::shared_ptr<TrophyRoomScreen> open() {
        auto screen = std::make_shared<TrophyRoomScreen>(host());
        system().push(screen);
        frames(3);
        return screen;
    }
};

TEST_F(TrophyRoomScreenTest, OnlyEnabledTrophiesWithAPictureAreShown) {
    auto screen = open();
    ASSERT_EQ(screen->trophy_images().size(), 2u);
    EXPECT_EQ(screen->trophy_images()[0]->name, "cup");
    EXPECT_EQ(screen->trophy_images()[1]->name, "star");
}

TEST_F(TrophyRoomScreenTest, ATransparentPixelNeitherOutlinesNorOpensTheTooltip) {
    auto screen = open();
    auto& cup = *screen->trophy_images()[0];
    EXPECT_FALSE(screen->hover(cup, {5, 5}));
    EXPECT_FALSE(cup.hovered);
    EXPECT_FALSE(cup.tooltip->is_visible());
    picture();
    EXPECT_EQ(screen->contour_builds(), 0);
    EXPECT_TRUE(screen->hover(cup, {30, 5}));
    EXPECT_TRUE(cup.hovered);
    EXPECT_TRUE(cup.tooltip->is_visible());
    picture();
    EXPECT_EQ(screen->contour_builds(), 1);
}

// The designer moves a picture through its node: a stored "position" places the picture
// and its hit area, a move in the editor takes both along, and its size is never saved;
// in design mode the contour's kinds are offered.
TEST_F(TrophyRoomScreenTest, APicturesNodePlacesItAndTheDesignerMovesIt) {
    use_layout(R"(<root><trophy_room_screen><trophys><cup_1 position="300; 200"/></trophys></trophy_room_screen></root>)",
               "<root/>", "<root/>");
    kolta::properties::PropertyValueSelecters registry;
    kolta::properties::set_property_value_selecters(&registry);
    auto screen = open();
    kolta::properties::set_property_value_selecters(nullptr);
    auto& cup = *screen->trophy_images()[0];
    EXPECT_EQ(cup.spot->get_rect().left, 300);
    EXPECT_EQ(cup.hit_control->get_position(), (kolta::math::Point2<int>{300, 200}));
    ASSERT_TRUE(cup.holder);
    const kolta::properties::Property* size = cup.holder->properties()->own_property("dimensions");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->value(), "50; 50");
    EXPECT_TRUE(size->is_transient());

    cup.holder->set_position({120, 80});
    frame();
    EXPECT_EQ(cup.hit_control->get_position(), (kolta::math::Point2<int>{120, 80}));
    EXPECT_TRUE(screen->hover(cup, {145, 85})) << "the hit area moved with the picture";

    const auto* kinds = dynamic_cast<const kolta::properties::StringsContainerPropertyValueSelecter*>(
        registry.find("root/trophy_room_screen/contours/item_in_hand", "contour_type").get());
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->choices(), (std::vector<std::string>{"inside", "outside", "both"}));
}

// Every cup hears every move of the pointer: the cup the pointer went to takes the move and
// opens its tooltip, and the cup it left closes its own all the same, whichever hears the
// move first.
TEST_F(TrophyRoomScreenTest, MovingFromOneCupToTheNextLeavesOnlyTheNextsTooltip) {
    use_layout(R"(<root><trophy_room_screen><trophys><cup_1 position="0; 0"/><star_0 position="100; 0"/>
                  </trophys></trophy_room_screen></root>)",
               "<root/>", "<root/>");
    auto screen = open();
    auto& cup = *screen->trophy_images()[0];
    auto& star = *screen->trophy_images()[1];
    const auto move_to = [](kolta::math::Point2<int> at, std::initializer_list<kolta::fw::Control*> order) {
        kolta::fw::Input input;
        input.set_cursor_position(at);
        const kolta::fw::PositionEvent move(input, 0, 0);
        for (kolta::fw::Control* control : order)
            if (control->handle(move) && !move.processed_by()) move.set_processed_by(control);
    };
    move_to({30, 5}, {star.hit_control.get(), cup.hit_control.get()});
    frames(30);
    ASSERT_TRUE(cup.tooltip->is_visible());
    move_to({115, 5}, {star.hit_control.get(), cup.hit_control.get()});
    frames(30);
    EXPECT_TRUE(star.tooltip->is_visible());
    EXPECT_TRUE(star.hovered);
    EXPECT_FALSE(cup.hovered);
    EXPECT_FALSE(cup.tooltip->is_visible()) << "the cup left behind keeps no tooltip";
}

TEST_F(TrophyRoomScreenTest, TheContourIsBuiltOncePerChangeOfTrophy) {
    auto screen = open();
    const auto& cup = screen->trophy_images()[0]->image;
    const auto& star = screen->trophy_images()[1]->image;
    screen->contour(cup);
    screen->contour(cup);
    EXPECT_EQ(screen->contour_builds(), 1);
    screen->contour(star);
    screen->contour(cup);
    screen->contour(cup);
    EXPECT_EQ(screen->contour_builds(), 3);
}

TEST_F(TrophyRoomScreenTest, TheTooltipIsClampedRightAndBottomAndMirroredLeftAndTop) {
    const TooltipOffsets offsets;
    struct Case {
        kolta::math::Point2<int> cursor;
        kolta::math::Point2<int> expected;
        bool across, down;
    };
    const Case cases[] = {
        {{500, 400}, {428, 340}, false, false},
        {{1020, 400}, {924, 350}, false, false},
        {{500, 800}, {438, 718}, false, false},
        {{20, 400}, {-28, 340}, true, false},
        {{500, 20}, {428, 30}, false, true},
        {{20, 20}, {-28, 30}, true, true},
    };
    for (const Case& c : cases) {
        kolta::fw::Tooltip tooltip;
        tooltip.set_dimensions({100, 50});
        kolta::verdane::place_tooltip(tooltip, c.cursor, offsets, 1024, 768);
        EXPECT_EQ(tooltip.get_position().x, c.expected.x) << c.cursor.x << "," << c.cursor.y;
        EXPECT_EQ(tooltip.get_position().y, c.expected.y) << c.cursor.x << "," << c.cursor.y;
        EXPECT_EQ(tooltip.is_mirrored(), c.across);
        EXPECT_EQ(tooltip.is_mirrored_vertically(), c.down);
    }
}

TEST_F(TrophyRoomScreenTest, TheTooltipTextFollowsTheLevel) {
    use_layout("<root/>", "<root/>",
               R"(<root><trophies><cup name="Cup" desc="Win" next="Next: %count%" this="First cup"/>)"
               R"(<trophy_room_pattern mask="%name%|%desc%|%level%|%next%"/></trophies></root>)");
    TrophyRoomEntry entry;
    entry.name = "cup";
    EXPECT_EQ(TrophyRoomScreen::tooltip_text(entry), L"First cup");
    entry.level = 2;
    entry.progress.set(L"%count%", L"3 / 5");
    EXPECT_EQ(TrophyRoomScreen::tooltip_text(entry), L"Cup|Win|2|Next: 3 / 5");
    entry.max_level = 2;
    EXPECT_EQ(TrophyRoomScreen::tooltip_text(entry), L"Cup|Win|2|");
}

TEST_F(TrophyRoomScreenTest, ATrophyWithNoNextLevelShowsNoCountPlaceholder) {
    use_layout("<root/>", "<root/>",
               R"(<root><trophies><cup name="Cup" desc="Win" next="Next:"/>)"
               R"(<trophy_room_pattern mask="%name%\n%desc%\n%next% %count%"/></trophies></root>)");
    TrophyRoomEntry entry;
    entry.name = "cup";
    entry.level = 1;
    entry.max_level = 1;
    EXPECT_EQ(TrophyRoomScreen::tooltip_text(entry), L"Cup\\nWin");
}

TEST_F(TrophyRoomScreenTest, TheProfilesTrophiesBringTheirProgressAndBonusIntoTheTooltip) {
    use_layout("<root/>", "<root/>",
               R"(<root><trophies><hunter name="Hunter" desc="Kill bugs" next="Next: %count%" this="First"/>)"
               R"(<trophy_room_pattern mask="%name%|%level%|%next%|%bonus_percent% pc"/></trophies></root>)");
    add_database("trophy", R"(<root><trophies trophys="hunter; idle">
      <hunter max_level="3">
        <level_1 bonuses="percent_hero_attack_bug_add"><percent_hero_attack_bug_add percent="0.05"/></level_1>
        <level_2 condtions="bug_killed" bonuses="percent_hero_attack_bug_add">
          <bug_killed count="200"/><percent_hero_attack_bug_add percent="0.10"/></level_2>
      </hunter>
      <idle max_level="1" enabled="false"/>
    </trophies></root>)");
    kolta::verdane::User user{L"Anna", "0"};
    ASSERT_EQ(user.trophies().trophies().size(), 2u);
    user.trophies().trophies()[0]->set_level(1);
    user.properties().parameters["bug_killed"] = "123";
    fake_host().player = &user;
    fake_host().profile_trophies = true;

    const auto entries = fake_host().trophy_room_entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "hunter");
    EXPECT_EQ(entries[0].level, 1);
    EXPECT_EQ(entries[0].max_level, 3);
    EXPECT_TRUE(entries[0].enabled);
    EXPECT_EQ(TrophyRoomScreen::tooltip_text(entries[0]), L"Hunter|1|Next: 123 / 200|5 pc");
    EXPECT_EQ(entries[1].name, "idle");
    EXPECT_FALSE(entries[1].enabled);

    // A trophy without a next level shows no progress; no profile, no trophies.
    user.trophies().trophies()[0]->set_level(3);
    EXPECT_EQ(TrophyRoomScreen::tooltip_text(fake_host().trophy_room_entries()[0]), L"Hunter|3||15 pc");
    fake_host().player = nullptr;
    EXPECT_TRUE(fake_host().trophy_room_entries().empty());
}

// The tooltip's text box clips what it draws: it reaches below its last line as far as
// the glyphs' feet go past the font's descent, so that the foot of a "p" shows whole.
TEST_F(TrophyRoomScreenTest, TheTooltipsTextBoxHoldsTheFeetOfItsLastLine) {
    use_layout("<root/>",
               R"(<root><trophy_room_screen><tooltip_text max_width="300" font="default")"
               R"( color="70; 45; 20; 255"/></trophy_room_screen></root>)",
               R"(<root><trophies><cup name="Cup" desc="A cup of tea"/>)"
               R"(<trophy_room_pattern mask="%name%\n%desc%"/></trophies></root>)");
    // The text reads its look ("font", "max_width") from its layout node, as in the game.
    kolta::fw::set_text_property_binding(true);
    struct Unbind {
        ~Unbind() { kolta::fw::set_text_property_binding(false); }
    } unbind;
    auto& font = static_cast<gui_test::BoxFont&>(*resources.font);
    for (const int feet : {0, 4}) {
        font.feet = feet;
        auto screen = open();
        auto& text = *screen->trophy_images()[0]->tooltip_text;
        const auto [width, height] = text.get_markup().get_text_dimensions();
        ASSERT_EQ(height, 40) << "two lines of the box font";
        EXPECT_EQ(text.get_dimensions().height, height + feet) << feet;

        // Drawn as the tooltip draws it, clipped to the box: the lowest inked row is the feet's.
        Fw::MemoryImage drawn;
        drawn.Create(width + 10, height + 20);
        Fw::Graphics g(&drawn);
        text.draw_at(g, 0, 0);
        int lowest = -1;
        for (int y = 0; y < drawn.GetHeight(); ++y)
            for (int x = 0; x < drawn.GetWidth(); ++x)
                if (pixel(drawn, x, y) >> 24 != 0) lowest = y;
        EXPECT_EQ(lowest, height + feet - 1) << feet;
        system().clear();
    }
}

}  // namespace
