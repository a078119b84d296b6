#include "framework/paks/pak_interface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <thread>

#include "framework/paks/pak_files.h"
#include "framework/paks/pak_format.h"
#include "pak_fixture.h"

namespace {

using PakInterfaceTest = PakFixture;

std::string read_all(PakInterface& paks, const std::string& name) {
    PakFile* file = paks.Open(name, "rb");
    if (!file) return "<none>";
    std::string bytes;
    char chunk[7];
    while (std::size_t n = paks.Read(chunk, 1, sizeof(chunk), file)) bytes.append(chunk, n);
    paks.Close(file);
    return bytes;
}

std::vector<std::string> search(PakInterface& paks, const std::string& pattern) {
    std::vector<std::string> names;
    platform::FindData data;
    PakSearch* handle = paks.FindFirst(pattern, &data);
    if (!handle) return names;
    do {
        std::string name = data.file_name;
        if (data.attributes & platform::file_attribute_directory) name += "/";
        names.push_back(name);
    } while (paks.FindNext(handle, &data));
    EXPECT_TRUE(paks.FindEnd(handle));
    return names;
}

TEST_F(PakInterfaceTest, LaterArchivesOverrideEarlierOnes) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"data\\a.txt", "first"}, {"data\\b.txt", "only"}})));
    ASSERT_TRUE(paks.MountPak(make_pak("two.pak", {{"DATA\\A.TXT", "second"}})));
    EXPECT_EQ(read_all(paks, "data/a.txt"), "second");
    EXPECT_EQ(read_all(paks, "Data\\B.txt"), "only");
    write_file("data/disk.txt", "x");
    EXPECT_EQ(search(paks, "data/*"), (std::vector<std::string>{"A.TXT", "B.TXT", "./", "../", "disk.txt"}));
}

TEST_F(PakInterfaceTest, ALaterRecordOfOneArchiveReplacesAnEarlierOne) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"a.txt", "old"}, {"A.TXT", "new"}, {"b", "bb"}})));
    EXPECT_EQ(read_all(paks, "a.txt"), "new");
    EXPECT_EQ(read_all(paks, "b"), "bb");
}

TEST_F(PakInterfaceTest, NamesAreNormalisedBeforeTheLookUp) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"Data\\Fonts\\x.txt", "font"}, {"data/slash.txt", "s"}})));
    EXPECT_EQ(read_all(paks, "Data//Images/../Fonts/x.txt"), "font");
    EXPECT_TRUE(paks.IsInPaks("DATA\\FONTS\\X.TXT"));
    // Names stored with "/" can never be found: the writer of the archives uses "\".
    EXPECT_FALSE(paks.IsInPaks("data/slash.txt"));
}

TEST_F(PakInterfaceTest, TheArchiveItselfIsAnEntry) {
    PakInterface paks;
    std::string pak = make_pak("Main.pak", {{"a", "abc"}});
    ASSERT_TRUE(paks.MountPak(pak));
    std::string whole = read_all(paks, "main.pak");
    ASSERT_EQ(whole.size(), std::filesystem::file_size(pak));
    EXPECT_EQ(whole.substr(0, 4), std::string("\xC0\x4A\xC0\xBA", 4));
    // The entry's data, then the directory check.
    EXPECT_EQ(whole.substr(whole.size() - Fw::pak_check_size - 3, 3), "abc");
}

TEST_F(PakInterfaceTest, StoredNamesComeInKeyOrderAsWritten) {
    PakInterface paks;
    EXPECT_TRUE(paks.StoredNames().empty());
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"b\\Second.xml", ""}, {"a\\first ", ""}, {"_x", ""}})));
    ASSERT_TRUE(paks.MountPak(make_pak("two.pak", {{"B\\SECOND.XML", ""}})));
    // Upper-cased keys sort "_" after the letters; a later archive's name replaces the earlier.
    EXPECT_EQ(paks.StoredNames(), (std::vector<std::string>{"a\\first ", "B\\SECOND.XML", "one.pak", "two.pak", "_x"}));
}

TEST_F(PakInterfaceTest, AbsoluteNamesInsideTheWorkingFolderBecomeRelative) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"data\\x.xml", "<x/>"}})));
    EXPECT_EQ(read_all(paks, folder_ + "/data/x.xml"), "<x/>");
    EXPECT_TRUE(paks.IsInPaks(folder_ + "\\DATA\\X.XML"));
    EXPECT_EQ(read_all(paks, "d:\\data\\x.xml"), "<none>");
}

TEST_F(PakInterfaceTest, OnlyTheReadingModesLookInTheArchives) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"data\\a.txt", "pak"}})));
    write_file("data/a.txt", "disk");
    for (const char* mode : {"r", "rb", "rt", "RB", "Rt"}) {
        PakFile* file = paks.Open("data/a.txt", mode);
        ASSERT_NE(file, nullptr) << mode;
        char buffer[8] = {};
        EXPECT_EQ(paks.Read(buffer, 1, 7, file), 3u) << mode;
        EXPECT_STREQ(buffer, "pak") << mode;
        paks.Close(file);
    }
    PakFile* file = paks.Open("data/a.txt", "r+b");
    ASSERT_NE(file, nullptr);
    char buffer[8] = {};
    EXPECT_EQ(paks.Read(buffer, 1, 7, file), 4u);
    EXPECT_STREQ(buffer, "disk");
    paks.Close(file);
    EXPECT_EQ(paks.Open("data/none.txt", "rb"), nullptr);
}

TEST_F(PakInterfaceTest, TheDiskIsReadInAnyLetterCaseWithEitherSeparator) {
    PakInterface paks;
    write_file("Data/Disk.TXT", "on disk");
    EXPECT_EQ(read_all(paks, "DATA\\disk.txt"), "on disk");
    EXPECT_EQ(read_all(paks, "data/DISK.txt"), "on disk");
    EXPECT_TRUE(paks.FileExists("data\\disk.TXT"));
    EXPECT_FALSE(paks.IsInPaks("data\\disk.TXT"));
    EXPECT_TRUE(paks.FileExists("DATA"));
    EXPECT_FALSE(paks.FileExists("data/none"));
    EXPECT_EQ(paks.Open("data", "rb"), nullptr);
}

TEST_F(PakInterfaceTest, SeekClampsToTheEntry) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"a", "0123456789"}})));
    PakFile* file = paks.Open("a", "rb");
    struct Case {
        std::int32_t offset;
        int origin;
        long expected;
    };
    const Case cases[] = {{0, 2, 10}, {-3, 2, 7}, {2, 1, 9}, {5, 1, 10}, {-20, 1, 0},
                          {4, 0, 4},  {-1, 0, 0}, {99, 0, 10}, {3, 2, 10}, {3, 0, 3}, {1, 7, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(paks.Seek(file, c.offset, c.origin), 0);
        EXPECT_EQ(paks.Tell(file), c.expected) << c.offset << " " << c.origin;
    }
    paks.Close(file);
}

TEST_F(PakInterfaceTest, LinesDropCarriageReturnsAndKeepLineFeeds) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"a", "ab\r\ncd"}, {"empty", ""}})));
    PakFile* file = paks.Open("a", "rb");
    char buffer[10];
    ASSERT_NE(paks.GetLine(buffer, 10, file), nullptr);
    EXPECT_STREQ(buffer, "ab\n");
    ASSERT_EQ(paks.GetLine(buffer, 10, file), buffer);
    EXPECT_STREQ(buffer, "cd");
    EXPECT_EQ(paks.GetLine(buffer, 10, file), nullptr);

    paks.Seek(file, 0, 0);
    ASSERT_NE(paks.GetLine(buffer, 2, file), nullptr);
    EXPECT_STREQ(buffer, "a");
    ASSERT_NE(paks.GetLine(buffer, 1, file), nullptr);
    EXPECT_STREQ(buffer, "");
    // A size of 0 or less has no room even for the terminating zero.
    buffer[0] = 'z';
    EXPECT_EQ(paks.GetLine(buffer, 0, file), nullptr);
    EXPECT_EQ(paks.GetLine(buffer, -5, file), nullptr);
    EXPECT_EQ(buffer[0], 'z');
    paks.Close(file);

    file = paks.Open("empty", "rb");
    EXPECT_EQ(paks.GetLine(buffer, 10, file), nullptr);
    EXPECT_NE(paks.AtEnd(file), 0);
    paks.Close(file);
}

TEST_F(PakInterfaceTest, CharactersSkipCarriageReturns) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"crs", "\r\r"}, {"ab", "a\r\xFF"}})));
    PakFile* file = paks.Open("crs", "rb");
    EXPECT_EQ(paks.AtEnd(file), 0);
    EXPECT_EQ(paks.GetChar(file), -1);
    EXPECT_NE(paks.AtEnd(file), 0);
    paks.Close(file);

    file = paks.Open("ab", "rb");
    EXPECT_EQ(paks.GetChar(file), 'a');
    EXPECT_EQ(paks.GetChar(file), 0xFF);
    EXPECT_NE(paks.AtEnd(file), 0);
    EXPECT_EQ(paks.UngetChar('q', file), 'q');
    EXPECT_EQ(paks.GetChar(file), 0xFF);
    paks.Seek(file, 0, 0);
    EXPECT_EQ(paks.UngetChar('q', file), 'q');
    EXPECT_EQ(paks.Tell(file), 0);
    paks.Close(file);
}

TEST_F(PakInterfaceTest, WideCharactersAreLittleEndianUnits) {
    PakInterface paks;
    std::string units("A\0\r\0\x3A\x04Z", 7);
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"w", units}})));
    PakFile* file = paks.Open("w", "rb");
    EXPECT_EQ(paks.GetWideChar(file), 'A');
    EXPECT_EQ(paks.GetWideChar(file), 0x043A);
    // One byte left is no whole unit, and is never read past.
    EXPECT_EQ(paks.GetWideChar(file), 0xFFFF);
    EXPECT_NE(paks.AtEnd(file), 0);
    EXPECT_EQ(paks.GetWideChar(file), 0xFFFF);
    wchar_t line[4] = {L'x'};
    EXPECT_EQ(paks.GetWideLine(line, 4, file), line);
    EXPECT_EQ(line[0], L'x');
    EXPECT_EQ(paks.OpenWide(L"w", L"rb"), nullptr);
    paks.Close(file);
}

TEST_F(PakInterfaceTest, ReadCountsWholeElements) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"a", "0123456789"}})));
    PakFile* file = paks.Open("a", "rb");
    char buffer[16] = {};
    EXPECT_EQ(paks.Read(buffer, 4, 3, file), 2u);
    EXPECT_STREQ(buffer, "0123456789");
    EXPECT_NE(paks.AtEnd(file), 0);
    paks.Seek(file, 0, 0);
    EXPECT_EQ(paks.Read(buffer, 0, 3, file), 0u);
    EXPECT_EQ(paks.Tell(file), 0);
    // A size × count beyond the address space is no reason to read past the entry.
    EXPECT_EQ(paks.Read(buffer, SIZE_MAX / 2, 3, file), 0u);
    EXPECT_EQ(paks.Tell(file), 10);
    paks.Close(file);
}

TEST_F(PakInterfaceTest, LongReadsFromAnyPositionGiveTheStoredBytes) {
    std::string data(3 * 4096 + 77, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 13 + i / 256);
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"odd", "123"}, {"big.bin", data}})));
    PakFile* file = paks.Open("big.bin", "rb");
    ASSERT_NE(file, nullptr);
    for (std::int32_t start : {0, 1, 4095, 5000}) {
        std::vector<char> buffer(data.size() + 1);
        paks.Seek(file, start, 0);
        ASSERT_EQ(paks.Read(buffer.data() + 1, 1, data.size(), file), data.size() - start) << start;
        EXPECT_EQ(std::string(buffer.data() + 1, data.size() - start), data.substr(start)) << start;
    }
    paks.Close(file);
}

TEST_F(PakInterfaceTest, SearchesListArchiveResultsInKeyOrderThenTheDisk) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak(
        "one.pak", {{"data\\c.jpg", "cc"}, {"data\\sub\\b.png", "b"}, {"data\\a.png", "aaa"}}, 123456789)));
    write_file("data/disk.png", "d");
    EXPECT_EQ(search(paks, "data/*.png"), (std::vector<std::string>{"A.PNG", "disk.png"}));
    EXPECT_EQ(search(paks, "data/*"),
              (std::vector<std::string>{"A.PNG", "C.JPG", "SUB/", "./", "../", "disk.png"}));
    EXPECT_EQ(search(paks, "data/*.*"),
              (std::vector<std::string>{"A.PNG", "C.JPG", "SUB/", "./", "../", "disk.png"}));
    EXPECT_EQ(search(paks, "data/a.png"), (std::vector<std::string>{}));
    EXPECT_EQ(search(paks, "data/disk.png"), (std::vector<std::string>{"disk.png"}));
    EXPECT_EQ(search(paks, "data/*.bmp"), (std::vector<std::string>{}));
    EXPECT_EQ(search(paks, "data/s*"), (std::vector<std::string>{"SUB/"}));

    platform::FindData data;
    PakSearch* handle = paks.FindFirst("DATA\\*.png", &data);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(data.attributes, 0u);
    EXPECT_EQ(data.file_size_low, 3u);
    EXPECT_EQ(data.last_write_time, 123456789u);
    EXPECT_EQ(data.creation_time, 123456789u);
    paks.FindEnd(handle);
}

TEST_F(PakInterfaceTest, AnyExtensionLooksAtEveryKeyWithTheStem) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(
        make_pak("one.pak", {{"images\\bg-2.png", "1"}, {"images\\bg.png", "2"}, {"noext", "3"}})));
    struct Case {
        const char* name;
        bool expected;
    };
    const Case cases[] = {{"images/bg", true},        {"IMAGES\\BG.jpg", true}, {"images/bg-2", true},
                          {"images/b", false},        {"images/bg.x/y", false}, {"noext", true},
                          {"noext.txt", true},        {"images", false},        {"images/bg-", false}};
    for (const Case& c : cases) EXPECT_EQ(paks.IsInPaksAnyExtension(c.name), c.expected) << c.name;
}

TEST_F(PakInterfaceTest, AWrongMagicOrVersionEntersOnlyTheArchiveItself) {
    PakInterface paks;
    std::string good = make_pak("good.pak", {{"inside", "x"}});
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string bad_version = bytes;
    bad_version[4] = static_cast<char>(bad_version[4] ^ 1);
    write_file("version.pak", bad_version);
    std::string bad_magic = bytes;
    bad_magic[0] = static_cast<char>(bad_magic[0] ^ 1);
    write_file("magic.pak", bad_magic);
    write_file("short.pak", bytes.substr(0, 3));

    for (const char* name : {"version.pak", "magic.pak", "short.pak"}) {
        EXPECT_FALSE(paks.MountPak(path(name))) << name;
        EXPECT_FALSE(paks.MountError().empty());
        EXPECT_TRUE(paks.IsInPaks(name)) << name;
    }
    EXPECT_FALSE(paks.IsInPaks("inside"));
    EXPECT_FALSE(paks.MountPak(path("missing.pak")));
    EXPECT_FALSE(paks.IsInPaks("missing.pak"));
    write_file("empty.pak", "");
    EXPECT_FALSE(paks.MountPak(path("empty.pak")));
}

// Archives are scrambled; these build the unscrambled layout by hand.
std::string scrambled(const std::string& plain) {
    std::string out = plain;
    for (char& c : out) c = static_cast<char>(c ^ Fw::pak_scramble_byte);
    return out;
}

std::string le32(std::uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    return out;
}

std::string record(const std::string& name, std::uint32_t size) {
    return std::string(1, '\0') + static_cast<char>(name.size()) + name + le32(size) + std::string(8, '\0');
}

TEST_F(PakInterfaceTest, DamagedArchivesAreRefusedAtMount) {
    const std::string header = le32(Fw::pak_magic) + le32(0);
    struct Case {
        const char* name;
        std::string plain;
    };
    const Case cases[] = {
        {"beyond.pak", header + record("a", 4) + record("b", 100) + "\x80" + "aaaa" + "bb"},
        {"cut_record.pak", header + record("a", 1).substr(0, 9)},
        {"huge.pak", header + record("a", 0xFFFFFFF0u) + "\x80" + "x"},
        {"no_end_byte.pak", header + record("a", 1)},
    };
    for (const Case& c : cases) {
        PakInterface paks;
        write_file(c.name, scrambled(c.plain));
        EXPECT_FALSE(paks.MountPak(path(c.name))) << c.name;
        EXPECT_NE(paks.MountError().find("damaged"), std::string::npos) << paks.MountError();
        EXPECT_FALSE(paks.IsInPaks(c.name)) << c.name;
        EXPECT_FALSE(paks.IsInPaks("a")) << c.name;
    }
}

// Our writer's archives end in a check of their directory: any flipped byte of the
// directory or the check, and an archive cut to half, is refused with the archive named.
TEST_F(PakInterfaceTest, AnyFlippedDirectoryByteOrACutArchiveIsRefusedAndNamed) {
    const std::string good = make_pak("good.pak", {{"a.txt", "alpha"}, {"b\\c.txt", "beta"}});
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    {
        PakInterface paks;
        ASSERT_TRUE(paks.MountPak(good)) << paks.MountError();
        EXPECT_EQ(read_all(paks, "b/c.txt"), "beta");
    }
    const std::size_t directory_end = 8 + (2 + 5 + 12) + (2 + 7 + 12) + 1;
    ASSERT_EQ(bytes.size(), directory_end + 9 + Fw::pak_check_size);
    std::vector<std::pair<std::string, std::string>> damaged{{"cut.pak", bytes.substr(0, bytes.size() / 2)}};
    for (std::size_t at = 8; at < bytes.size(); ++at) {
        if (at == directory_end) at += 9;  // the entries' data have no check
        std::string flipped = bytes;
        flipped[at] = static_cast<char>(flipped[at] ^ 0xFF);
        damaged.emplace_back("flipped_" + std::to_string(at) + ".pak", flipped);
    }
    for (const auto& [name, contents] : damaged) {
        write_file(name, contents);
        PakInterface paks;
        EXPECT_FALSE(paks.MountPak(path(name))) << name;
        EXPECT_NE(paks.MountError().find("\"" + path(name) + "\" is damaged"), std::string::npos)
            << name << ": " << paks.MountError();
        EXPECT_FALSE(paks.IsInPaks("a.txt")) << name;
    }
}

TEST_F(PakInterfaceTest, ADirectoryWithoutEndByteIsAcceptedWhenItsEntriesAreEmpty) {
    PakInterface paks;
    write_file("open.pak", scrambled(le32(Fw::pak_magic) + le32(0) + record("a", 0) + record("b", 0)));
    ASSERT_TRUE(paks.MountPak(path("open.pak"))) << paks.MountError();
    EXPECT_TRUE(paks.IsInPaks("a"));
    EXPECT_EQ(read_all(paks, "b"), "");
}

TEST_F(PakInterfaceTest, OpenFilesKeepTheirDataWhenAnEntryIsReplaced) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"a", "first"}})));
    PakFile* file = paks.Open("a", "rb");
    ASSERT_TRUE(paks.MountPak(make_pak("two.pak", {{"a", "second!"}})));
    char buffer[16] = {};
    EXPECT_EQ(paks.Read(buffer, 1, sizeof(buffer), file), 5u);
    EXPECT_STREQ(buffer, "first");
    paks.Close(file);
    EXPECT_EQ(read_all(paks, "a"), "second!");
}

TEST_F(PakInterfaceTest, ArchivesCanBeMountedWhileOtherThreadsRead) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("base.pak", {{"shared.txt", "base"}, {"keep.txt", "keep"}})));
    std::vector<std::string> patches;
    for (int i = 0; i < 20; ++i) {
        patches.push_back(make_pak("patch" + std::to_string(i) + ".pak",
                                   {{"shared.txt", "patch" + std::to_string(i)}, {"p" + std::to_string(i), "x"}}));
    }
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            while (!done) {
                std::string text = read_all(paks, "shared.txt");
                if (text != "base" && text.rfind("patch", 0) != 0) ++bad;
                if (read_all(paks, "keep.txt") != "keep") ++bad;
                platform::FindData data;
                if (PakSearch* s = paks.FindFirst("*", &data)) {
                    while (paks.FindNext(s, &data)) {
                    }
                    paks.FindEnd(s);
                }
            }
        });
    }
    for (const std::string& patch : patches) EXPECT_TRUE(paks.MountPak(patch));
    done = true;
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(read_all(paks, "shared.txt"), "patch19");
}

TEST_F(PakInterfaceTest, TheFirstInterfaceIsPublishedAndServesTheDataFiles) {
    ASSERT_EQ(GetPakInterface(), nullptr);
    {
        PakInterface first;
        PakInterface second;
        EXPECT_EQ(GetPakInterface(), &first);
        auto* block = static_cast<PakInterface**>(
            platform::named_block("gPakInterfaceP_" + std::to_string(platform::current_process_id()),
                                  sizeof(PakInterface*)));
        EXPECT_EQ(*block, &first);
        ASSERT_TRUE(first.MountPak(make_pak("one.pak", {{"config\\a.xml", "<a/>"}})));
        ASSERT_TRUE(second.MountPak(make_pak("two.pak", {{"config\\b.xml", "<b/>"}})));
        EXPECT_EQ(&kolta::data_files(), &first);
        EXPECT_EQ(kolta::data_files().read("config/a.xml"), "<a/>");
        EXPECT_FALSE(kolta::data_files().exists("config/b.xml"));

        PakFile* file = pak_fopen("config/a.xml", "rb");
        ASSERT_NE(file, nullptr);
        char buffer[8] = {};
        EXPECT_EQ(pak_fread(buffer, 1, 7, file), 4u);
        EXPECT_EQ(pak_fseek(file, 1, 0), 0);
        EXPECT_EQ(pak_ftell(file), 1);
        EXPECT_EQ(pak_fgetc(file), 'a');
        EXPECT_EQ(pak_ungetc('a', file), 'a');
        EXPECT_NE(pak_fgets(buffer, 8, file), nullptr);
        EXPECT_STREQ(buffer, "a/>");
        EXPECT_EQ(pak_fclose(file), 0);
        EXPECT_TRUE(pak_exists("CONFIG/A.XML"));
        EXPECT_FALSE(pak_exists("config/b.xml"));
    }
    EXPECT_EQ(GetPakInterface(), nullptr);
    EXPECT_EQ(&kolta::data_files(), &kolta::disk_files());
}

TEST_F(PakInterfaceTest, WithoutAnInterfaceTheFileCallsUseTheDisk) {
    ASSERT_EQ(GetPakInterface(), nullptr);
    EXPECT_EQ(pak_fopen("data/none.txt", "rb"), nullptr);
    EXPECT_FALSE(pak_exists("data/none.txt"));
    write_file("Data/Text.txt", "ab\r\ncd");
    EXPECT_TRUE(pak_exists("data\\text.txt"));
    PakFile* file = pak_fopen("data\\text.txt", "rb");
    ASSERT_NE(file, nullptr);
    char buffer[10];
    ASSERT_NE(pak_fgets(buffer, 10, file), nullptr);
    EXPECT_STREQ(buffer, "ab\r\n");
    pak_fclose(file);
    // Text mode reads carriage return + line feed as a line feed, as the data expects.
    file = pak_fopen("data\\text.txt", "rt");
    ASSERT_NE(pak_fgets(buffer, 10, file), nullptr);
    EXPECT_STREQ(buffer, "ab\n");
    EXPECT_EQ(pak_fgetc(file), 'c');
    pak_fclose(file);
}

TEST_F(PakInterfaceTest, DiskFilesAnswerLikeTheCLibrary) {
    PakInterface paks;
    write_file("d.bin", std::string("A\0\r\0B", 5));
    PakFile* file = paks.Open("D.BIN", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(paks.GetWideChar(file), 'A');
    EXPECT_EQ(paks.GetWideChar(file), 0xFFFF);
    EXPECT_EQ(paks.Seek(file, 0, 2), 0);
    EXPECT_EQ(paks.Tell(file), 5);
    EXPECT_EQ(paks.GetChar(file), -1);
    EXPECT_NE(paks.AtEnd(file), 0);
    char buffer[4];
    EXPECT_EQ(paks.GetLine(buffer, 4, file), nullptr);
    EXPECT_EQ(paks.Close(file), 0);
}

TEST(PakDataBuild, TheGameArchivesHoldTheDataFolder) {
    const std::string game = std::string(KOLTA_BUILD_DIR) + "/game/";
    const std::filesystem::path data = std::filesystem::path(KOLTA_TEST_DATA_DIR).parent_path().parent_path() / "data";
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(game + "xml.pak")) << paks.MountError();
    ASSERT_TRUE(paks.MountPak(game + "main.pak")) << paks.MountError();
    // data/patches/<name> becomes the patch pak patches/<name>.pak, under its path below data/.
    for (const auto& pak : std::filesystem::directory_iterator(game + "patches"))
        ASSERT_TRUE(paks.MountPak(pak.path().string())) << paks.MountError();
    std::size_t files = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(data)) {
        if (!item.is_regular_file()) continue;
        ++files;
        std::string name = item.path().lexically_relative(data).generic_string();
        std::ifstream in(item.path(), std::ios::binary);
        std::string expected((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(paks.IsInPaks(name)) << name;
        EXPECT_EQ(paks.read(name), expected) << name;
    }
    EXPECT_GT(files, 0u);
    // XML goes to xml.pak only.
    PakInterface xml_only;
    ASSERT_TRUE(xml_only.MountPak(game + "xml.pak"));
    EXPECT_TRUE(xml_only.IsInPaks("config/game.xml"));
    EXPECT_FALSE(xml_only.IsInPaks("texts/credits.txt"));
    EXPECT_FALSE(xml_only.IsInPaks("patches/sample/patch.dat"));
}

}  // namespace
