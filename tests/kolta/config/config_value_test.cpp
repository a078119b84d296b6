#include "kolta/config/config_value.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "kolta/config/config_keys.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"
#include "platform/later_replacements.h"

namespace {

using namespace kolta::fw;

std::string read_file(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

class FakeDemo : public DemoConfigValues {
public:
    bool is_recording() const override { return recording; }
    bool is_playing() const override { return playing; }
    void record(const std::string& path, const std::string& text) override { values[path] = text; }
    std::optional<std::string> recorded(const std::string& path) const override {
        const auto it = values.find(path);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool recording = false;
    bool playing = false;
    std::map<std::string, std::string> values;
};

// The start-up tests load the two process-wide configurations; each test leaves them as it
// found them, so that a later test in the same process sees what a fresh start sees.
class ConfigValues : public ::testing::Test {
protected:
    void SetUp() override {
        settings::register_config_keys();
        saved_app_ = app_config();
        saved_user_ = user_config();
    }
    void TearDown() override {
        // The copies hold the registrations too: none may have been added meanwhile.
        ASSERT_EQ(app_config().registered_values(), saved_app_.registered_values());
        ASSERT_EQ(user_config().registered_values(), saved_user_.registered_values());
        app_config() = saved_app_;
        user_config() = saved_user_;
    }

private:
    Config saved_app_;
    Config saved_user_;
};

TEST_F(ConfigValues, ReadOnlyValueAddsDefaultOnce) {
    Config config;
    ConfigValueReadOnly<bool> value("debug/@x", true, config);
    EXPECT_FALSE(value.get());
    EXPECT_TRUE(config.read_values());
    EXPECT_TRUE(value.get());
    EXPECT_EQ(config.get("debug/@x", ""), "1");
    EXPECT_FALSE(config.read_values());
    config.set("debug/@x", "true");
    config.read_values();
    EXPECT_TRUE(value.get());
}

TEST_F(ConfigValues, UserValueResetsUnconvertibleText) {
    Config config;
    UserConfigValue<int> volume("options/@v", 50, config);
    UserConfigValue<unsigned int> same("options/@v", 60u, config);
    config.add_attribute("options/@v", "loud");
    EXPECT_TRUE(config.read_values());
    EXPECT_EQ(config.get("options/@v", 0), 50);
    EXPECT_EQ(config.sections().at("options").size(), 1u);
    config.set("options/@v", "junk");
    EXPECT_THROW(config.get("options/@v", 0), std::domain_error);
}

TEST_F(ConfigValues, DemoValueRecordsAndPlaysBack) {
    FakeDemo demo;
    set_demo_config_values(&demo);
    Config config;
    DemoConfigValueReadOnly<bool> logo("debug/@show_logo", true, config);
    DemoConfigValueReadOnly<float> dt("app/@dt", 0.032f, config);
    DemoConfigValueReadOnly<std::string> level("debug/@start_level", std::string(), config);
    config.set("debug/@show_logo", "0");
    config.set("debug/@start_level", "farm 2");
    config.read_values();
    demo.recording = true;
    EXPECT_FALSE(logo.get());
    EXPECT_FLOAT_EQ(dt.get(), 0.032f);
    EXPECT_EQ(level.get(), "farm 2");
    EXPECT_EQ(demo.values["debug/@show_logo"], "false");
    EXPECT_EQ(demo.values["app/@dt"], "0.03");

    // Playback with "1" in the file still shows no logo.
    demo.recording = false;
    demo.playing = true;
    Config playback;
    DemoConfigValueReadOnly<bool> logo2("debug/@show_logo", true, playback);
    DemoConfigValueReadOnly<float> dt2("app/@dt", 0.5f, playback);
    DemoConfigValueReadOnly<std::string> level2("debug/@start_level", std::string(), playback);
    DemoConfigValueReadOnly<int> hover("app/@mouse_hover_time", -1, playback);
    playback.set("debug/@show_logo", "1");
    playback.read_values();
    EXPECT_FALSE(logo2.get());
    EXPECT_FLOAT_EQ(dt2.get(), 0.03f);
    EXPECT_EQ(level2.get(), "farm 2");
    EXPECT_EQ(hover.get(), -1);
    // Fixed by the first read.
    playback.set("debug/@show_logo", "0");
    set_demo_config_values(nullptr);
    EXPECT_FALSE(logo2.get());
}

// An application started a second time in the process reads the configuration again:
// the demo then gives its value again, and a recording takes the new one.
TEST_F(ConfigValues, DemoValueIsTakenAgainWhenTheConfigurationIsReadAgain) {
    FakeDemo demo;
    Config config;
    DemoConfigValueReadOnly<float> dt("app/@dt", 0.032f, config);
    config.read_values();
    EXPECT_FLOAT_EQ(dt.get(), 0.032f);

    set_demo_config_values(&demo);
    demo.playing = true;
    demo.values["app/@dt"] = "0.05";
    config.read_values();
    EXPECT_FLOAT_EQ(dt.get(), 0.05f);

    demo.playing = false;
    demo.recording = true;
    config.set("app/@dt", "0.04");
    config.read_values();
    EXPECT_FLOAT_EQ(dt.get(), 0.04f);
    EXPECT_EQ(demo.values["app/@dt"], "0.04");
    set_demo_config_values(nullptr);
}

TEST_F(ConfigValues, FirstStartWritesDefaultsSecondDoesNotRewrite) {
    std::filesystem::create_directories("start/config");
    write_file("start/config/game.cfg.xml",
               "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n  <app\r\n"
               "    dt=\"0.05\"/>\r\n</root>\r\n");
    load_configuration_files("start/config/game.cfg.xml", "start/user/game_user.cfg.xml",
                             "start/config/game_user.cfg.xml");
    platform::finish_later_replacements();
    const std::string written = read_file("start/config/game.cfg.xml");
    EXPECT_NE(written.find("  <app\r\n    dt=\"0.05\"\r\n    allow_sleep=\"1\"\r\n"), std::string::npos);
    EXPECT_NE(written.find("    design_mode=\"0\"\r\n"), std::string::npos);
    EXPECT_NE(written.find("    show_logo=\"1\"\r\n"), std::string::npos);
    EXPECT_NE(written.find("  <version\r\n    cfg_full_version=\"0\"/>\r\n"), std::string::npos);
    EXPECT_FLOAT_EQ(settings::config_keys().demo_app_dt.get(), 0.05f);
    EXPECT_TRUE(settings::config_keys().game_use_patches.get());
    const std::string user = read_file("start/user/game_user.cfg.xml");
    EXPECT_NE(user.find("    music_volume=\"50\"\r\n"), std::string::npos);
    EXPECT_NE(user.find("    sfx_volume=\"75\"\r\n"), std::string::npos);

    // A marker that a rewrite would drop.
    write_file("start/config/game.cfg.xml", written + "<!-- kept -->");
    load_configuration_files("start/config/game.cfg.xml", "start/user/game_user.cfg.xml",
                             "start/config/game_user.cfg.xml");
    platform::finish_later_replacements();
    EXPECT_EQ(read_file("start/config/game.cfg.xml"), written + "<!-- kept -->");

    settings::set_music_volume(150);
    EXPECT_EQ(user_config().get("options/@music_volume", ""), "100");
    EXPECT_EQ(settings::get_music_volume(), 100u);
    settings::set_full_screen(false);
    EXPECT_FALSE(settings::get_full_screen());
    std::filesystem::remove_all("start");
}

// A broken user file is kept beside the new one, which holds the defaults; files that
// cannot be written are named in the log.
TEST_F(ConfigValues, BrokenFileKeptAndWriteFailuresLogged) {
    std::filesystem::create_directories("broken/user");
    const std::string broken = "<root>\r\n  <options\r\n    music_volume=\"20";
    write_file("broken/user/game_user.cfg.xml", broken);
    write_file("blocked", "a file where a folder should be");
    kolta::testing::CapturedLog log("config_errors.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::error(), log.stream());
        load_configuration_files("blocked/game.cfg.xml", "broken/user/game_user.cfg.xml", "blocked/game_user.cfg.xml");
        platform::finish_later_replacements();
        // The writer's failures are told where they are delivered (the main loop).
        platform::deliver_later_replacement_outcomes();
    }
    EXPECT_EQ(read_file("broken/user/game_user.cfg.xml.bad"), broken);
    EXPECT_NE(read_file("broken/user/game_user.cfg.xml").find("    music_volume=\"50\"\r\n"), std::string::npos);
    const std::string errors = log.text();
    EXPECT_NE(errors.find("broken/user/game_user.cfg.xml does not read (line 3"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Cannot save configuration file blocked/game.cfg.xml"), std::string::npos) << errors;
    std::filesystem::remove_all("broken");
}

}  // namespace
