// High-score tables: ordering and the bound, the defaults, the file form and its damage.
#include "verdane/game/profiles/high_scores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kolta/io/stream.h"
#include "verdane/game/startup/farm_paths.h"

namespace kolta::verdane {
namespace {

namespace fs = std::filesystem;

class HighScoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::absolute(std::string("scratch_high_scores_") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    static HighScoreRecord result(int days, int money, const wchar_t* name = L"p") {
        HighScoreRecord r;
        r.player_name = name;
        r.days = days;
        r.money = money;
        r.earned = true;
        return r;
    }
    // A defaults file with the entries of "adventure_casual".
    std::string defaults(const std::string& entries) const {
        const std::string file = path("default_scores_en.xml");
        std::ofstream(file) << "<root><scores><adventure_casual>" << entries << "</adventure_casual></scores></root>";
        return file;
    }

    fs::path folder_;
};

std::string file_text(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(HighScoresTest, AWorseEleventhResultFallsOffAndTheFileIsRewritten) {
    HighScores table;
    table.set_file_path(path("t.hs"));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(table.add(result(10 + i, 100)), i);
    fs::remove(path("t.hs"));
    EXPECT_EQ(table.add(result(30, 100)), -1);
    EXPECT_EQ(table.count(), 10);
    EXPECT_EQ(table.records().back().days, 19);
    EXPECT_TRUE(fs::exists(path("t.hs")));
    EXPECT_FALSE(fs::exists(path("t.hs.tmp")));
    EXPECT_EQ(table.add(result(10, 500)), 0) << "more money on equal days comes first";
    EXPECT_EQ(table.records()[1].days, 10);
    EXPECT_EQ(table.records().back().days, 18);
}

TEST_F(HighScoresTest, EqualResultsKeepTheirOrder) {
    HighScores table;
    EXPECT_EQ(table.add(result(5, 10, L"first")), 0);
    EXPECT_EQ(table.add(result(5, 10, L"second")), 1);
    EXPECT_EQ(table.add(result(5, 10, L"third")), 2);
    EXPECT_EQ(table.records()[0].player_name, L"first");
    EXPECT_EQ(table.records()[2].player_name, L"third");
}

TEST_F(HighScoresTest, DefaultsKeepTheTenBestAndSkipEntriesWithoutMoney) {
    std::string entries;
    for (int i = 12; i >= 1; --i)
        entries += "<e name=\"n" + std::to_string(i) + "\" days=\" " + std::to_string(i) + "\" money=\"+7\"/>";
    entries += "<e name=\"nomoney\" days=\"0\"/>";
    HighScores table;
    table.load_defaults("adventure_casual", defaults(entries));
    ASSERT_EQ(table.count(), 10);
    EXPECT_EQ(table.records()[0].player_name, L"n1");
    EXPECT_EQ(table.records()[0].money, 7);
    EXPECT_FALSE(table.records()[0].earned);
    EXPECT_EQ(table.records()[9].days, 10);
    HighScores missing;
    missing.load_defaults("adventure_hardcore", defaults(entries));
    EXPECT_EQ(missing.count(), 0);
}

TEST_F(HighScoresTest, TheRecordsReadBackAndTheCountMarkerIsSkipped) {
    HighScores table;
    for (int i = 0; i < 3; ++i) table.add(result(i, i * 10, L"\u00e9t\u00e9"));
    std::stringbuf buffer;
    {
        io::OStream out(&buffer);
        table.write(out);
    }
    const std::string bytes = buffer.str();
    std::string marked = std::string("\xfe\xff\xff\xff", 4) + bytes;
    std::stringbuf marked_buffer(marked);
    io::IStream in(&marked_buffer);
    HighScores read;
    read.read(in);
    ASSERT_TRUE(in.ok());
    ASSERT_EQ(read.count(), 3);
    EXPECT_EQ(read.records()[2].player_name, L"\u00e9t\u00e9");
    EXPECT_EQ(read.records()[2].money, 20);
    EXPECT_TRUE(read.records()[2].earned);
}

TEST_F(HighScoresTest, ADamagedTableFailsWithoutChange) {
    HighScores table;
    table.add(result(1, 1));
    std::stringbuf buffer;
    {
        io::OStream out(&buffer);
        table.write(out);
    }
    for (const std::string& bytes : {buffer.str().substr(0, buffer.str().size() - 3),
                                     std::string("\x00\x00\x00\x70", 4) + buffer.str().substr(4),
                                     std::string("\xff\xff\xff\xff", 4)}) {
        std::stringbuf damaged(bytes);
        io::IStream in(&damaged);
        HighScores read;
        read.add(result(9, 9));
        read.read(in);
        EXPECT_FALSE(in.ok());
        ASSERT_EQ(read.count(), 1);
        EXPECT_EQ(read.records()[0].days, 9);
    }
}

TEST_F(HighScoresTest, ADamagedFileGivesTheDefaultsWhichAreWrittenAtOnce) {
    const fs::path previous = fs::current_path();
    fs::current_path(folder_);
    const fs::path defaults_file = default_scores_file();
    fs::create_directories(defaults_file.parent_path());
    std::ofstream(defaults_file) << "<root><scores><items_test_damaged><e name=\"A\" days=\"3\" money=\"1\"/>"
                                    "</items_test_damaged></scores></root>";
    const std::string table_file = high_score_file("items_test_damaged");
    fs::create_directories(fs::path(table_file).parent_path());
    {
        HighScores good;
        good.set_file_path(table_file);
        good.add(result(1, 1));
        good.add(result(2, 2));
    }
    // Cut inside the second record.
    const std::string bytes = file_text(table_file);
    std::ofstream(table_file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 6);
    {
        HighScores table("items_test_damaged");
        ASSERT_EQ(table.count(), 1);
        EXPECT_EQ(table.records()[0].player_name, L"A");
    }
    HighScores reread("items_test_damaged");
    ASSERT_EQ(reread.count(), 1) << "the defaults were written";
    EXPECT_EQ(reread.records()[0].days, 3);
    fs::remove(table_file);
    fs::remove(table_file + ".bad");
    fs::current_path(previous);
}

TEST_F(HighScoresTest, AnUnchangedTableDoesNotOverwriteItsFileAtTheEnd) {
    std::ofstream(path("t.hs")) << "newer";
    {
        HighScores table;
        table.set_file_path(path("t.hs"));
    }
    EXPECT_EQ(file_text(path("t.hs")), "newer");
    EXPECT_EQ(HighScores::instance("items_test_table"), HighScores::instance("items_test_table"));
    HighScores::drop_instances();
}

}  // namespace
}  // namespace kolta::verdane
