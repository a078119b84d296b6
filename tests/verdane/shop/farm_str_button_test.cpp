// The farm's text button sounds where the plain string button keeps quiet: entering,
// pressing, releasing and leaving play its style's sound for each state, the farm's
// simple button click unless the style names another.
#include "verdane/shop/farm_str_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/input.h"

namespace {

using kolta::verdane::FarmStrButton;

struct FarmStrButtonTest : ::testing::Test {
    FarmStrButtonTest() { root.set_dimensions({200, 200}); }

    // The sounds of one pass of the cursor: in, press, release inside, out.
    std::vector<std::string> sounds_of_a_click(FarmStrButton& button, int& clicks) {
        std::vector<std::string> sounds;
        button.set_sound_handler([&sounds](const std::string& name) { sounds.push_back(name); });
        button.set_on_click([&clicks] { ++clicks; });
        kolta::fw::Input input;
        input.set_cursor_position({5, 5});
        button.process_event(kolta::fw::PositionEvent(input, 0, 0));
        button.process_event(kolta::fw::SelectPressEvent(input));
        button.process_event(kolta::fw::SelectReleaseEvent(input));
        input.set_cursor_position({150, 150});
        button.process_event(kolta::fw::PositionEvent(input, 0, 0));
        return sounds;
    }

    gui_test::Scratch scratch{"farm_str_button"};
    gui_test::PropertyDatabases databases{
        scratch, "<root/>",
        "<root><styles><normal/><shop sound_path=\"data/sounds/shop/buy_%state%\"/></styles>"
        "<buttons><ok dimensions=\"60; 20\"/><buy dimensions=\"60; 20\"/><plain dimensions=\"60; 20\"/></buttons>"
        "</root>"};
    gui_test::Skins skins{scratch, "<root/>", "<root/>"};
    kolta::fw::Control root;
};

TEST_F(FarmStrButtonTest, EveryStateChangePlaysTheStylesSound) {
    // The style is the layout's default: each case has a layout node of its own.
    const struct {
        const char* layout;
        const char* style;
        const char* pattern;
    } cases[] = {{"root/buttons/ok", "root/styles/normal", "data/sounds/buttons/simple_button_"},
                 {"root/buttons/buy", "root/styles/shop", "data/sounds/shop/buy_"},
                 {"root/buttons/plain", "", "data/sounds/buttons/simple_button_"}};
    for (const auto& c : cases) {
        FarmStrButton button(root, c.layout, c.style);
        int clicks = 0;
        const std::vector<std::string> sounds = sounds_of_a_click(button, clicks);
        const std::string p = c.pattern;
        EXPECT_EQ(sounds, (std::vector<std::string>{p + "activated", p + "selected", p + "deselected", p + "deactivated"}))
            << "style \"" << c.style << "\"";
        EXPECT_EQ(clicks, 1) << c.style;
    }
}

}  // namespace
