#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/fakes.h"
#include "framework/fw_app_base.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "platform/paths.h"
#include "platform/settings_store.h"

namespace fs = std::filesystem;

namespace {

using fw_test::TestApp;

TEST(RegistryOptions, ValuesSurviveARestartThroughTheFileStore) {
    std::string root = (fs::current_path() / "registry_restart").string();
    fs::remove_all(root);
    platform::FileSettingsStore store(root);
    {
        TestApp app;
        app.SetSettingsStore(&store);
        app.registry_key_ = "Maker\\Game\\";
        app.Init();
        std::uint32_t in_progress = 0;
        ASSERT_TRUE(app.RegistryReadInteger("InProgress", in_progress));
        EXPECT_EQ(in_progress, 1u);
        app.music_volume_ = 0.5;
        app.sfx_volume_ = 0.25;
        app.preferred_x_ = 120;
        app.preferred_y_ = 80;
        app.Shutdown();
    }
    TestApp again;
    again.SetSettingsStore(&store);
    again.registry_key_ = "Maker\\Game";
    again.ReadOptions();
    EXPECT_DOUBLE_EQ(again.music_volume_, 0.5);
    EXPECT_DOUBLE_EQ(again.sfx_volume_, 0.25);
    EXPECT_EQ(again.preferred_x_, 120);
    EXPECT_EQ(again.preferred_y_, 80);
    EXPECT_TRUE(fs::exists(store.key_file("SOFTWARE\\Maker\\Game")));
    // The second start marks its run in progress on the writer thread; a read waits for that
    // write, which must not land while the folder is removed.
    std::uint32_t in_progress = 0;
    ASSERT_TRUE(again.RegistryReadInteger("InProgress", in_progress));
    EXPECT_EQ(in_progress, 1u);
    fs::remove_all(root);
}

TEST(RegistryOptions, CleanEndLeavesInProgressZeroAndWritesInOrder) {
    TestApp app;
    app.registry_key_ = "Maker\\Game";
    app.Init();
    app.store.writes.clear();
    app.WriteOptions();
    EXPECT_EQ(app.store.writes, (std::vector<std::string>{"MusicVolume", "SfxVolume", "Muted", "PreferredX", "PreferredY",
                                                           "CustomCursors", "InProgress", "WaitForVSync"}));
    std::uint32_t value = 7;
    ASSERT_TRUE(app.RegistryReadInteger("InProgress", value));
    EXPECT_EQ(value, 0u);
    ASSERT_TRUE(app.RegistryReadInteger("MusicVolume", value));
    EXPECT_EQ(value, 85u);
}

TEST(RegistryOptions, EmptyKeyTouchesNothing) {
    TestApp app;
    app.Init();
    app.Shutdown();
    EXPECT_TRUE(app.store.writes.empty());
    EXPECT_FALSE(app.RegistryWriteInteger("X", 1));
    EXPECT_DOUBLE_EQ(app.music_volume_, 0.85);
}

TEST(RegistryOptions, AValueOfAnotherTypeIsIgnored) {
    TestApp app;
    app.registry_key_ = "Maker\\Game";
    ASSERT_TRUE(app.RegistryWriteString("MusicVolume", "50"));
    app.ReadOptions();
    EXPECT_DOUBLE_EQ(app.music_volume_, 0.85);
}

TEST(RegistryOptions, ASubKeyInTheValueName) {
    TestApp app;
    app.registry_key_ = "Maker\\Game";
    ASSERT_TRUE(app.RegistryWriteInteger("Sub\\Value", 3));
    EXPECT_EQ(app.store.values.count("SOFTWARE\\Maker\\Game\\Sub|Value"), 1u);
    std::uint32_t value = 0;
    ASSERT_TRUE(app.RegistryReadInteger("Sub\\Value", value));
    EXPECT_EQ(value, 3u);
    char small[2];
    std::uint32_t type = 0, length = sizeof small;
    EXPECT_FALSE(app.RegistryRead("Sub\\Value", type, small, length));
}

// Records the parameters instead of acting on them.
class ParamRecorder : public TestApp {
public:
    void HandleCommandLineParam(const std::string& key, const std::string& value) override {
        params.emplace_back(key, value);
    }
    std::vector<std::pair<std::string, std::string>> params;
};

TEST(CommandLine, QuotedProgramPathQuotedValueWithABlank) {
    ParamRecorder app;
    const char* argv[] = {"/opt/my game/verdane", "-demofile=my demo.dmo", "-play"};
    Fw::SetProcessCommandLine(3, argv);
    EXPECT_EQ(Fw::GetProcessCommandLine(), "\"/opt/my game/verdane\" \"-demofile=my demo.dmo\" -play");
    app.ParseCommandLine();
    ASSERT_EQ(app.params.size(), 2u);
    EXPECT_EQ(app.params[0], std::make_pair(std::string("-demofile"), std::string("my demo.dmo")));
    EXPECT_EQ(app.params[1], std::make_pair(std::string("-play"), std::string()));
    Fw::SetProcessCommandLine(0, nullptr);
}

TEST(CommandLine, SplittingRules) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> params;
    } cases[] = {
        {"-demofile=\"a b.dmo\" -play", {{"-demofile", "a b.dmo"}, {"-play", ""}}},
        {"  -record   -recnum=3 ", {{"-record", ""}, {"-recnum", "3"}}},
        {"-changedir=x==y", {{"-changedir", "xy"}}},
        {"\"\"", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        ParamRecorder app;
        app.ParseCommandLineString(c.text);
        EXPECT_EQ(app.params, c.params) << c.text;
    }
}

TEST(CommandLine, UnknownParameterIsRefusedWithANonZeroExit) {
    TestApp app;
    try {
        app.HandleCommandLineParam("-bogus", "");
        FAIL() << "accepted";
    } catch (const Fw::ProcessExit& exit) {
        EXPECT_NE(exit.code, 0);
    }
    ASSERT_EQ(app.windows.boxes.size(), 1u);
    EXPECT_EQ(app.windows.boxes[0], "FATAL ERROR: Invalid command line parameter: -bogus");
}

TEST(CommandLine, KnownParametersSetTheirOptions) {
    TestApp app;
    Fw::SetUserDataFolder((fs::current_path() / "cmdline_known_data").string());
    app.HandleCommandLineParam("-play", "");
    EXPECT_TRUE(app.IsPlayingDemo());
    EXPECT_FALSE(app.IsRecordingDemo());
    app.HandleCommandLineParam("-record", "");
    EXPECT_TRUE(app.IsRecordingDemo());
    EXPECT_FALSE(app.IsPlayingDemo());
    app.HandleCommandLineParam("-screensaver", "");
    EXPECT_TRUE(app.IsScreenSaverMode());
    app.HandleCommandLineParam("-changedir", "/tmp/x");
    EXPECT_EQ(app.GetChangeDir(), "/tmp/x");
    app.HandleCommandLineParam("-demofile", "run.dmo");
    EXPECT_EQ(app.GetDemoFileName(), platform::to_slashes(Fw::GetAppDataFolder()) + "run.dmo");
    app.HandleCommandLineParam("-demofile", "/abs/run.dmo");
    EXPECT_EQ(app.GetDemoFileName(), "/abs/run.dmo");
    EXPECT_NO_THROW(app.HandleCommandLineParam("-crash", ""));
}

class NumberedDemos : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = (fs::current_path() / ("numbered_demos_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))).string();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Fw::SetUserDataFolder(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    void make(int number) { std::ofstream(folder_ + "/fwapp" + std::to_string(number) + ".dmo") << "x"; }
    std::string folder_;
};

TEST_F(NumberedDemos, RecnumKeepsAtMostNAndRecordsTheNextInTheSameFolder) {
    for (int n : {1, 2, 3}) make(n);
    std::ofstream(folder_ + "/fwappx.dmo") << "not numbered";
    TestApp app;
    app.HandleCommandLineParam("-recnum", "3");
    EXPECT_FALSE(fs::exists(folder_ + "/fwapp1.dmo"));
    EXPECT_TRUE(fs::exists(folder_ + "/fwapp2.dmo"));
    EXPECT_EQ(app.GetDemoFileName(), platform::to_slashes(Fw::GetAppDataFolder()) + "fwapp4.dmo");
    EXPECT_TRUE(app.IsRecordingDemo());
}

TEST_F(NumberedDemos, PlaynumCountsBackFromTheNewest) {
    for (int n : {1, 2, 3, 4}) make(n);
    TestApp app;
    app.HandleCommandLineParam("-playnum", "2");
    EXPECT_EQ(app.GetDemoFileName(), platform::to_slashes(Fw::GetAppDataFolder()) + "fwapp3.dmo");
    EXPECT_TRUE(app.IsPlayingDemo());
    app.HandleCommandLineParam("-playnum", "0");
    EXPECT_EQ(app.GetDemoFileName(), platform::to_slashes(Fw::GetAppDataFolder()) + "fwapp4.dmo");
}

TEST_F(NumberedDemos, AnUnreadableDemoEndsInitWithANonZeroExit) {
    TestApp app;
    app.set_command_line_parsed(false);
    const char* argv[] = {"verdane", "-demofile=/nonexistent/none.dmo", "-play"};
    Fw::SetProcessCommandLine(3, argv);
    try {
        app.Init();
        FAIL() << "went on";
    } catch (const Fw::ProcessExit& exit) {
        EXPECT_NE(exit.code, 0);
    }
    Fw::SetProcessCommandLine(0, nullptr);
    ASSERT_EQ(app.windows.boxes.size(), 1u);
    EXPECT_EQ(app.windows.boxes[0], "FATAL ERROR: Demo file not found: /nonexistent/none.dmo");
}

}  // namespace
