#include "kolta/file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kolta/file_paths.h"
#include "kolta/log_channels.h"
#include "kolta/fakes.h"

namespace fs = std::filesystem;

namespace {

using kolta::File;
using kolta::testing::CapturedLog;
using kolta::testing::ChannelCapture;
namespace mode = kolta::mode;

std::string here(const std::string& name) { return (fs::current_path() / name).string(); }

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string read_some(File& file, int count) {
    std::string buffer(static_cast<std::size_t>(count), '\0');
    const int n = file.read(buffer.data(), count);
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
}

// The kolta.io channels, captured for a test.
struct IoLog {
    CapturedLog log{"io.log"};
    ChannelCapture errors{kolta::channels::io_error(), log.stream()};
    ChannelCapture warnings{kolta::channels::io_warning(), log.stream()};
    ChannelCapture infos{kolta::channels::io_information(), log.stream()};
    ChannelCapture unnamed{kolta::channels::information(), log.stream()};
};

TEST(File, OpenModes) {
    const std::string path = here("modes.dat");
    write_bytes(path, "content");
    struct Case {
        int open_mode;
        bool opens;
    };
    const Case cases[] = {
        {mode::in, true},
        {mode::in | mode::binary, true},
        {mode::out, true},
        {mode::out | mode::app, true},
        {mode::out | mode::trunc, true},
        {mode::in | mode::out, true},
        {mode::in | mode::out | mode::trunc, true},
        {mode::in | mode::out | mode::ate | mode::binary, true},
        {mode::in | mode::app, false},
        {mode::trunc, false},
        {mode::app, false},
        {0, false},
    };
    for (const Case& c : cases) {
        File file;
        EXPECT_EQ(file.open(path, c.open_mode), c.opens) << c.open_mode;
        EXPECT_EQ(file.mode(), c.opens ? c.open_mode : 0) << c.open_mode;
    }
}

TEST(File, InAppFailsWithoutLogEntry) {
    IoLog io;
    File file;
    EXPECT_FALSE(file.open(here("in_app.dat"), mode::in | mode::app));
    EXPECT_EQ(io.log.text(), "");
}

TEST(File, OpenedAndFailedOpensAreLogged) {
    IoLog io;
    const std::string path = here("logged.dat");
    write_bytes(path, "x");
    {
        File file;
        EXPECT_TRUE(file.open(path, mode::in));
    }
    {
        File file;
        EXPECT_FALSE(file.open(here("missing.dat"), mode::in));
        EXPECT_EQ(file.error().code, ENOENT);
    }
    {
        File file;
        EXPECT_FALSE(file.open(here("no_folder/x.dat"), mode::out));
    }
    EXPECT_EQ(io.log.text(),
              "[kolta.io] '" + path + "' file opened.\n" +
              "[kolta.io] warning: '" + here("missing.dat") + "' open failed: No such file or directory\n" +
              "[kolta.io] error: '" + here("no_folder/x.dat") + "' open failed: No such file or directory\n");
}

TEST(File, OpenWhileOpenAndCloseWhileClosedFail) {
    const std::string path = here("twice.dat");
    File file;
    EXPECT_FALSE(file.close());
    ASSERT_TRUE(file.open(path, mode::out | mode::trunc));
    EXPECT_FALSE(file.open(path, mode::out | mode::trunc));
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(file.is_open());
}

TEST(File, TruncAndAppend) {
    const std::string path = here("append.dat");
    write_bytes(path, "old");
    {
        File file;
        ASSERT_TRUE(file.open(path, mode::out | mode::app));
        EXPECT_EQ(file.write("+new", 4), 4);
    }
    EXPECT_EQ(read_bytes(path), "old+new");
    {
        File file;
        ASSERT_TRUE(file.open(path, mode::out));
        EXPECT_EQ(file.write("NE", 2), 2);
    }
    EXPECT_EQ(read_bytes(path), "NEd+new");
    {
        File file;
        ASSERT_TRUE(file.open(path, mode::out | mode::trunc));
        EXPECT_EQ(file.size(), 0u);
    }
    EXPECT_EQ(read_bytes(path), "");
}

TEST(File, TextModeReading) {
    struct Case {
        const char* bytes;
        int chunk;
        std::vector<std::string> reads;
    };
    const Case cases[] = {
        {"ab\r\ncd", 100, {"ab\ncd"}},
        // A chunk that ends in CR with LF next delivers the LF with the next read.
        {"ab\r\ncd", 3, {"ab", "\ncd"}},
        {"ab\rcd", 3, {"ab\r", "cd"}},
        {"ab\r", 3, {"ab\r", ""}},
        {"a\r\r\nb", 100, {"a\r\nb"}},
        // Ctrl-Z ends the data delivered.
        {"ab\x1a" "cd", 100, {"ab"}},
    };
    for (const Case& c : cases) {
        const std::string path = here("text.dat");
        write_bytes(path, c.bytes);
        File file;
        ASSERT_TRUE(file.open(path, mode::in));
        for (const std::string& expected : c.reads) {
            EXPECT_EQ(read_some(file, c.chunk), expected) << c.bytes;
        }
    }
}

TEST(File, BinaryReadingKeepsEveryByte) {
    const std::string path = here("binary.dat");
    const std::string bytes("ab\r\n\x1a\rcd", 8);
    write_bytes(path, bytes);
    File file;
    ASSERT_TRUE(file.open(path, mode::in | mode::binary));
    EXPECT_EQ(read_some(file, 100), bytes);
    EXPECT_EQ(read_some(file, 100), "");
}

TEST(File, TextSize) {
    File text_file;
    ASSERT_TRUE(text_file.open(here("size.dat"), mode::out | mode::trunc));
    EXPECT_EQ(text_file.text_size("a\nb\n", 4), 6u);
    File binary_file;
    ASSERT_TRUE(binary_file.open(here("size2.dat"), mode::out | mode::trunc | mode::binary));
    EXPECT_EQ(binary_file.text_size("a\nb\n", 4), 4u);
}

TEST(File, Seek) {
    const std::string path = here("seek.dat");
    write_bytes(path, "0123456789");
    File file;
    ASSERT_TRUE(file.open(path, mode::in | mode::binary));
    EXPECT_EQ(file.size(), 10u);
    EXPECT_EQ(file.seek(4, 0), 4);
    EXPECT_EQ(read_some(file, 2), "45");
    EXPECT_EQ(file.seek(-3, 1), 3);
    EXPECT_EQ(file.seek(-10, 2), 0);
    EXPECT_EQ(file.seek(-11, 2), -1);
    EXPECT_EQ(file.seek(-1, 0), -1);
    EXPECT_EQ(file.seek(0, 3), -1);
    EXPECT_EQ(file.seek(0, 2), 10);
}

TEST(File, AttachDoesNotOwn) {
    File owner;
    ASSERT_TRUE(owner.open(here("attach.dat"), mode::out | mode::trunc));
    {
        File borrowed;
        EXPECT_FALSE(borrowed.attach(-1, mode::out));
        EXPECT_TRUE(borrowed.attach(owner.handle(), mode::out));
        EXPECT_EQ(borrowed.write("abc", 3), 3);
    }
    EXPECT_EQ(owner.write("d", 1), 1);  // still open
    EXPECT_TRUE(owner.close());
    EXPECT_EQ(read_bytes(here("attach.dat")), "abcd");
}

TEST(Base36, Digits) {
    EXPECT_EQ(kolta::base36(1), "1");
    EXPECT_EQ(kolta::base36(9), "9");
    EXPECT_EQ(kolta::base36(10), "a");
    EXPECT_EQ(kolta::base36(35), "z");
    EXPECT_EQ(kolta::base36(36), "10");
    EXPECT_EQ(kolta::base36(101), "2t");
}

TEST(OpenFile, WritingKeepsThePreviousVersion) {
    const std::string path = here("a.dat");
    write_bytes(path, "old content");
    write_bytes(here("a.prev.dat"), "older");
    File file;
    ASSERT_TRUE(kolta::open_file(file, path, mode::out | mode::trunc));
    file.close();
    EXPECT_EQ(read_bytes(path), "");
    EXPECT_EQ(read_bytes(here("a.prev.dat")), "old content");
}

TEST(OpenFile, AppendingThroughOpenFileStartsEmptyToo) {
    const std::string path = here("b.dat");
    write_bytes(path, "old");
    File file;
    ASSERT_TRUE(kolta::open_file(file, path, mode::out | mode::app));
    EXPECT_EQ(file.write("new", 3), 3);
    file.close();
    EXPECT_EQ(read_bytes(path), "new");
    EXPECT_EQ(read_bytes(here("b.prev.dat")), "old");
}

TEST(OpenFile, ReadingLeavesTheFileAloneAndLooksInOnePlace) {
    const std::string path = here("c.dat");
    write_bytes(path, "keep");
    fs::remove(here("c.prev.dat"));
    File file;
    ASSERT_TRUE(kolta::open_file(file, path, mode::in));
    EXPECT_EQ(read_some(file, 10), "keep");
    EXPECT_FALSE(fs::exists(here("c.prev.dat")));
    File missing;
    EXPECT_FALSE(kolta::open_file(missing, here("absent/c.dat"), mode::in));
}

TEST(OpenFile, FailsWhenTheFileIsOpen) {
    File file;
    ASSERT_TRUE(kolta::open_file(file, here("d.dat"), mode::out));
    EXPECT_FALSE(kolta::open_file(file, here("d2.dat"), mode::out));
}

TEST(OpenFile, UniqueNamesWhenTheNameCannotBeOpened) {
    IoLog io;
    const fs::path folder = fs::current_path() / "unique";
    fs::remove_all(folder);
    // Folders in the way: the name and its ".prev" sibling (not empty, so it cannot be
    // replaced), and the first unique name.
    fs::create_directories(folder / "x.dat");
    fs::create_directories(folder / "x.prev.dat" / "inside");
    fs::create_directories(folder / "x_1.dat");
    File file;
    ASSERT_TRUE(kolta::open_in_folder(file, folder.string(), "x", ".dat", mode::out | mode::trunc));
    file.close();
    EXPECT_TRUE(fs::is_regular_file(folder / "x_2.dat"));
    const std::string text = io.log.text();
    EXPECT_NE(text.find("can't create unique file, trying again\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("can't create unique file, trying again\n"),
              text.rfind("can't create unique file, trying again\n"));
}

// The executable's folder stands in as an unwritable place (a file, not a folder).
struct AppDataFolder : ::testing::Test {
    fs::path root = fs::current_path() / "appdata_case";
    std::string saved;
    bool had_saved = false;
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "xdg");
        write_bytes((root / "not_a_folder").string(), "");
        if (const char* value = std::getenv("XDG_DATA_HOME")) {
            saved = value;
            had_saved = true;
        }
        ::setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    }
    void TearDown() override {
        if (had_saved) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
    }
};

TEST_F(AppDataFolder, LogOpensInANewSubFolder) {
    File file;
    ASSERT_TRUE(kolta::detail::open_file_from(file, "game.log", mode::out | mode::trunc,
                                              (root / "not_a_folder").string()));
    file.close();
    EXPECT_TRUE(fs::is_regular_file(root / "xdg" / "game" / "game.log"));
}

TEST_F(AppDataFolder, ExistingSubFolderIsAccepted) {
    fs::create_directories(root / "xdg" / "game");
    write_bytes((root / "xdg" / "game" / "game.log").string(), "last run");
    File file;
    ASSERT_TRUE(kolta::detail::open_file_from(file, "game.log", mode::out | mode::trunc,
                                              (root / "not_a_folder").string()));
    file.close();
    EXPECT_EQ(read_bytes((root / "xdg" / "game" / "game.log").string()), "");
    EXPECT_EQ(read_bytes((root / "xdg" / "game" / "game.prev.log").string()), "last run");
}

}  // namespace
