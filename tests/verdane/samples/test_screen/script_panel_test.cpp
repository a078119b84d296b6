#include "verdane/samples/test_screen/script_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "kolta/fw/gui/controls/control.h"
#include "scripting/fakes.h"

namespace {

using kolta::verdane::ScriptPanel;

class ScriptPanelTest : public scripting_fakes::LuaTest {
protected:
    // The game's own script, with the host's print caught.
    std::string load_game_script() {
        // The source tree's data/ beside tests/data, which need not exist.
        const std::string test_data = KOLTA_TEST_DATA_DIR;
        std::ifstream file(test_data.substr(0, test_data.rfind("tests/data")) + "data/scripts/test_control.lua");
        std::stringstream text;
        text << file.rdbuf();
        if (text.str().empty()) return "test_control.lua not found";
        return run("function print_vd(text) printed = text end\n" + text.str());
    }
    static constexpr float dt = 0.01f;
    // Steps until the script's clock has run the seconds.
    static void run_for(ScriptPanel& panel, float seconds) {
        const int steps = int(std::lround(seconds / dt));
        for (int i = 0; i < steps; ++i) panel.drive(dt);
    }
};

TEST_F(ScriptPanelTest, TheGameScriptSwingsTheBoxAndHidesIt) {
    ASSERT_EQ(load_game_script(), "");
    ScriptPanel panel;
    panel.drive(dt);
    EXPECT_TRUE(panel.driven());
    EXPECT_NEAR(panel.box().get_position().x, 16 + 120 * dt, 1.0);
    EXPECT_EQ(panel.box().get_position().y, 104);
    EXPECT_EQ(eval("printed"), "test_control.lua: driving a control of 48; 32 at (" +
                                   std::to_string(panel.box().get_position().x) + "; 104)");
    run_for(panel, 2.0f - dt);
    EXPECT_NEAR(panel.box().get_position().x, 256, 120 * dt + 1);
    EXPECT_TRUE(panel.box().is_visible());
    run_for(panel, 1.75f);
    EXPECT_FALSE(panel.box().is_visible());
    run_for(panel, 0.5f);
    EXPECT_TRUE(panel.box().is_visible());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ScriptPanelTest, ABrokenOrMissingScriptLeavesTheBoxStanding) {
    ScriptPanel panel;
    const auto start = panel.box().get_position();
    panel.drive(0.01f);
    EXPECT_FALSE(panel.driven());

    ASSERT_EQ(run("calls = 0 function drive_test_control(control) calls = calls + 1 error('stuck') end"), "");
    panel.drive(0.01f);
    panel.drive(0.01f);
    EXPECT_FALSE(panel.driven());
    EXPECT_EQ(eval("calls"), "1");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("stuck"), std::string::npos);
    EXPECT_EQ(panel.box().get_position().x, start.x);
}

}  // namespace
