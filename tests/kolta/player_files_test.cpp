#include "kolta/player_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "kolta/fakes.h"
#include "kolta/io/fstream.h"
#include "kolta/log_channels.h"
#include "platform/later_replacements.h"

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class PlayerFiles : public ::testing::Test {
protected:
    // What the error channel got while action ran.
    template <class Action>
    std::string errors_of(Action action) {
        kolta::testing::CapturedLog log("player_files_" + std::to_string(++logs_) + ".log");
        {
            kolta::testing::ChannelCapture capture(kolta::channels::error(), log.stream());
            action();
        }
        return log.text();
    }

    fixtures::ScratchFolder folder_{"player_files"};
    int logs_ = 0;
};

// Missing, read and damaged files; a damaged one is named once with the reason and
// kept as ".bad", whose earlier copy the newer damage replaces.
TEST_F(PlayerFiles, ADamagedFileIsLoggedOnceAndKeptAsTheNewestBadCopy) {
    const std::string path = folder_ / "ws.dat";
    EXPECT_EQ(kolta::read_player_file(path, [] { return false; }), kolta::PlayerFileRead::missing);
    write_bytes(path, "good");
    EXPECT_EQ(kolta::read_player_file(path, [] { return true; }), kolta::PlayerFileRead::read);
    EXPECT_EQ(read_bytes(path), "good");

    for (const std::string damaged : {"first damage", "second damage"}) {
        write_bytes(path, damaged);
        kolta::PlayerFileRead result = kolta::PlayerFileRead::read;
        const std::string errors = errors_of([&] {
            result = kolta::read_player_file(
                path, []() -> bool { throw std::runtime_error("count 2147483647 too large"); }, "a new id is made");
        });
        EXPECT_EQ(result, kolta::PlayerFileRead::damaged);
        EXPECT_NE(errors.find(path + " does not read (count 2147483647 too large); a new id is made; the damaged "
                                     "file is kept as " + path + ".bad"),
                  std::string::npos)
            << errors;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(read_bytes(path + ".bad"), damaged);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);
}

TEST_F(PlayerFiles, WritesGoThroughATemporaryFileAndKeepThePreviousOneOnFailure) {
    const std::string path = folder_ / "deep/folder/user.dat";
    bool moved = false;
    ASSERT_TRUE(kolta::write_player_file(path, std::string("first"), [&] { moved = true; }));
    EXPECT_TRUE(moved);
    EXPECT_EQ(read_bytes(path), "first");
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // A writer that throws, and a temporary file that cannot be made: the old file stays
    // and nothing that moves it runs.
    moved = false;
    std::string errors = errors_of([&] {
        EXPECT_FALSE(kolta::write_player_file(
            path, [](kolta::io::OStream&) { throw std::runtime_error("disk full"); }, [&] { moved = true; }));
    });
    EXPECT_NE(errors.find("Cannot save " + path + ": disk full"), std::string::npos) << errors;
    fs::create_directories(path + ".tmp");
    errors = errors_of([&] { EXPECT_FALSE(kolta::write_player_file(path, std::string("second"), [&] { moved = true; })); });
    EXPECT_NE(errors.find("Cannot save " + path), std::string::npos) << errors;
    fs::remove(path + ".tmp");
    EXPECT_FALSE(moved);
    EXPECT_EQ(read_bytes(path), "first");

    // Streams carry their header; the bytes form is written as it is.
    ASSERT_TRUE(kolta::write_player_file(path, [](kolta::io::OStream& out) { out << std::uint32_t{7}; }));
    kolta::io::IFStream in(path);
    std::uint32_t value = 0;
    in >> value;
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(value, 7u);
}

// A killed write leaves its temporary file: the next start removes every one in the
// folder's tree, names each, and keeps the files beside them.
TEST_F(PlayerFiles, TheTemporaryFilesOfKilledWritesAreRemoved) {
    const std::string root = folder_.path();
    for (const char* folder : {"profiles/0/saved_games/adventure", "config", "empty"})
        fs::create_directories(fs::path(root) / folder);
    const std::vector<std::string> left = {"profiles/0/saved_games/adventure/slot_2.game.tmp", "grm.dat.tmp",
                                           "profiles/user_names.dat.tmp"};
    const std::vector<std::string> kept = {"profiles/0/saved_games/adventure/slot_2.game", "grm.dat",
                                           "profiles/0/saved_games/adventure/notes.tmpl", "config/tmp"};
    for (const auto& name : left) write_bytes(root + "/" + name, "cut");
    for (const auto& name : kept) write_bytes(root + "/" + name, "whole");
    fs::create_directories(fs::path(root) / "folder.tmp");
    kolta::testing::CapturedLog log("player_files_unfinished.log");
    int removed = 0;
    {
        kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
        removed = kolta::remove_unfinished_writes(root);
    }
    EXPECT_EQ(removed, 3);
    for (const auto& name : left) {
        EXPECT_FALSE(fs::exists(root + "/" + name)) << name;
        EXPECT_NE(log.text().find(root + "/" + name), std::string::npos) << log.text();
    }
    for (const auto& name : kept) EXPECT_EQ(read_bytes(root + "/" + name), "whole") << name;
    EXPECT_TRUE(fs::is_directory(fs::path(root) / "folder.tmp"));
    EXPECT_EQ(kolta::remove_unfinished_writes(root), 0);
    EXPECT_EQ(kolta::remove_unfinished_writes(root + "/missing"), 0);
}

// The start writes its configuration back on the writer thread, most often unchanged, which
// leaves the file alone: the temporary file a killed start left beside it goes first, named.
TEST_F(PlayerFiles, ALaterWriteRemovesTheTemporaryFileAKilledWriteLeft) {
    const std::string file = folder_.path() + "/config/game.cfg.xml";
    fs::create_directories(fs::path(file).parent_path());
    write_bytes(file, "<root/>");
    write_bytes(file + ".tmp", "<ro");
    kolta::testing::CapturedLog log("player_files_leftover.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
        kolta::write_player_file_later(file, "<root/>");
        platform::finish_later_replacements();
    }
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    EXPECT_EQ(read_bytes(file), "<root/>");
    EXPECT_NE(log.text().find("Removed " + file + ".tmp, left by a save that did not finish"), std::string::npos)
        << log.text();
}

}  // namespace

namespace {

// What the folder holds, by name: the bytes of each file.
std::map<std::string, std::string> contents(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = read_bytes(entry.path().string());
    return files;
}

// While the files are kept (a demo plays back), none is written, put aside or removed; a
// write still runs, and counts as done.
TEST_F(PlayerFiles, KeptFilesAreNeitherWrittenNorPutAsideNorRemoved) {
    const std::string root = folder_.path();
    write_bytes(root + "/game.sav", "saved");
    write_bytes(root + "/slots.dat", "damaged");
    write_bytes(root + "/left.tmp", "cut");
    const auto before = contents(root);
    bool kept = true;
    kolta::set_player_files_kept([&](const std::string&) { return kept; });
    const std::string errors = errors_of([&] {
        EXPECT_EQ(kolta::read_player_file(root + "/slots.dat", []() -> bool { throw std::runtime_error("bad header"); }),
                  kolta::PlayerFileRead::damaged);
        kolta::keep_damaged_file(root + "/game.sav", "bad header");
        EXPECT_FALSE(kolta::remove_player_file(root + "/game.sav"));
        EXPECT_EQ(kolta::remove_unfinished_writes(root), 0);
        int written = 0;
        EXPECT_TRUE(kolta::write_player_file(root + "/game.sav", [&](kolta::io::OStream& out) {
            out << 7;
            ++written;
        }));
        EXPECT_EQ(written, 1);
        EXPECT_TRUE(kolta::write_player_file(root + "/profiles/new.dat", std::string("new")));
    });
    EXPECT_EQ(contents(root), before);
    EXPECT_NE(errors.find(root + "/slots.dat does not read (bad header)"), std::string::npos) << errors;

    // Live again, the same calls change the folder.
    kept = false;
    EXPECT_TRUE(kolta::remove_player_file(root + "/game.sav"));
    EXPECT_EQ(kolta::remove_unfinished_writes(root), 1);
    EXPECT_TRUE(kolta::write_player_file(root + "/profiles/new.dat", std::string("new")));
    EXPECT_EQ(read_bytes(root + "/profiles/new.dat"), "new");
    kolta::set_player_files_kept(nullptr);
    EXPECT_FALSE(kolta::player_files_kept(root));
    EXPECT_FALSE(fs::exists(root + "/game.sav"));
}

}  // namespace
