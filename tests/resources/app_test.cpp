#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "kolta/config/config.h"
#include "kolta/config/config_value.h"
#include "kolta/fakes.h"
#include "kolta/screens/screen_system.h"
#include "kolta/xml/xml_node_reader.h"
#include "platform/later_replacements.h"
#include "platform/paths.h"
#include "resources/app.h"
#include "resources/app_paths.h"
#include "resources/group_resource_manager.h"
#include "resources/resource.h"

namespace {

namespace fs = std::filesystem;

class CountingScreens : public kolta::screens::ScreenSystem {
public:
    void after_calculate() override { ++calculations; }
    int calculations = 0;
};

// A studio application on SDL's dummy video driver that stops after a number of frames.
class StudioApp : public kolta::fw::App {
public:
    // Each test its own product: the single-instance lock is per product.
    explicit StudioApp(const std::string& config_name) {
        product_name_ = "StudioAppTest_" + config_name;
        width_ = 320;
        height_ = 240;
        command_line_parsed_ = true;
        set_config_name(config_name);
    }
    bool ChangeDirHook() override { return true; }
    kolta::screens::ScreenSystem* make_screen_system() override { return screens = new CountingScreens; }
    bool is_finished() override { return screens && screens->calculations >= frames; }
    CountingScreens* screens = nullptr;
    int frames = 5;
};

class StudioAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = fs::current_path() / ("app_" + name_);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("XDG_DATA_HOME", (folder_ / "xdg").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ / "xdg_config").c_str(), 1);
        saved_ = fs::current_path();
        // The folders are computed once per process; each test's application computes
        // its own from its product name.
        kolta::fw::reset_paths_for_tests();
    }
    void TearDown() override {
        fs::current_path(saved_);
        kolta::fw::reset_paths_for_tests();
    }

    // The constructor moves into the program's folder; the test works in its own.
    std::unique_ptr<StudioApp> make_app() {
        auto app = std::make_unique<StudioApp>("test_" + name_);
        fs::current_path(folder_);
        return app;
    }

    std::string name_;
    fs::path folder_, saved_;
};

TEST_F(StudioAppTest, FirstStartWritesDefaultsAndRunsTheScreensEveryFrame) {
    auto app = make_app();
    fs::remove(app->app_config_path());
    app->Init();
    ASSERT_TRUE(app->IsInitialised());
    EXPECT_EQ(app->frame_time(), 32u);
    // The settings are written back on the writer thread: under load they had not reached the
    // disk when the test looked.
    platform::finish_later_replacements();
    EXPECT_TRUE(fs::exists(app->app_config_path()));
    EXPECT_TRUE(fs::exists(app->user_config_path()));
    EXPECT_EQ(app->user_config_path(),
              (folder_ / "xdg").string() + "/Koltrane93/StudioAppTest_test_" + name_ + "/koltrane93/config/test_" + name_ +
                  "_user.cfg.xml");
    EXPECT_EQ(kolta::fw::app_config().get("app/@dt", 0.0f), 0.032f);
    EXPECT_NE(app->group_resource_manager(), nullptr);

    // The publisher file is created with its defaults.
    kolta::fw::xml::XmlNodeReader publisher("./publisher/app.xml");
    ASSERT_TRUE(publisher.node("app"));
    EXPECT_EQ(publisher.node("app")->find_attribute("language")->value, L"en");
    EXPECT_EQ(publisher.node("app")->find_attribute("publisher")->value, L"koltrane93");
    EXPECT_EQ(app->language(), "en");

    app->Start();
    EXPECT_TRUE(app->IsShutDown());
    EXPECT_EQ(app->screens->calculations, 5);
    const std::string app_config = app->app_config_path();
    app.reset();
    fs::remove(app_config);
}

TEST_F(StudioAppTest, UpdatePeriodRoundsToWholeMillisecondsAndNeverZero) {
    auto app = make_app();
    kolta::fw::Config config;
    config.set("app/@dt", 0.0166f);
    config.set("app/@dt_fixed", true);
    fs::create_directories(fs::path(app->app_config_path()).parent_path());
    ASSERT_TRUE(config.save(app->app_config_path()));
    app->Init();
    EXPECT_EQ(app->frame_time(), 17u);
    EXPECT_EQ(app->frame_period_, 17);
    EXPECT_FALSE(app->variable_step_);
    const std::string app_config = app->app_config_path();
    app.reset();
    fs::remove(app_config);
}

}  // namespace

namespace {

TEST(StudioAppShutdown, StepsRunInOrderWhileTheApplicationBaseLives) {
    std::vector<std::string> ran;
    const fs::path saved = fs::current_path();
    {
        auto app = std::make_unique<StudioApp>("shutdown_steps");
        app->add_shutdown_step([&] { ran.push_back(app->GetD3DInterface() ? "first, base alive" : "first"); });
        app->add_shutdown_step([&] { ran.push_back("second"); });
    }
    fs::current_path(saved);
    EXPECT_EQ(ran, (std::vector<std::string>{"first, base alive", "second"}));
}

// Stands for the framework's demo playback: the recorded values are known only once the
// framework's own initialisation has read the demo file.
class PlaybackValues : public kolta::fw::DemoConfigValues {
public:
    bool is_recording() const override { return false; }
    bool is_playing() const override { return true; }
    void record(const std::string&, const std::string&) override {}
    std::optional<std::string> recorded(const std::string& path) const override {
        if (path == "app/@dt") return std::string("0.05");
        if (path == "app/@dt_fixed") return std::string("true");
        return std::nullopt;
    }
};

class PlaybackApp : public StudioApp {
public:
    using StudioApp::StudioApp;
    bool ChangeDirHook() override {
        kolta::fw::set_demo_config_values(&values);
        return true;
    }
    PlaybackValues values;
};

// A loader whose loads wait until they are let go.
class HeldLoader : public kolta::resources::ResourceLoader {
public:
    std::shared_ptr<kolta::resources::Resource> create(const std::string& path, const std::string&) override {
        while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::make_shared<kolta::resources::Resource>(path, "");
    }
    std::atomic<bool> released{false};
};

// The application recording a demo, or not.
class RecordingStudioApp : public StudioApp {
public:
    RecordingStudioApp(const std::string& name, bool recording) : StudioApp(name) { recording_demo_ = recording; }
};

// A demo replays its input by update, so what the loader threads were asked for must land
// in the same update in the recording and in its playback: while a demo records (or
// plays), an update waits for the queued loads; otherwise it goes on while they load.
TEST_F(StudioAppTest, WhileADemoRecordsAnUpdateStartsOnceTheQueuedLoadsAreIn) {
    for (const bool recording : {false, true}) {
        SCOPED_TRACE(recording ? "recording" : "not recording");
        auto app = std::make_unique<RecordingStudioApp>("test_" + name_ + (recording ? "_demo" : ""), recording);
        fs::current_path(folder_);
        app->Init();
        ASSERT_EQ(app->IsRecordingDemo(), recording);
        auto* manager = app->group_resource_manager();
        ASSERT_NE(manager, nullptr);
        auto loader = std::make_shared<HeldLoader>();
        manager->register_loader("img", loader);
        manager->start("", "", 0);
        manager->get_group("level")->add_resource("img", "held.png", "");
        manager->wait("level");
        manager->flush_waits();
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            loader->released = true;
        });
        app->UpdateApp();
        const bool idle_after_the_update = manager->is_idle();
        release.join();
        EXPECT_EQ(idle_after_the_update, recording);
        const std::string app_config = app->app_config_path();
        app.reset();
        fs::remove(app_config);
    }
}

TEST_F(StudioAppTest, UpdateStepIsReadAfterTheFrameworkFilledTheDemoValues) {
    auto app = std::make_unique<PlaybackApp>("test_" + name_);
    fs::current_path(folder_);
    app->Init();
    kolta::fw::set_demo_config_values(nullptr);
    EXPECT_EQ(app->frame_time(), 50u);
    EXPECT_FALSE(app->variable_step_);
    const std::string app_config = app->app_config_path();
    app.reset();
    fs::remove(app_config);
}

using fixtures::files_under;

// The application with a demo on its command line, as a player starts it.
class DemoStudioApp : public StudioApp {
public:
    DemoStudioApp(const std::string& name, const char* mode, const std::string& demo) : StudioApp(name) {
        const std::string file = "-demofile=" + demo;
        const char* argv[] = {"studio", mode, file.c_str()};
        Fw::SetProcessCommandLine(3, argv);
        command_line_parsed_ = false;
    }
    ~DemoStudioApp() override { Fw::SetProcessCommandLine(0, nullptr); }
};

// A demo's replay reads and writes none of the player's files: his options (written by
// his own hand, or damaged) stay as they are, nothing is put aside, and the replay's own
// homes, where its options went, go with it.
TEST_F(StudioAppTest, AReplayReadsAndWritesNoneOfThePlayersFiles) {
    const std::string demo = (folder_ / "run.dmo").string();
    std::string options, replay_homes, replay_options;
    const auto run = [&](const char* mode) {
        kolta::fw::reset_paths_for_tests();
        auto app = std::make_unique<DemoStudioApp>("test_" + name_, mode, demo);
        fs::current_path(folder_);
        app->Init();
        const bool playing = app->IsPlayingDemo();
        (playing ? replay_options : options) = app->user_config_path();
        if (playing) replay_homes = platform::replay_homes();
        app->Start();
        app.reset();
        return playing;
    };
    ASSERT_FALSE(run("-record"));
    ASSERT_TRUE(fs::exists(demo));
    ASSERT_TRUE(fs::exists(options));

    const std::vector<std::pair<const char*, std::string>> cases = {
        {"options of his own hand",
         "<?xml version=\"1.0\"?>\n<root>\n  <options music_volume=\"17\" custom_cursor=\"false\" "
         "game_warnings=\"false\" his_own=\"yes\"/>\n</root>\n"},
        {"damaged options", "<root>\n  <options music_volume=\"17\"\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        std::ofstream(options, std::ios::binary | std::ios::trunc) << text;
        const auto before = files_under(folder_ / "xdg");
        const auto before_config = files_under(folder_ / "xdg_config");
        replay_homes.clear();
        ASSERT_TRUE(run("-play"));
        EXPECT_EQ(files_under(folder_ / "xdg"), before);
        EXPECT_EQ(files_under(folder_ / "xdg_config"), before_config);
        ASSERT_FALSE(replay_homes.empty());
        EXPECT_EQ(replay_options.rfind(replay_homes + "/", 0), 0u) << replay_options;
        EXPECT_FALSE(fs::exists(replay_homes)) << "the replay's homes go with it";
        EXPECT_EQ(platform::replay_homes(), "");
    }
}

}  // namespace
