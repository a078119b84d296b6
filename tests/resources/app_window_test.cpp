#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/fakes.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/config/config.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "platform/virtual_keys.h"
#include "properties/property_wnd.h"
#include "resources/app.h"
#include "resources/visual_holders_manager.h"

namespace {

namespace fs = std::filesystem;
using platform::Message;
using platform::Rect;

struct Received {
    std::uint32_t message;
    std::uint64_t wparam;
};

class RecordingScreens : public kolta::screens::ScreenSystem {
public:
    void after_calculate() override { ++calculations; }
    void window_created() override {
        ++windows_created;
        kolta::screens::ScreenSystem::window_created();
    }
    void window_message(std::uint32_t message, std::uint64_t wparam, std::int64_t) override {
        messages.push_back({message, wparam});
    }
    int calculations = 0;
    int windows_created = 0;
    std::vector<Received> messages;
};

// The studio's application over scripted fakes of the clock, windows and settings.
class WindowApp : public fw_test::AppFakes, public kolta::fw::App {
public:
    WindowApp(const std::string& config_name, int width, int height) {
        SetClock(&clock);
        SetWindowSystem(&windows);
        SetSettingsStore(&store);
        product_name_ = fw_test::unique_product("AppWindowTest");
        width_ = width;
        height_ = height;
        command_line_parsed_ = true;
        set_config_name(config_name);
    }
    bool ChangeDirHook() override { return true; }
    bool can_close() override { return closable; }
    kolta::screens::ScreenSystem* make_screen_system() override { return screens = new RecordingScreens; }
    bool is_finished() override { return screens && finish_after > 0 && screens->calculations >= finish_after; }

    std::int64_t send(std::uint32_t message, std::uint64_t wparam = 0, std::int64_t lparam = 0) {
        return DispatchWindowMessage(Message{GetMainWindow(), message, wparam, lparam});
    }
    void press(int key) {
        send(platform::WM_KEYDOWN, static_cast<std::uint64_t>(key));
        send(platform::WM_KEYUP, static_cast<std::uint64_t>(key));
    }
    void press_with_control(int key) {
        send(platform::WM_KEYDOWN, platform::VK_CONTROL);
        press(key);
        send(platform::WM_KEYUP, platform::VK_CONTROL);
    }
    void set_main_window(platform::WindowHandle window) { main_window_ = window; }
    void set_windowed(bool windowed) { windowed_ = windowed; }

    bool closable = true;
    int finish_after = 0;
    RecordingScreens* screens = nullptr;
};

class AppWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        saved_ = fs::current_path();
        folder_ = saved_ / ("app_window_" + name_);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("XDG_DATA_HOME", (folder_ / "xdg").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ / "xdg_config").c_str(), 1);
    }
    void TearDown() override {
        app_.reset();
        if (!app_config_.empty()) fs::remove(app_config_);
        fs::current_path(saved_);
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    // The constructor moves into the program's folder; the test works in its own. The
    // application configuration beside the program holds the given values.
    WindowApp& make_app(int width = 1024, int height = 768, const std::vector<std::string>& on = {}) {
        app_ = std::make_unique<WindowApp>("win_" + name_, width, height);
        fs::current_path(folder_);
        app_config_ = app_->app_config_path();
        kolta::fw::Config config;
        for (const std::string& path : on) config.set(path, true);
        fs::create_directories(fs::path(app_config_).parent_path());
        EXPECT_TRUE(config.save(app_config_));
        return *app_;
    }

    std::string name_;
    fs::path folder_, saved_;
    std::string app_config_;
    std::unique_ptr<WindowApp> app_;
};

TEST_F(AppWindowTest, PositionKeyFollowsTheAspectRatio) {
    struct Case {
        int width, height;
        const char* suffix;
    };
    const Case cases[] = {
        {1024, 768, "\\3x4"}, {800, 600, "\\3x4"}, {1280, 720, "\\widescreen"}, {1280, 1024, "\\widescreen"},
        {1920, 1080, "\\widescreen"}, {0, 0, "\\widescreen"},
    };
    for (const Case& c : cases) {
        WindowApp& app = make_app(c.width, c.height);
        EXPECT_EQ(app.window_position_key(), std::string("Software\\Koltrane93\\CommonParam\\AppPos") + c.suffix)
            << c.width << "x" << c.height;
        app_.reset();
    }
}

TEST_F(AppWindowTest, CentringKeepsSmallWindowsAndShrinksLargeOnesWithTheirAspect) {
    struct Case {
        Rect outer;       // the window before
        Rect work;        // the desktop's work area
        Rect expected;    // the window after
    };
    // The fake's frame adds 16 x 39 to the client area.
    const Case cases[] = {
        // Fits: keeps its size, centred in the work area (its offset included).
        {{0, 0, 816, 639}, {0, 0, 1920, 1040}, {552, 200, 1368, 839}},
        {{5, 5, 816 + 5, 639 + 5}, {100, 50, 1380, 1010}, {332, 210, 1148, 849}},
        // Too wide: width of the area, height from the client's aspect (800x600 client).
        {{0, 0, 1216, 939}, {0, 0, 1000, 2000}, {0, 611, 1000, 1388}},
        // Too wide and then still too high: the height of the area decides.
        {{0, 0, 1216, 939}, {0, 0, 1000, 500}, {185, 0, 815, 500}},
        // Only too high.
        {{0, 0, 816, 639}, {0, 0, 1920, 400}, {711, 0, 1208, 400}},
    };
    for (const Case& c : cases) {
        WindowApp& app = make_app();
        app.set_main_window(1);
        app.windows.rect = c.outer;
        app.windows.work = c.work;
        app.center_in_work_area();
        ASSERT_EQ(app.windows.placements.size(), 1u);
        const Rect& r = app.windows.placements[0];
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
        app_.reset();
    }
}

TEST_F(AppWindowTest, CentringLeavesAWindowWhoseRectangleCannotBeRead) {
    WindowApp& app = make_app();
    app.set_main_window(1);
    app.windows.has_geometry = false;
    app.center_in_work_area();
    EXPECT_TRUE(app.windows.placements.empty());
}

TEST_F(AppWindowTest, PositionIsSavedAsTheKeysDefaultValueAndRestoredKeepingTheSize) {
    WindowApp& app = make_app(1280, 720);
    app.windows.rect = Rect{-30, 45, 1266, 804};
    app.save_window_position(1);
    const auto stored = app.store.read("Software\\Koltrane93\\CommonParam\\AppPos\\widescreen", "");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, platform::REG_SZ);
    EXPECT_EQ(stored->data, "-30; 45");

    app.windows.rect = Rect{0, 0, 1296, 759};
    app.restore_window_position(1);
    ASSERT_EQ(app.windows.placements.size(), 1u);
    EXPECT_EQ(app.windows.rect.left, -30);
    EXPECT_EQ(app.windows.rect.top, 45);
    EXPECT_EQ(app.windows.rect.width(), 1296);
    EXPECT_EQ(app.windows.rect.height(), 759);
}

TEST_F(AppWindowTest, RestoreLeavesTheWindowForMissingUnreadableOrMalformedValues) {
    const std::string key = "Software\\Koltrane93\\CommonParam\\AppPos\\3x4";
    struct Case {
        bool present;
        std::string text;
        bool moves;
    };
    const Case cases[] = {
        {false, "", false},
        {true, "", false},
        {true, "12", false},
        {true, "12;", false},
        {true, "x; 4", false},
        {true, "  7,  9", true},
        {true, "7;9", true},
        {true, "1;" + std::string(251, ' ') + "2", true},   // 254 bytes and the terminating zero fit
        {true, "1;" + std::string(252, ' ') + "2", false},  // 255 do not
    };
    for (const Case& c : cases) {
        WindowApp& app = make_app();
        if (c.present) app.store.write(key, "", platform::SettingValue{platform::REG_SZ, c.text});
        app.windows.rect = Rect{3, 4, 103, 104};
        app.restore_window_position(1);
        EXPECT_EQ(app.windows.placements.size(), c.moves ? 1u : 0u) << "'" << c.text << "'";
        app_.reset();
    }
    WindowApp& app = make_app();
    app.store.write(key, "", platform::SettingValue{platform::REG_SZ, "1; 2"});
    app.windows.has_geometry = false;
    app.restore_window_position(1);
    EXPECT_TRUE(app.windows.placements.empty());
}

TEST_F(AppWindowTest, CreatingTheWindowInstallsTheProcedureTellsTheScreensAndCentres) {
    WindowApp& app = make_app();
    app.Init();
    ASSERT_TRUE(app.IsInitialised());
    EXPECT_EQ(app.GetWindowProcedure(), &kolta::fw::App::window_proc);
    ASSERT_NE(app.GetMainWindow(), 0u);
    EXPECT_EQ(app.windows.tracked, std::vector<platform::WindowHandle>{app.GetMainWindow()});
    // The screen system is made after the first window; a new window reaches it.
    EXPECT_EQ(app.screens->windows_created, 0);
    app.SwitchScreenMode(true, true, true);
    EXPECT_EQ(app.screens->windows_created, 1);
    EXPECT_EQ(app.GetWindowProcedure(), &kolta::fw::App::window_proc);
    ASSERT_FALSE(app.windows.placements.empty());
    const Rect& r = app.windows.placements.back();
    EXPECT_EQ(r.left, (1920 - (1024 + 16)) / 2);
    EXPECT_EQ(r.top, (1040 - (768 + 39)) / 2);

    // Messages keep reaching the framework through the replaced procedure.
    const std::size_t before = app.GetDeferredMessageCount();
    app.send(platform::WM_KEYDOWN, 'A');
    EXPECT_EQ(app.GetDeferredMessageCount(), before + 1);
}

TEST_F(AppWindowTest, ThePumpHandsQueuedMessagesToTheInstalledProcedure) {
    WindowApp& app = make_app();
    app.Init();
    const platform::WindowHandle window = app.GetMainWindow();
    app.windows.post_message({window, platform::WM_KEYDOWN, platform::VK_CONTROL, 0});
    app.windows.post_message({window, platform::WM_KEYDOWN, platform::VK_ADD, 0});
    app.windows.post_message({window, platform::WM_KEYUP, platform::VK_ADD, 0});
    app.windows.post_message({window, platform::WM_KEYUP, platform::VK_CONTROL, 0});
    bool updated = false;
    app.UpdateAppStep(updated);
    EXPECT_EQ(app.update_speed_, 2.0);
    EXPECT_EQ(app.screens->messages.size(), 4u);
}

TEST_F(AppWindowTest, BeforeItsWindowExistsTheProcedureOnlyGivesTheDefaultAnswer) {
    WindowApp& app = make_app();
    app.closable = false;
    EXPECT_EQ(kolta::fw::App::window_proc(0, platform::WM_KEYDOWN, platform::VK_F9, 0), 0);
    EXPECT_EQ(kolta::fw::App::window_proc(0, platform::WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(app.GetDeferredMessageCount(), 0u);
    EXPECT_EQ(app.windows.created.size(), 0u);
}

TEST_F(AppWindowTest, CloseIsRefusedOnlyWithoutAFlagWhileTheGameSaysNo) {
    WindowApp& app = make_app();
    app.Init();
    app.closable = false;
    const std::size_t before = app.GetDeferredMessageCount();
    EXPECT_EQ(app.send(platform::WM_CLOSE, 0), 0);
    EXPECT_EQ(app.GetDeferredMessageCount(), before);
    EXPECT_TRUE(app.screens->messages.empty());

    app.send(platform::WM_CLOSE, 1);
    EXPECT_EQ(app.GetDeferredMessageCount(), before + 1);

    app.closable = true;
    app.ProcessDeferredMessages(false);
    EXPECT_TRUE(app.IsShutDown());
}

TEST_F(AppWindowTest, EveryMessageReachesTheScreenSystemAfterTheKeys) {
    WindowApp& app = make_app();
    app.Init();
    app.send(platform::WM_MOUSEMOVE, 0, platform::make_lparam(4, 5));
    app.press(platform::VK_F9);
    ASSERT_EQ(app.screens->messages.size(), 3u);
    EXPECT_EQ(app.screens->messages[0].message, platform::WM_MOUSEMOVE);
    EXPECT_EQ(app.screens->messages[1].message, platform::WM_KEYDOWN);
    EXPECT_EQ(app.screens->messages[1].wparam, static_cast<std::uint64_t>(platform::VK_F9));
    EXPECT_EQ(app.screens->messages[2].message, platform::WM_KEYUP);
}

TEST_F(AppWindowTest, ControlWithNumericPlusAndMinusScalesTheUpdateSpeed) {
    WindowApp& app = make_app();
    app.Init();
    EXPECT_EQ(app.update_speed_, 1.0);
    app.press_with_control(platform::VK_ADD);
    app.press_with_control(platform::VK_ADD);
    EXPECT_EQ(app.update_speed_, 4.0);
    app.press_with_control(platform::VK_SUBTRACT);
    EXPECT_EQ(app.update_speed_, 2.0);
    // Without Ctrl, and with the main keyboard's plus, nothing changes.
    app.press(platform::VK_ADD);
    app.press(platform::VK_SUBTRACT);
    app.press_with_control(platform::VK_OEM_PLUS);
    EXPECT_EQ(app.update_speed_, 2.0);
}

TEST_F(AppWindowTest, ControlHTogglesTheOverlayOnlyWhenVisualHoldersAreOn) {
    {
        WindowApp& app = make_app();
        app.Init();
        EXPECT_EQ(kolta::fw::FwVisualHoldersManager::instance(), nullptr);
        app.press_with_control('H');
        EXPECT_FALSE(app.visual_holders().is_shown());
        app_.reset();
    }
    WindowApp& app = make_app(1024, 768, {"app/@use_visual_property_holders"});
    app.Init();
    EXPECT_EQ(kolta::fw::FwVisualHoldersManager::instance(), &app.visual_holders());
    app.press('H');
    EXPECT_FALSE(app.visual_holders().is_shown());
    app.press_with_control('H');
    ASSERT_TRUE(app.visual_holders().is_shown());
    Fw::Widget* overlay = app.visual_holders().overlay();
    EXPECT_EQ(app.GetWidgetManager()->GetWidgets().back(), overlay);
    EXPECT_EQ(overlay->mWidth, 1024);
    EXPECT_EQ(overlay->mHeight, 768);
    app.press_with_control('H');
    EXPECT_FALSE(app.visual_holders().is_shown());
    EXPECT_FALSE(app.GetWidgetManager()->HasWidget(overlay));
}

TEST_F(AppWindowTest, F9WithoutThePropertyWindowGoesWindowedAndRestoresThePosition) {
    WindowApp& app = make_app(1024, 768, {"app/@save_window_pos"});
    app.set_windowed(false);
    app.Init();
    ASSERT_FALSE(app.IsActuallyWindowed());
    const platform::WindowHandle fullscreen = app.GetMainWindow();
    app.store.write(app.window_position_key(), "", platform::SettingValue{platform::REG_SZ, "40; 60"});

    app.press(platform::VK_F9);
    EXPECT_TRUE(app.windowed_);
    EXPECT_TRUE(app.IsActuallyWindowed());
    EXPECT_NE(app.GetMainWindow(), fullscreen);
    EXPECT_EQ(app.windows.rect.left, 40);
    EXPECT_EQ(app.windows.rect.top, 60);
    // No property window library here: the window never shows.
    EXPECT_FALSE(kolta::fw::property_wnd().is_visible());
    EXPECT_FALSE(kolta::fw::property_wnd().is_available());
}

TEST_F(AppWindowTest, DesignKeysOfTheResourceManagerAndProfilerRunWithControlOnly) {
    WindowApp& app = make_app();
    app.Init();
    ASSERT_NE(app.group_resource_manager(), nullptr);
    kolta::testing::CapturedLog log("design_keys_log.txt");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::information(), log.stream());
        app.press('M');
        app.press('P');
        app.press_with_control('M');
        app.press_with_control('R');
        app.press_with_control('P');
    }
    const std::string text = log.text();
    const auto total = text.find("Total resources memory: 0");
    const auto using_memory = text.find("Using resources memory: 0");
    ASSERT_NE(total, std::string::npos) << text;
    ASSERT_NE(using_memory, std::string::npos) << text;
    EXPECT_LT(total, using_memory);
    EXPECT_EQ(text.find("Total resources memory", total + 1), std::string::npos);
    EXPECT_NE(text.find("profile.log updated"), std::string::npos);
    EXPECT_EQ(text.find("profile.log updated"), text.rfind("profile.log updated"));
    EXPECT_FALSE(app.IsShutDown());
}

TEST_F(AppWindowTest, TheHiddenWidgetDrivesTheScreensEveryUpdateFrame) {
    WindowApp& app = make_app();
    app.Init();
    const auto& widgets = app.GetWidgetManager()->GetWidgets();
    ASSERT_EQ(widgets.size(), 1u);
    Fw::Widget* dummy = widgets.front();
    EXPECT_EQ(dummy->mWidth, 0);
    EXPECT_EQ(dummy->mHeight, 0);

    app.finish_after = 3;
    app.UpdateFrames();
    app.UpdateFrames();
    EXPECT_EQ(app.screens->calculations, 2);
    EXPECT_FALSE(app.IsShutDown());
    app.UpdateFrames();
    EXPECT_EQ(app.screens->calculations, 3);
    EXPECT_TRUE(app.IsShutDown());
}

TEST_F(AppWindowTest, DestructionPutsTheFrameworksProcedureBackAndEmptiesTheWidgetManager) {
    WindowApp& app = make_app();
    app.Init();
    Fw::Widget extra;
    app.GetWidgetManager()->AddWidget(&extra);
    app_.reset();
    // The widget is still ours to destroy.
    EXPECT_EQ(extra.GetParent(), nullptr);
}

}  // namespace
