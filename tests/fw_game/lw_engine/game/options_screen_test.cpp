#include "fw_game/lw_engine/game/options_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/widgets/widget_manager.h"
#include "fw_game/fakes.h"
#include "fw_game/gui/game_screen_system.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/controls/edit_controls.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "properties/property_manager_selecter.h"

using namespace kolta::fw_game::lw_engine;
namespace settings = kolta::fw::settings;

namespace {

class OptionsScreenTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        write_file("common.xml", "<root/>");
        kolta::fw::PropertyManagerSelecter::set_instance(&registry);
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        // The buttons' captions read their fonts and colours from the language database.
        write_file("lang.xml", "<root/>");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
        system.init();
        settings::set_full_screen(true);
        settings::set_wide_screen(false);
        settings::set_custom_cursor(true);
        settings::set_sfx_volume(40);
        settings::set_music_volume(60);
    }
    void TearDown() override {
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        ScratchFolderTest::TearDown();
    }
    std::unique_ptr<OptionsScreen> open() {
        OptionsScreen::Display display;
        display.windowed = [this] { return windowed; };
        display.switch_mode = [this](bool to_windowed) { calls.push_back(to_windowed ? "windowed" : "full screen"); };
        display.set_custom_cursors = [this](bool on) { calls.push_back(on ? "cursors on" : "cursors off"); };
        display.set_sfx_volume = [this](int percent) { calls.push_back("sfx " + std::to_string(percent)); };
        display.set_music_volume = [this](int percent) { calls.push_back("music " + std::to_string(percent)); };
        return std::make_unique<OptionsScreen>(system, display);
    }

    kolta::fw::PropertyManagerSelecter registry;
    Fw::WidgetManager widgets{nullptr};
    kolta::fw_game::gui::GameScreenSystem system{nullptr, &widgets};
    bool windowed = true;
    std::vector<std::string> calls;
};

TEST_F(OptionsScreenTest, OpeningInAWindowCorrectsTheStoredFullScreenOption) {
    auto options = open();
    EXPECT_FALSE(settings::get_full_screen()) << "the stored option follows the display";
    EXPECT_FALSE(options->full_screen_box().is_checked());
    EXPECT_TRUE(options->custom_cursor_box().is_checked());
    EXPECT_EQ(options->sfx_slider().get_percent(), 40);
    EXPECT_EQ(options->music_slider().get_percent(), 60);
    EXPECT_FALSE(options->is_changed());
    EXPECT_FALSE(options->wide_screen_box().is_visible()) << "a wide-screen label without a font hides its box";
}

TEST_F(OptionsScreenTest, CancelTakesBackTheLiveChangesAndStoresNothing) {
    auto options = open();
    options->music_slider().set_percent(10);
    options->on_music_slider(10);
    options->on_custom_cursor(false);
    EXPECT_TRUE(options->is_changed());
    calls.clear();
    options->cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"sfx 40", "music 60", "cursors on"}));
    EXPECT_EQ(settings::get_music_volume(), 60u);
}

TEST_F(OptionsScreenTest, OkStoresWhatChangedAndSwitchesTheDisplayOnlyWhenAsked) {
    {
        auto options = open();
        calls.clear();
        options->apply();
        EXPECT_TRUE(calls.empty()) << "nothing changed: nothing stored or switched";
    }
    {
        auto options = open();
        options->sfx_slider().set_percent(70);
        calls.clear();
        options->apply();
        EXPECT_EQ(settings::get_sfx_volume(), 70u);
        EXPECT_EQ(calls, (std::vector<std::string>{"cursors on"})) << "a volume alone switches no display";
    }
    {
        auto options = open();
        options->full_screen_box().set_checked(true);
        calls.clear();
        options->apply();
        EXPECT_TRUE(settings::get_full_screen());
        EXPECT_EQ(calls, (std::vector<std::string>{"full screen", "cursors on"}));
    }
}

}  // namespace
