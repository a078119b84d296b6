#include "kolta/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class FakeSource : public kolta::DataFileSource {
public:
    bool exists(const std::string& name) override { return name == "in/pak.xml"; }
    std::optional<std::string> read(const std::string& name) override {
        if (name == "in/pak.xml") return std::string("<root/>");
        return std::nullopt;
    }
};

TEST(DataFiles, DiskIsTheDefaultAndIgnoresCase) {
    std::filesystem::create_directories("DataFilesTest");
    std::ofstream("DataFilesTest/File.TXT") << "hello";
    EXPECT_TRUE(kolta::data_files().exists("datafilestest\\file.txt"));
    EXPECT_EQ(kolta::data_files().read("datafilestest/file.txt"), "hello");
    EXPECT_FALSE(kolta::data_files().read("datafilestest/none.txt").has_value());
    EXPECT_FALSE(kolta::data_files().read("datafilestest").has_value());
    std::filesystem::remove_all("DataFilesTest");
}

TEST(DataFiles, RegisteredSourceReplacesTheDisk) {
    FakeSource fake;
    kolta::set_data_files(&fake);
    EXPECT_EQ(kolta::data_files().read("in/pak.xml"), "<root/>");
    kolta::set_data_files(nullptr);
    EXPECT_FALSE(kolta::data_files().exists("in/pak.xml"));
}

// Both the disk's own reader and the fall-back over whole bytes hand the file out in
// pieces, short only at its end.
TEST(DataFiles, OpenReadsTheFileInPieces) {
    std::filesystem::create_directories("DataFilesOpen");
    std::ofstream("DataFilesOpen/Big.bin", std::ios::binary) << std::string(40000, 'x') << "end";
    FakeSource fake;
    struct Case {
        kolta::DataFileSource* source;
        const char* name;
        std::string bytes;
    } cases[] = {
        {&kolta::disk_files(), "datafilesopen/big.bin", std::string(40000, 'x') + "end"},
        {&fake, "in/pak.xml", "<root/>"},
    };
    for (const Case& c : cases) {
        auto reader = c.source->open(c.name);
        ASSERT_TRUE(reader) << c.name;
        std::string got;
        char piece[4096];
        for (std::size_t n; (n = reader->read(piece, sizeof piece)) > 0;) got.append(piece, n);
        EXPECT_EQ(got, c.bytes) << c.name;
        EXPECT_FALSE(reader->failed());
        EXPECT_EQ(reader->read(piece, 1), 0u);
    }
    EXPECT_EQ(kolta::disk_files().read("DataFilesOpen/big.BIN"), cases[0].bytes);
    EXPECT_FALSE(kolta::disk_files().open("datafilesopen/none.bin"));
    EXPECT_FALSE(kolta::disk_files().open("datafilesopen"));
    EXPECT_FALSE(fake.open("in/none.xml"));
    std::filesystem::remove_all("DataFilesOpen");
}

}  // namespace
