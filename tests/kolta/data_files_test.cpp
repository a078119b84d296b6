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

}  // namespace
