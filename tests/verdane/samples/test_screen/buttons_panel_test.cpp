#include "verdane/samples/test_screen/buttons_panel.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/spots/animation_spot.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/controls/scroll_bar.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"

namespace {

TEST(ButtonsPanelTest, ItsButtonsClickCheckAndFadeAndItsPiecesRun) {
    gui_test::Scratch scratch("buttons_panel");
    gui_test::PropertyDatabases databases(scratch);
    gui_test::Skins skins(scratch, "<root/>");
    kolta::verdane::ButtonsPanel panel;
    kolta::fw::Input input;
    std::vector<std::string> sounds;
    panel.push().set_sound_handler([&](const std::string& name) { sounds.push_back(name); });
    const auto at = panel.push().get_absolute_position();
    input.set_cursor_position({at.x + 5, at.y + 5});
    panel.push().process_event(kolta::fw::PositionEvent(input, 0, 0));
    panel.push().process_event(kolta::fw::SelectPressEvent(input));
    panel.push().process_event(kolta::fw::SelectReleaseEvent(input));
    EXPECT_EQ(panel.clicks(), 1);
    EXPECT_TRUE(panel.push().get_tooltip()) << "shown while the cursor is over the button";
    EXPECT_EQ(sounds, (std::vector<std::string>{"sounds/buttons/push_activated", "sounds/buttons/push_selected",
                                                "sounds/buttons/push_deselected"}));

    EXPECT_TRUE(panel.faded().is_visible());
    panel.check().set_checked(true);
    EXPECT_FALSE(panel.faded().is_visible()) << "not faded in yet: the hide ends at once";
    panel.check().set_checked(false);
    EXPECT_TRUE(panel.faded().is_visible());
    EXPECT_TRUE(panel.faded().has_running_visibility_effect()) << "the picture fades in";

    EXPECT_EQ(panel.spot().get_frame_count(), 4);
    EXPECT_TRUE(panel.spot().is_playing());
    panel.scroll().on_update(0);
    EXPECT_TRUE(panel.scroll().is_bar_visible(kolta::fw::ScrollablePanel::vertical));

    // The ruler's bar: a held right arrow moves the ruler one step, the thumb follows.
    panel.ruler_bar().arrow(1).set_selected(true);
    panel.ruler_bar().on_update(0.01f);
    EXPECT_EQ(panel.ruler_offset(), -20);
    EXPECT_GT(panel.ruler_bar().thumb().get_position().x, 16);
    panel.ruler_bar().scroll_to(10000);
    EXPECT_EQ(panel.ruler_offset(), 170 - 600);

    // The list's farm-look bar (the built-in look without the farm's pictures) scrolls the list.
    EXPECT_EQ(panel.list_bar().get_orientation(), kolta::fw::ScrollBarControl::vertical);
    panel.list_bar().scroll_to(10000);
    EXPECT_EQ(panel.scroll().get_content()->get_position().y, 100 - 12 * 16);
}

}  // namespace
