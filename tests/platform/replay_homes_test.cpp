#include "platform/replay_homes.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class HomeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("vd_home_files_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::int64_t write_time(const fs::path& path) {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    }
    fs::path root_;
};

// What a recording keeps of a folder comes back in another home as it was, bytes and write
// times; what it leaves out stays out, and a link is kept as nothing, never followed out.
TEST_F(HomeFiles, AFolderKeptComesBackElsewhereAsItWas) {
    const fs::path home = root_ / "player", other = root_ / "replay", outside = root_ / "outside";
    write(home / "Maker/Game/profiles/user.dat", "Anna");
    write(home / "Maker/Game/profiles/0/saves/slot.game", std::string(70000, 's'));
    write(home / "Maker/Game/empty.dat", "");
    write(home / "Maker/Game/cached/sound.wav", "cached");
    write(home / "Maker/Game/Game/fwapp.dmo", "demo");
    write(home / "Maker/Other/elsewhere.dat", "not the game's");
    write(outside / "secret.dat", "outside");
    fs::create_directory_symlink(outside, home / "Maker/Game/link");
    fs::create_directories(home / "Maker/Game/profiles/1");
    const timespec old_times[2] = {{0, UTIME_OMIT}, {1'500'000'000, 123'456'789}};
    ::utimensat(AT_FDCWD, (home / "Maker/Game/profiles/user.dat").c_str(), old_times, 0);

    std::vector<std::string> left_out;
    const auto files = platform::read_home_files(
        home.string(), "Maker/Game",
        [](const std::string& path) { return path.ends_with("/cached") || path.ends_with(".dmo"); }, left_out);
    EXPECT_TRUE(left_out.empty());
    std::map<std::string, const platform::HomeFile*> by_path;
    for (const auto& file : files) by_path[file.path] = &file;
    EXPECT_EQ(by_path.count("Maker/Game/cached"), 0u);
    EXPECT_EQ(by_path.count("Maker/Game/Game/fwapp.dmo"), 0u);
    EXPECT_EQ(by_path.count("Maker/Game/link"), 0u) << "a link is not followed";
    EXPECT_EQ(by_path.count("Maker/Other/elsewhere.dat"), 0u);
    ASSERT_EQ(by_path.count("Maker/Game/profiles/1"), 1u);
    EXPECT_TRUE(by_path["Maker/Game/profiles/1"]->folder);

    std::string problem;
    ASSERT_TRUE(platform::fill_home_files(other.string(), files, problem)) << problem;
    EXPECT_EQ(read(other / "Maker/Game/profiles/user.dat"), "Anna");
    EXPECT_EQ(write_time(other / "Maker/Game/profiles/user.dat"), 1'500'000'000'123'456'789);
    EXPECT_EQ(read(other / "Maker/Game/profiles/0/saves/slot.game"), std::string(70000, 's'));
    EXPECT_TRUE(fs::exists(other / "Maker/Game/empty.dat"));
    EXPECT_TRUE(fs::is_directory(other / "Maker/Game/profiles/1"));
    for (const char* missing : {"Maker/Game/cached", "Maker/Game/Game/fwapp.dmo", "Maker/Game/link", "Maker/Other"})
        EXPECT_FALSE(fs::exists(other / missing)) << missing;
}

// A file too large for a recording is named and left out; the rest is kept.
TEST_F(HomeFiles, AFileLargerThanARecordingKeepsIsLeftOutAndNamed) {
    const fs::path home = root_ / "player";
    write(home / "Game/small.dat", "small");
    write(home / "Game/large.dat", std::string(platform::kLargestHomeFile + 1, 'x'));
    std::vector<std::string> left_out;
    const auto files = platform::read_home_files(home.string(), "Game", {}, left_out);
    EXPECT_EQ(left_out, std::vector<std::string>{"Game/large.dat"});
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].path, "Game/small.dat");
}

// A path that would leave the home is refused, whatever the rest does.
TEST_F(HomeFiles, APathThatLeavesTheHomeIsRefused) {
    for (const char* path : {"../escape.dat", "/absolute.dat", "a/../../escape.dat", "a//b", "", "a/./b"}) {
        EXPECT_FALSE(platform::is_home_path(path)) << path;
        std::string problem;
        EXPECT_FALSE(platform::fill_home_files((root_ / "home").string(), {{path, "x", 0, false}, {"kept.dat", "k", 0, false}},
                                               problem))
            << path;
        EXPECT_NE(problem.find("is no path below the homes"), std::string::npos) << problem;
        EXPECT_EQ(read(root_ / "home/kept.dat"), "k");
    }
    EXPECT_FALSE(fs::exists(root_ / "escape.dat"));
    EXPECT_FALSE(fs::exists("/absolute.dat"));
    EXPECT_TRUE(platform::is_home_path("Maker/Game/profiles/user.dat"));
}

}  // namespace
