#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/fakes.h"
#include "framework/fw_app_base.h"
#include "framework/images/memory_image.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "platform/virtual_keys.h"

namespace {

namespace fs = std::filesystem;
using fw_test::TestApp;
using platform::Message;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The application with its window, driven by keys as the player presses them.
class DebugKeys : public ::testing::Test {
protected:
    void SetUp() override {
        app.Init();
        ASSERT_TRUE(app.IsInitialised());
        folder_ = fs::temp_directory_path() / ("vd_debug_keys_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Fw::SetUserDataFolder(folder_.string());
        app.widgets->calls.clear();
    }
    void TearDown() override { fs::remove_all(folder_); }

    void send(std::uint32_t message, int key) {
        app.WindowProc(Message{app.GetMainWindow(), message, static_cast<std::uint64_t>(key), 0});
        app.ProcessDeferredMessages(false);
    }
    void down(int key) { send(platform::WM_KEYDOWN, key); }
    void up(int key) { send(platform::WM_KEYUP, key); }
    // key with the modifier held.
    void chord(int modifier, int key) {
        down(modifier);
        down(key);
        up(key);
        up(modifier);
    }
    void switch_debug_keys_on() {
        down(platform::VK_CONTROL);
        down(platform::VK_MENU);
        down('D');
        up('D');
        up(platform::VK_MENU);
        up(platform::VK_CONTROL);
        ASSERT_TRUE(app.IsDebugKeysOn());
    }

    TestApp app;
    fs::path folder_;
};

TEST_F(DebugKeys, KeysReachTheWidgetsUntilCtrlAltDSwitchesThemOn) {
    down(platform::VK_F3);
    down(platform::VK_F10);
    EXPECT_FALSE(app.IsDebugOverlayOn());
    EXPECT_EQ(app.frame_step_mode_, 0);
    EXPECT_EQ(app.widgets->only("key " + std::to_string(platform::VK_F10)).size(), 1u);

    switch_debug_keys_on();
    app.widgets->calls.clear();
    down(platform::VK_F3);
    EXPECT_TRUE(app.IsDebugOverlayOn());
    // F3 is not consumed; F10 is.
    EXPECT_EQ(app.widgets->only("key " + std::to_string(platform::VK_F3)).size(), 1u);
    down(platform::VK_F10);
    EXPECT_EQ(app.frame_step_mode_, 1);
    EXPECT_TRUE(app.widgets->only("key " + std::to_string(platform::VK_F10)).empty());
}

TEST_F(DebugKeys, F3ShowsAndHidesTheOverlayAndShiftF3StepsItsMode) {
    switch_debug_keys_on();
    down(platform::VK_F3);
    EXPECT_TRUE(app.IsDebugOverlayOn());
    up(platform::VK_F3);
    down(platform::VK_F3);
    EXPECT_FALSE(app.IsDebugOverlayOn());

    chord(platform::VK_SHIFT, platform::VK_F3);
    EXPECT_TRUE(app.IsDebugOverlayOn());
    EXPECT_EQ(app.GetDebugOverlayMode(), 1);
    chord(platform::VK_SHIFT, platform::VK_F3);
    EXPECT_TRUE(app.IsDebugOverlayOn());
    EXPECT_EQ(app.GetDebugOverlayMode(), 0);
}

TEST_F(DebugKeys, ControlF10TogglesQuarterSpeed) {
    switch_debug_keys_on();
    struct Case {
        double before, after;
    } cases[] = {{1.0, 0.25}, {0.25, 1.0}, {1.5, 0.25}};
    for (const Case& c : cases) {
        app.update_speed_ = c.before;
        chord(platform::VK_CONTROL, platform::VK_F10);
        EXPECT_EQ(app.update_speed_, c.after) << c.before;
    }
}

TEST_F(DebugKeys, F10StepsOneFrameAndShiftF10RunsOn) {
    switch_debug_keys_on();
    app.widgets->calls.clear();
    down(platform::VK_F10);
    up(platform::VK_F10);
    ASSERT_EQ(app.frame_step_mode_, 1);
    // The step runs one update and then holds.
    bool updated = false;
    for (int i = 0; i < 5; ++i) app.UpdateAppStep(updated);
    EXPECT_EQ(app.frame_step_mode_, 2);
    EXPECT_EQ(app.widgets->only("update").size(), 1u);
    for (int i = 0; i < 5; ++i) app.UpdateAppStep(updated);
    EXPECT_EQ(app.widgets->only("update").size(), 1u);

    chord(platform::VK_SHIFT, platform::VK_F10);
    EXPECT_EQ(app.frame_step_mode_, 0);
    EXPECT_EQ(app.GetPendingTime(), 0.0);
}

TEST_F(DebugKeys, ScreenshotsAreNumberedOnePastTheHighest) {
    switch_debug_keys_on();
    const fs::path shots = folder_ / "_screenshots";
    down(platform::VK_F11);
    EXPECT_TRUE(fs::exists(shots / "image1.png"));
    std::ofstream(shots / "image7.png") << "x";
    std::ofstream(shots / "image3.png") << "x";
    std::ofstream(shots / "imageX.png") << "x";
    up(platform::VK_F11);
    down(platform::VK_F11);
    EXPECT_TRUE(fs::exists(shots / "image8.png"));
    EXPECT_TRUE(app.widgets->only("key " + std::to_string(platform::VK_F11)).empty());
    // The screenshot is the drawing area's size.
    const std::string png = read_file(shots / "image8.png");
    ASSERT_GT(png.size(), 24u);
    const auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(png[at])) << 24) | (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint32_t(std::uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), std::uint32_t(app.GetWidth()));
    EXPECT_EQ(be32(20), std::uint32_t(app.GetHeight()));
}

TEST_F(DebugKeys, ShiftF11DumpsEveryImageWithEscapedNamesAndCountedFiles) {
    switch_debug_keys_on();
    Fw::MemoryImage named;
    named.Create(8, 4);
    named.mName = "../../evil<script>&\".png";
    chord(platform::VK_SHIFT, platform::VK_F11);
    const fs::path dump = folder_ / "_dump";
    const std::string page = read_file(dump / "imagelist.html");
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find("Total Image Allocation: "), std::string::npos);
    EXPECT_NE(page.find("../../evil&lt;script&gt;&amp;&quot;.png"), std::string::npos);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("8 x 4<BR>"), std::string::npos);
    EXPECT_NE(page.find("Totals"), std::string::npos);
    EXPECT_TRUE(fs::exists(dump / "img0000.png"));
    EXPECT_TRUE(fs::exists(dump / "thumb0000.jpg"));
    // Nothing is written outside the dump folder, whatever the names say.
    EXPECT_FALSE(fs::exists(folder_ / "evil<script>&\".png"));
}

// A kilobyte figure of the report ("<name>: <n> KB").
int report_kilobytes(const std::string& text, const std::string& name) {
    const std::size_t at = text.find(name + ": ");
    if (at == std::string::npos) return -1;
    std::string digits;
    for (std::size_t i = at + name.size() + 2; i < text.size() && text[i] != ' '; ++i)
        if (text[i] != ',') digits += text[i];
    return std::stoi(digits);
}

TEST_F(DebugKeys, TheVideoReportCountsImagesAndTheirMemory) {
    const std::string before = app.VideoStatsText();
    EXPECT_EQ(before.rfind("3D-Mode is On (3D is Recommended on this system)\r\nVSyncUpdates is Off\r\n\r\nNum Images: ", 0),
              0u);
    for (const char* line : {"Num Sounds: ", "Texture Memory: ", "Usage memmory:\n", "A8R8G8B8: ", "A4R4G4B4: ",
                             "R5G6B5: ", "Palette8: ", "Texture Packed Memory: "})
        EXPECT_NE(before.find(line), std::string::npos) << line;
    Fw::MemoryImage image;
    image.Create(32, 32);
    image.GetBits();
    const std::string after = app.VideoStatsText();
    EXPECT_EQ(report_kilobytes(after, "Texture UnPacked Memory") - report_kilobytes(before, "Texture UnPacked Memory"), 4)
        << after;
}

TEST_F(DebugKeys, TheOverlayDrawsWithTheScreen) {
    Fw::MemoryImage screen;
    screen.Create(app.GetWidth(), app.GetHeight());
    app.GetWidgetManager()->SetScreenImage(&screen);
    app.widgets->dirty = true;
    switch_debug_keys_on();
    down(platform::VK_F3);
    app.DrawDirtyStuff();
    EXPECT_EQ(app.GetOverlayFps(), 0);
    // The panel sits 10 pixels in from the bottom right corner.
    EXPECT_NE(screen.get_pixel(app.GetWidth() - 11, app.GetHeight() - 11).mAlpha, 0);
    EXPECT_EQ(screen.get_pixel(app.GetWidth() - 5, app.GetHeight() - 5).mAlpha, 0);
    for (int i = 0; i < 30; ++i) {
        app.clock.now += 50;
        app.DrawDirtyStuff();
    }
    // 30 frames over 1500 ms: the first full second counted 20.
    EXPECT_EQ(app.GetOverlayFps(), 20);
    chord(platform::VK_SHIFT, platform::VK_F3);
    app.DrawDirtyStuff();
    app.GetWidgetManager()->SetScreenImage(nullptr);
}

TEST(CrashInfo, TheBlockNamesProductVersionTimeAndScreenMode) {
    TestApp app;
    app.product_version_ = "2.036";
    app.clock.now += 3725 * 1000 + 400;
    const std::string info = app.GetCrashInfo("head\r\n");
    const std::string expected_start = "head\r\nProduct: " + app.GetProductName() +
                                       "\r\nVersion: 2.036\r\nTime Loaded: 01:02:05\r\nFullscreen: No\r\nPrimary ThreadId: ";
    EXPECT_EQ(info.rfind(expected_start, 0), 0u) << info;
    EXPECT_EQ(info.substr(info.size() - 2), "\r\n");
}

}  // namespace
