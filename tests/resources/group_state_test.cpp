#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kolta/io/fstream.h"
#include "kolta/fakes.h"
#include "kolta/io/io_version.h"
#include "kolta/log_channels.h"
#include "platform/fakes.h"
#include "resources/group.h"
#include "resources/group_resource_manager.h"

namespace {

namespace fs = std::filesystem;
using kolta::resources::GroupResourceManager;
using kolta::resources::resource_key;

class GroupState : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::current_path() / ("grm_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // A manager that learned two groups and load times in an earlier run.
    void write_state(const std::string& file, int32_t data_version) {
        GroupResourceManager manager;
        manager.set_loader_count(0);
        manager.start(file, "", data_version);
        auto menu = manager.get_group("menu");
        menu->add_resource("fw::image", "data/menu.png", "");
        menu->add_resource("fw::font", "data/font.txt", "big");
        manager.get_group("level")->add_resource("fw::image", "data/level.png", "");
        manager.set_stored_load_time(resource_key("fw::image", "data/menu.png", ""), 25);
        manager.save_state();
    }

    fs::path folder_;
};

TEST_F(GroupState, RoundTripsGroupsAndLoadTimes) {
    write_state(path("grm.dat"), 7);
    ASSERT_TRUE(fs::exists(path("grm.dat")));
    EXPECT_FALSE(fs::exists(path("grm.dat.tmp")));

    GroupResourceManager manager;
    manager.set_loader_count(0);
    manager.start(path("grm.dat"), "", 7);
    const auto menu = manager.get_group("menu")->resources();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].key, resource_key("fw::font", "data/font.txt", "big"));
    EXPECT_EQ(manager.get_group("menu")->delay(menu[0].key), 0);
    EXPECT_EQ(manager.get_group("level")->resource_count(), 1u);
    EXPECT_EQ(manager.stored_load_times().at(resource_key("fw::image", "data/menu.png", "")), 25);
    // "#not_load#" is written without resources.
    EXPECT_EQ(manager.get_group("#not_load#")->resource_count(), 0u);
}

TEST_F(GroupState, OtherDataVersionsFallBackToTheInstalledCopy) {
    write_state(path("user.dat"), 1);
    write_state(path("installed.dat"), 2);
    GroupResourceManager manager;
    manager.set_loader_count(0);
    manager.start(path("user.dat"), path("installed.dat"), 2);
    EXPECT_EQ(manager.get_group("menu")->resource_count(), 2u);

    GroupResourceManager none;
    none.set_loader_count(0);
    none.start(path("user.dat"), path("installed.dat"), 3);
    EXPECT_FALSE(none.find_group("menu"));
    EXPECT_TRUE(none.stored_load_times().empty());
}

// The data's installed copy is written from declared groups alone.
TEST_F(GroupState, AStateFileWrittenFromDeclaredGroupsIsTheInstalledCopy) {
    auto menu = std::make_shared<kolta::resources::Group>("main_menu");
    menu->add_resource("fw::image", "data/main_menu/title", "");
    menu->add_resource("a3d::animation", "data/main_menu/a3d_mainmenu/main_menu.a3d", "");
    ASSERT_TRUE(GroupResourceManager::write_state_file(path("installed.dat"), 4, {}, {menu}));

    GroupResourceManager manager;
    manager.set_loader_count(0);
    manager.start(path("user.dat"), path("installed.dat"), 4);
    ASSERT_TRUE(manager.find_group("main_menu"));
    EXPECT_EQ(manager.find_group("main_menu")->resources().size(), 2u);
    EXPECT_TRUE(manager.stored_load_times().empty());

    GroupResourceManager other;
    other.set_loader_count(0);
    other.start(path("user.dat"), path("installed.dat"), 5);
    EXPECT_FALSE(other.find_group("main_menu")) << "data of another version declare nothing";
}

TEST_F(GroupState, AFirstStartWithoutStateFilesLogsOneQuietLinePerFile) {
    kolta::testing::CapturedLog exceptions("grm_first_start_exceptions.log");
    kolta::testing::CapturedLog information("grm_first_start_information.log");
    {
        kolta::testing::ChannelCapture exception_capture(kolta::channels::exception(), exceptions.stream());
        kolta::testing::ChannelCapture information_capture(kolta::channels::io_information(), information.stream());
        GroupResourceManager manager;
        manager.set_loader_count(0);
        manager.start(path("user.dat"), path("installed.dat"), 1);
        EXPECT_FALSE(manager.find_group("menu"));
    }
    EXPECT_EQ(exceptions.text(), "");
    const std::string lines = information.text();
    EXPECT_NE(lines.find("No group state at " + path("user.dat")), std::string::npos) << lines;
    EXPECT_NE(lines.find("No group state at " + path("installed.dat")), std::string::npos) << lines;
}

TEST_F(GroupState, OldAndNewerBlockVersions) {
    {
        // "grm_version" 0 has no data version; "grm_group" 0 has no delays.
        kolta::io::OFStream out(path("old.dat"));
        out << int32_t(0) << int32_t(0);
        out << int32_t(1);
        kolta::io::write_string(out, "g");
        out << int32_t(0);
        kolta::io::write_string(out, "g");
        out << int32_t(1) << int32_t(0);
        kolta::io::write_string(out, "img");
        kolta::io::write_string(out, "a.png");
        kolta::io::write_string(out, "");
    }
    GroupResourceManager manager;
    manager.set_loader_count(0);
    manager.start(path("old.dat"), "", 0);
    EXPECT_EQ(manager.get_group("g")->resource_count(), 1u);
    EXPECT_EQ(manager.get_group("g")->delay(resource_key("img", "a.png", "")), 3600000);

    {
        kolta::io::OFStream out(path("new.dat"));
        out << int32_t(2) << int32_t(0) << int32_t(0) << int32_t(0);
    }
    GroupResourceManager newer;
    newer.set_loader_count(0);
    newer.start(path("new.dat"), "", 0);
    EXPECT_EQ(newer.group_names(), (std::vector<std::string>{"", "#not_load#"}));
}

TEST_F(GroupState, DamagedFilesKeepWhatWasReadAndNeverCrash) {
    write_state(path("grm.dat"), 0);
    const auto size = fs::file_size(path("grm.dat"));
    for (uintmax_t cut : {uintmax_t(3), uintmax_t(20), size / 2, size - 1}) {
        fs::copy_file(path("grm.dat"), path("cut.dat"), fs::copy_options::overwrite_existing);
        fs::resize_file(path("cut.dat"), cut);
        GroupResourceManager manager;
        manager.set_loader_count(0);
        manager.start(path("cut.dat"), "", 0);
        EXPECT_LE(manager.group_names().size(), 5u);
    }
    {
        // A negative count ends the reading.
        kolta::io::OFStream out(path("negative.dat"));
        out << int32_t(1) << int32_t(0) << int32_t(-5) << int32_t(-1);
    }
    GroupResourceManager manager;
    manager.set_loader_count(0);
    manager.start(path("negative.dat"), "", 0);
    EXPECT_TRUE(manager.stored_load_times().empty());
}

TEST_F(GroupState, FailedSaveKeepsThePreviousFile) {
    write_state(path("grm.dat"), 0);
    const auto before = fs::file_size(path("grm.dat"));
    fs::create_directories(path("grm.dat.tmp"));  // the new copy cannot be written
    GroupResourceManager manager;
    manager.set_loader_count(0);
    manager.start(path("grm.dat"), "", 0);
    manager.get_group("extra")->add_resource("img", "b.png", "");
    kolta::testing::CapturedLog log("grm_errors.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::error(), log.stream());
        manager.save_state();
    }
    EXPECT_EQ(fs::file_size(path("grm.dat")), before);
    EXPECT_NE(log.text().find("Cannot save " + path("grm.dat")), std::string::npos) << log.text();
}

// The state file is replaced in one rename: a kill at any point leaves one version.
TEST_F(GroupState, KilledWriterLeavesOneCompleteVersion) {
    GroupResourceManager versions[2];
    for (GroupResourceManager& manager : versions) {
        manager.set_loader_count(0);
        manager.start(path("grm.dat"), "", 0);  // none yet: both start empty
    }
    versions[0].get_group("menu")->add_resource("fw::image", "data/menu.png", "");
    for (int i = 0; i < 400; ++i)
        versions[1].get_group("level")->add_resource("fw::image", "data/level_" + std::to_string(i) + ".png", "");
    const auto save = [&](int n) { versions[n % 2].save_state(); };
    save(1);
    const std::string longer = platform_test::file_bytes(path("grm.dat"));
    save(0);
    const std::string shorter = platform_test::file_bytes(path("grm.dat"));
    ASSERT_NE(longer, shorter);
    const auto seen = platform_test::kill_while_saving(path("grm.dat"), save, 60);
    for (const std::string& bytes : seen) EXPECT_TRUE(bytes == shorter || bytes == longer) << bytes.size();
}

TEST_F(GroupState, IgnoreBlocksOfSavedGames) {
    GroupResourceManager saved;
    saved.get_group("a")->add_ignore("img", "x.png", "");
    saved.get_group("b");  // no ignores: not written
    saved.get_group("c")->add_ignore("img", "y.png", "");
    {
        kolta::io::OFStream out(path("save.bin"));
        saved.save_ignores(out);
    }
    GroupResourceManager loaded;
    loaded.get_group("a")->add_ignore("img", "old.png", "");
    loaded.get_group("b")->add_ignore("img", "old.png", "");
    {
        kolta::io::IFStream in(path("save.bin"), 0, 13);
        loaded.load_ignores(in);
    }
    EXPECT_EQ(loaded.get_group("a")->ignores(), (std::set<std::string>{resource_key("img", "x.png", "")}));
    EXPECT_FALSE(loaded.get_group("b")->has_ignores());
    EXPECT_TRUE(loaded.find_group("c"));

    {
        kolta::io::OFStream out(path("newer.bin"));
        out << int32_t(1);
    }
    kolta::io::IFStream in(path("newer.bin"), 0, 13);
    try {
        loaded.load_ignores(in);
        FAIL() << "expected a version exception";
    } catch (const kolta::io::IOVersionException& e) {
        EXPECT_STREQ(e.what(), "Attempt to load a newer version (1) of io-block grm_ignores. "
                               "The maximum supported loadable version: 0");
    }

    {
        kolta::io::OFStream out(path("short.bin"));
        out << int32_t(0);
        kolta::io::write_string(out, "a");
    }
    kolta::io::IFStream short_in(path("short.bin"));  // no failure exceptions
    EXPECT_THROW(loaded.load_ignores(short_in), kolta::Exception);
}

}  // namespace
