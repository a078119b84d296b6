#include "framework/paks/pak_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "framework/paks/pak_interface.h"
#include "pak_fixture.h"

namespace {

using PakWriterTest = PakFixture;

TEST_F(PakWriterTest, AFolderPacksAndReadsBackWithTimes) {
    write_file("src/Config/Game.xml", "<game/>");
    write_file("src/texts/en.txt", "hello\r\nworld");
    write_file("src/texts/empty.bin", "");
    write_file("src/texts/\xD0\xB4.txt", "cyrillic name");  // UTF-8 on disk, windows-1251 in the pak

    std::vector<Fw::PakWriterEntry> entries;
    std::string error;
    ASSERT_TRUE(Fw::CollectPakFolder(path("src"), nullptr, entries, error)) << error;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "Config\\Game.xml");
    EXPECT_EQ(entries[3].name, "texts\\\xE4.txt");
    ASSERT_TRUE(Fw::WritePak(path("out.pak"), entries, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path("out.pak.tmp")));

    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(path("out.pak"))) << paks.MountError();
    EXPECT_EQ(paks.read("config/game.xml"), "<game/>");
    EXPECT_EQ(paks.read("TEXTS/EN.TXT"), "hello\r\nworld");
    EXPECT_EQ(paks.read("texts/empty.bin"), "");
    EXPECT_EQ(paks.read("texts\\\xE4.txt"), "cyrillic name");

    platform::FindData data;
    PakSearch* search = paks.FindFirst("config/*", &data);
    ASSERT_NE(search, nullptr);
    EXPECT_STREQ(data.file_name, "GAME.XML");
    EXPECT_EQ(data.last_write_time, platform::file_write_time(path("src/Config/Game.xml")));
    EXPECT_GT(data.last_write_time, 116444736000000000u);  // after 1970
    paks.FindEnd(search);
}

TEST_F(PakWriterTest, TheFilterChoosesFiles) {
    write_file("src/a.xml", "a");
    write_file("src/b.png", "b");
    std::vector<Fw::PakWriterEntry> entries;
    std::string error;
    ASSERT_TRUE(Fw::CollectPakFolder(
        path("src"), [](const std::string& name) { return name.ends_with(".xml"); }, entries, error));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "a.xml");
}

// Files written after the epoch carry the epoch; older ones keep their own date.
TEST_F(PakWriterTest, TimesAreClampedToTheEpoch) {
    write_file("src/new.txt", "new");
    write_file("src/old.txt", "old");
    const auto written = std::filesystem::last_write_time(path("src/new.txt"));
    std::filesystem::last_write_time(path("src/old.txt"), written - std::chrono::hours(48));
    std::vector<Fw::PakWriterEntry> entries;
    std::string error;
    ASSERT_TRUE(Fw::CollectPakFolder(path("src"), nullptr, entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    const std::uint64_t old_time = entries[1].time;
    const std::uint64_t day = 24ull * 3600 * 10000000;  // file time counts 100 ns
    const std::uint64_t epoch = old_time + day;
    Fw::ClampPakTimes(entries, epoch);
    EXPECT_EQ(entries[0].time, epoch) << "the file written after the epoch";
    EXPECT_EQ(entries[1].time, old_time) << "the file written before it";
}

TEST_F(PakWriterTest, BadInputIsRefusedWithAReason) {
    std::string error;
    std::vector<Fw::PakWriterEntry> entries(1);
    entries[0].name = std::string(256, 'n');
    EXPECT_FALSE(Fw::WritePak(path("long.pak"), entries, error));
    EXPECT_NE(error.find("255"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path("long.pak")));

    entries[0].name = "x";
    entries[0].source_path = path("missing.bin");
    EXPECT_FALSE(Fw::WritePak(path("missing.pak"), entries, error));
    EXPECT_NE(error.find("missing.bin"), std::string::npos);

    std::vector<Fw::PakWriterEntry> found;
    EXPECT_FALSE(Fw::CollectPakFolder(path("no_such_folder"), nullptr, found, error));
    EXPECT_NE(error.find("no_such_folder"), std::string::npos);
}

}  // namespace
