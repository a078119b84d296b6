#include "platform/later_replacements.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/settings_store.h"
#include "platform/threads.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replacements asked for later land in their order, each before a replacement made at
// once; one that cannot be made says so with its error, on the thread that delivers the
// outcomes and only then.
TEST(LaterReplacements, LandInOrderBeforeAnImmediateOneAndReportFailuresWhereDelivered) {
    std::filesystem::remove_all("later");
    std::filesystem::create_directories("later");
    std::vector<std::string> outcomes;
    const std::thread::id here = std::this_thread::get_id();
    auto note = [&](const std::string& name) {
        return [&, name](bool written, int error) {
            EXPECT_EQ(std::this_thread::get_id(), here) << name << ": told on the delivering thread";
            outcomes.push_back(name + (written ? " written" : " failed " + std::to_string(error)));
        };
    };
    platform::replace_file_contents_later("later/settings.xml", "first", note("first"));
    platform::replace_file_contents_later("later/settings.xml", "second, longer", note("second"));
    platform::replace_file_contents_later("later/missing/settings.xml", "nowhere", note("missing"));
    ASSERT_TRUE(platform::replace_file_contents("later/settings.xml", "third"));
    platform::finish_later_replacements();
    EXPECT_TRUE(outcomes.empty()) << "nothing told before the delivery";
    platform::deliver_later_replacement_outcomes();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"first written", "second written",
                                                  "missing failed " + std::to_string(ENOENT)}));
    EXPECT_EQ(read_file("later/settings.xml"), "third");

    platform::replace_file_contents_later("later/settings.xml", "fourth", note("fourth"));
    platform::finish_later_replacements("later\\settings.xml");
    EXPECT_EQ(read_file("later/settings.xml"), "fourth");
    platform::replace_file_contents_later("later/other.xml", "fifth", note("fifth"));
    platform::finish_later_replacements();
    platform::deliver_later_replacement_outcomes();
    EXPECT_EQ(read_file("later/other.xml"), "fifth");
    EXPECT_FALSE(std::filesystem::exists("later/settings.xml.tmp"));
    std::filesystem::remove_all("later");
}

// Before the window system has started no writer thread works (platform/threads.h): in a
// process of its own that expects one, a queued replacement waits, and whatever reads or
// changes its file writes it first on its own thread, whatever the spelling of the path.
// Each case runs in a fresh process; a failed check is named on the error stream.
class HeldWriter : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Named by the test: the process of each case sees the same folder.
        folder_ = (std::filesystem::current_path() /
                   ("held_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                      .string();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ + "/Sub");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string folder_;
};

#define CHECK_IN_CHILD(condition)                                   \
    do {                                                            \
        if (!(condition)) {                                         \
            std::fprintf(stderr, "failed: %s\n", #condition);      \
            std::fflush(stderr);                                    \
            ::_exit(1);                                             \
        }                                                           \
    } while (false)

TEST_F(HeldWriter, NoThreadWritesBeforeTheWindowSystemAndAReadOfAnySpellingWritesFirst) {
    const std::string file = folder_ + "/Sub/settings.xml";
    struct Case {
        const char* what;
        std::function<std::string(const std::string& file, const std::string& folder)> read;
    };
    const Case cases[] = {
        {"file_open with \"..\" and another letter case",
         [](const std::string&, const std::string& folder) {
             const int handle = platform::file_open(folder + "/sub/../SUB/Settings.XML", platform::FileAccess::read,
                                                    platform::FileCreation::open_existing);
             std::string bytes(64, '\0');
             const long long n = handle == platform::invalid_file ? 0 : platform::file_read(handle, bytes.data(), bytes.size());
             platform::file_close(handle);
             bytes.resize(size_t(n > 0 ? n : 0));
             return bytes;
         }},
        {"copy_file through a link to the folder",
         [](const std::string&, const std::string& folder) {
             std::filesystem::create_directory_symlink(folder + "/Sub", folder + "/link");
             if (!platform::copy_file(folder + "/link/settings.xml", folder + "/copy.xml", true)) return std::string();
             return read_file(folder + "/copy.xml");
         }},
        {"a wait for the file by a relative spelling",
         [](const std::string& file, const std::string&) {
             const std::string relative = std::filesystem::relative(file).string();
             platform::finish_later_replacements("./" + relative);
             return read_file(file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                platform::expect_window_system();
                std::ofstream(file) << "old";
                platform::replace_file_contents_later(file, "new", {});
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                CHECK_IN_CHILD(read_file(file) == "old");
                CHECK_IN_CHILD(platform::threads_at_work() == 0);
                CHECK_IN_CHILD(c.read(file, folder_) == "new");
                ::_exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ + "/Sub");
    }
}

// The thread helper's check counts a thread that works while the window system is awaited;
// once it has started, the writer thread writes what was queued.
TEST_F(HeldWriter, TheCheckCountsAThreadAtWorkAndTheWriterStartsWithTheWindowSystem) {
    const std::string file = folder_ + "/Sub/later.xml";
    EXPECT_EXIT(
        {
            platform::expect_window_system();
            platform::replace_file_contents_later(file, "later", {});
            std::atomic<bool> stop{false};
            std::thread busy([&] {
                while (!stop) std::this_thread::yield();
            });
            CHECK_IN_CHILD(platform::threads_at_work() == 1);
            stop = true;
            busy.join();
            CHECK_IN_CHILD(platform::threads_at_work() == 0);
            CHECK_IN_CHILD(!std::filesystem::exists(file));
            platform::window_system_started();
            for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            CHECK_IN_CHILD(read_file(file) == "later");
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A temporary file a run ended during a write left goes; the one of a write still to be
// made stays for it.
TEST_F(HeldWriter, ALeftoverTemporaryFileGoesUnlessItsWriteIsStillToBeMade) {
    const std::string file = folder_ + "/Sub/left.xml";
    EXPECT_EXIT(
        {
            platform::expect_window_system();
            std::ofstream(file + ".tmp") << "cut short";
            CHECK_IN_CHILD(platform::remove_leftover_temporary(file));
            CHECK_IN_CHILD(!std::filesystem::exists(file + ".tmp"));
            std::ofstream(file + ".tmp") << "cut short";
            platform::replace_file_contents_later(file, "whole", {});
            CHECK_IN_CHILD(platform::later_replacement_pending(folder_ + "/sub/LEFT.xml"));
            CHECK_IN_CHILD(!platform::remove_leftover_temporary(file));
            CHECK_IN_CHILD(std::filesystem::exists(file + ".tmp"));
            platform::finish_later_replacements();
            CHECK_IN_CHILD(read_file(file) == "whole");
            CHECK_IN_CHILD(!std::filesystem::exists(file + ".tmp"));
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A value a settings store writes later is what its next read finds, and its next write
// of the key keeps it.
TEST(LaterReplacements, ASettingsStoresLaterWriteIsSeenByItsNextReadAndWrite) {
    const std::string root = (std::filesystem::current_path() / "later_store").string();
    std::filesystem::remove_all(root);
    platform::FileSettingsStore store(root);
    const std::string key = "SOFTWARE\\Maker\\Game";
    ASSERT_TRUE(store.write_later(key, "InProgress", {platform::REG_DWORD, std::string("\x01\0\0\0", 4)}));
    auto marker = store.read(key, "InProgress");
    ASSERT_TRUE(marker.has_value());
    EXPECT_EQ(marker->data, std::string("\x01\0\0\0", 4));
    ASSERT_TRUE(store.write_later(key, "InProgress", {platform::REG_DWORD, std::string("\x02\0\0\0", 4)}));
    ASSERT_TRUE(store.write(key, "MusicVolume", {platform::REG_DWORD, std::string("\x32\0\0\0", 4)}));
    platform::FileSettingsStore fresh(root);
    EXPECT_EQ(fresh.read(key, "InProgress")->data, std::string("\x02\0\0\0", 4));
    EXPECT_EQ(fresh.read(key, "MusicVolume")->data, std::string("\x32\0\0\0", 4));
    EXPECT_FALSE(store.write_later("..", "InProgress", {platform::REG_DWORD, std::string(4, '\0')}));
    std::filesystem::remove_all(root);
}

}  // namespace
