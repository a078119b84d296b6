#include "verdane/game/app/farm_screen_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/controls/alpha_fade_effect.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace {

using namespace kolta::verdane;

struct Host : CursorHost {
    int number = 0;
    int framework_cursor() const override { return number; }
    void set_framework_cursor(int n) override { number = n; }
    bool left_button_down() const override { return false; }
    void push_group(const std::string&) override {}
    void pop_group() override {}
    void unload_group(const std::string&) override {}
};

class FarmScreenSystemTest : public ::testing::Test {
protected:
    FarmScreenSystemTest() {
        port.mouse_position = [this](int& x, int& y) {
            x = mouse_x;
            y = mouse_y;
            return mouse_readable;
        };
        port.client_size = [](int& w, int& h) {
            w = 1024;
            h = 768;
            return true;
        };
        port.show_cursor = [this](bool shown) { shows.push_back(shown); };
        port.property_window_active = [this] { return property_window; };
        system = std::make_unique<FarmScreenSystem>(nullptr, cursors, port, &widgets);
    }
    ~FarmScreenSystemTest() override { system.reset(); }

    VDResourceManager resources{[] {
        VDResourceManager::Backend b;
        b.image = [](const std::string&) { return nullptr; };
        b.animation = [](const std::string&) { return nullptr; };
        b.find_files = [](const std::string&) { return std::vector<std::string>{}; };
        return b;
    }()};
    Host host;
    CursorManager cursors{host, resources};
    Fw::WidgetManager widgets{nullptr};
    SystemCursorPort port;
    std::unique_ptr<FarmScreenSystem> system;
    std::vector<bool> shows;
    int mouse_x = 100, mouse_y = 100;
    bool mouse_readable = true;
    bool property_window = false;
};

TEST_F(FarmScreenSystemTest, APushedFarmScreenShowsAtOnce) {
    auto screen = std::make_shared<VDBasicScreen>();
    screen->control().set_visibility_effect(std::make_shared<kolta::fw::AlphaFadeControlVisibilityChangeEffect>(1.0f, 1.0f));
    screen->control().hide();
    system->push(screen);
    system->calculate();
    EXPECT_TRUE(screen->shown_by_push());
    EXPECT_TRUE(screen->control().is_visible());
    EXPECT_EQ(screen->control().get_visibility_effect(), nullptr);
}

TEST_F(FarmScreenSystemTest, CurrentScreenName) {
    EXPECT_EQ(system->current_screen_name(), "");
    auto screen = std::make_shared<VDBasicScreen>();
    screen->set_name("main_menu");
    system->push(screen);
    system->calculate();
    EXPECT_EQ(system->current_screen_name(), "main_menu");
}

TEST_F(FarmScreenSystemTest, WithCustomCursorsOffTheControllerNeverJoinsAndTheSystemCursorStays) {
    system->push(std::make_shared<VDBasicScreen>());
    system->calculate();
    system->push_over(std::make_shared<VDBasicScreen>());
    system->calculate();
    EXPECT_FALSE(system->cursor_ctrl_attached());
    EXPECT_FALSE(widgets.HasWidget(system->cursor_ctrl().get_widget()));
    EXPECT_TRUE(system->system_cursor_shown());
    EXPECT_TRUE(shows.empty());  // shown from the start: nothing to change
}

TEST_F(FarmScreenSystemTest, TheSystemCursorChangesOnlyOnAChangeOfState) {
    cursors.set_enabled(true);
    system->calculate();
    system->calculate();
    EXPECT_EQ(shows, std::vector<bool>{false});
    EXPECT_TRUE(system->cursor_ctrl_attached());
    // Out of the window (an edge is still inside), back in, then unreadable: left as it is.
    mouse_x = 1024;
    system->calculate();
    EXPECT_EQ(shows, std::vector<bool>{false});
    mouse_x = 1025;
    system->calculate();
    system->calculate();
    EXPECT_EQ(shows, (std::vector<bool>{false, true}));
    mouse_x = 10;
    system->calculate();
    EXPECT_EQ(shows, (std::vector<bool>{false, true, false}));
    mouse_readable = false;
    mouse_x = 5000;
    system->calculate();
    EXPECT_EQ(shows.size(), 3u);
    // The designer's property window wants the system cursor.
    mouse_readable = true;
    mouse_x = 10;
    property_window = true;
    system->calculate();
    EXPECT_EQ(shows, (std::vector<bool>{false, true, false, true}));
}

TEST_F(FarmScreenSystemTest, ClicksReachTheWidgetBeneathTheController) {
    cursors.set_enabled(true);
    kolta::fw::Control button;
    button.set_position({0, 0});
    button.set_dimensions({200, 200});
    widgets.AddWidget(button.get_widget());
    system->push(std::make_shared<VDBasicScreen>());
    system->calculate();
    ASSERT_TRUE(system->cursor_ctrl_attached());
    system->cursor_ctrl().set_dimensions({1024, 768});
    // The controller lies on top of every widget...
    EXPECT_EQ(widgets.GetWidgets().back(), system->cursor_ctrl().get_widget());
    // ...and the mouse finds the button under it.
    EXPECT_EQ(widgets.GetWidgetAt(50, 50, Fw::WF_ALLOW_MOUSE, nullptr, nullptr), button.get_widget());
    widgets.RemoveWidget(button.get_widget());
}

TEST_F(FarmScreenSystemTest, TheCoveredFarmScreenHidesAndTheTopOneShows) {
    auto below = std::make_shared<VDBasicScreen>();
    auto above = std::make_shared<VDBasicScreen>();
    system->push(below);
    system->calculate();
    below->set_shown_by_push(false);  // now under the visibility pass
    system->push_over(above);
    system->calculate();
    above->set_shown_by_push(false);
    system->calculate();
    EXPECT_FALSE(below->control().is_visible());
    system->pop();
    system->calculate();
    system->calculate();
    EXPECT_TRUE(below->control().is_visible());
}

}  // namespace
