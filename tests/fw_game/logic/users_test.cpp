#include "fw_game/logic/users.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "fw_game/fakes.h"
#include "fw_game/logic/user.h"
#include "kolta/factory.h"
#include "kolta/io/fstream.h"
#include "kolta/io/ptr_io.h"
#include "kolta/player_files.h"

using namespace kolta::fw_game::logic;

namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string stream_header() {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    return buffer.str();
}

std::string u32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

using TestUsers = Users;

// A profile object that remembers a number, or throws while it is read.
class Counter : public BaseProfileObject {
public:
    Counter() : BaseProfileObject("counter") {}
    void save(kolta::io::OStream& s) const override { s << value; }
    void load(kolta::io::IStream& s) override {
        s >> value;
        if (value == 666) throw std::runtime_error("broken counter");
    }
    uint32_t value = 0;
};

class UsersTest : public fw_game_fakes::ScratchFolderTest {
protected:
    kolta::Factory<Counter, 2> counter_factory{"class kolta::fw_game::test::Counter"};
};

TEST_F(UsersTest, NamesFileIsByteExactAndIdsAreTheFirstFreeFolders) {
    TestUsers users("profiles");
    auto ann = users.create_user(L"Ann");
    auto bob = users.create_user(L"Bob");
    EXPECT_EQ(ann->id(), "0");
    EXPECT_EQ(bob->id(), "1");
    EXPECT_EQ(read_all("profiles/user_names.dat"),
              stream_header() + u32(0) + u32(2) + u32(3) + std::string("A\0n\0n\0", 6) + u32(1) + "0" + u32(3) +
                  std::string("B\0o\0b\0", 6) + u32(1) + "1");
    EXPECT_FALSE(std::filesystem::exists("profiles/user_names.dat.tmp"));

    users.save_user(ann);
    users.remove_user(L"Ann");
    EXPECT_FALSE(std::filesystem::exists("profiles/0"));
    EXPECT_EQ(users.create_user(L"Cid")->id(), "0");

    // A stray folder that no entry names is skipped.
    std::filesystem::create_directories("other/0");
    TestUsers others("other");
    EXPECT_EQ(others.create_user(L"Dee")->id(), "1");
}

TEST_F(UsersTest, RemovingTheFirstOfThreeMovesTheLastIntoItsPlace) {
    TestUsers users("profiles");
    for (const wchar_t* name : {L"A", L"B", L"C"}) users.create_user(name);
    users.remove_user(L"A");
    TestUsers reread("profiles");
    ASSERT_EQ(reread.entries().size(), 2u);
    EXPECT_EQ(reread.entries()[0].first, L"C");
    EXPECT_EQ(reread.entries()[1].first, L"B");
    EXPECT_EQ(reread.user_names(), (std::set<std::wstring>{L"B", L"C"}));
    EXPECT_EQ(reread.load_user(L"nobody"), nullptr);
}

TEST_F(UsersTest, UserFilesRoundTripMarksAndProfileObjects) {
    TestUsers users("profiles");
    auto user = users.create_user(L"Ann");
    user->add_mark("buy_water");
    user->add_mark("a_completed");
    user->add_mark("buy_water");
    user->remove_mark("absent");
    auto counter = std::make_shared<Counter>();
    counter->value = 7;
    user->add_profile_object(counter);
    users.save_user(user);
    users.set_last_user(L"Ann");

    TestUsers reread("profiles");
    auto loaded = reread.load_user(L"Ann");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->marks(), (std::set<std::string>{"a_completed", "buy_water"}));
    ASSERT_EQ(loaded->profile_objects().count("counter"), 1u);
    EXPECT_EQ(static_cast<Counter&>(*loaded->profile_objects().at("counter")).value, 7u);
    EXPECT_EQ(reread.last_user(), L"Ann");
}

TEST_F(UsersTest, BrokenUserFileIsSetAsideAndTheFolderKept) {
    TestUsers users("profiles");
    auto user = users.create_user(L"Ann");
    auto counter = std::make_shared<Counter>();
    counter->value = 666;
    user->add_profile_object(counter);
    users.save_user(user);
    write_file("profiles/0/save_game.dat", "farm");

    auto loaded = users.load_user(L"Ann");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->id(), "0");
    EXPECT_TRUE(loaded->profile_objects().empty());
    EXPECT_TRUE(std::filesystem::exists("profiles/0/user.dat.bad"));
    EXPECT_EQ(read_all("profiles/0/save_game.dat"), "farm");
    ASSERT_EQ(users.entries().size(), 1u);
}

TEST_F(UsersTest, EntriesWhoseIdIsNoDecimalNumberAreSkipped) {
    std::filesystem::create_directories("profiles/5");
    {
        kolta::io::OFStream out("profiles/user_names.dat");
        out << uint32_t{0} << uint32_t{4};
        const std::pair<std::wstring, std::string> entries[] = {
            {L"Empty", ""}, {L"Up", "../x"}, {L"Ok", "5"}, {L"Neg", "-1"}};
        for (const auto& [name, id] : entries) {
            kolta::io::write_wstring(out, name);
            kolta::io::write_string(out, id);
        }
    }
    TestUsers users("profiles");
    ASSERT_EQ(users.entries().size(), 1u);
    EXPECT_EQ(users.entries()[0].second, "5");
    // Nothing of the profiles folder goes with a removal.
    users.remove_user(L"Empty");
    EXPECT_TRUE(std::filesystem::exists("profiles/5"));
}

// Where the player-files rule keeps the files (a demo's replay, outside its own homes),
// the profiles write and remove nothing.
TEST_F(UsersTest, FilesTheRuleKeepsAreNeitherWrittenNorRemoved) {
    {
        TestUsers users("profiles");
        users.save_user(users.create_user(L"Bob"));
    }
    const std::string list = read_all("profiles/user_names.dat");
    kolta::set_player_files_kept([](const std::string&) { return true; });
    {
        TestUsers users("profiles");
        auto user = users.create_user(L"Ann");
        users.save_user(user);
        users.set_last_user(L"Ann");
        users.remove_user(L"Bob");
    }
    kolta::set_player_files_kept(nullptr);
    EXPECT_EQ(read_all("profiles/user_names.dat"), list);
    EXPECT_TRUE(std::filesystem::exists("profiles/0/user.dat"));
    EXPECT_FALSE(std::filesystem::exists("profiles/1"));
    EXPECT_FALSE(std::filesystem::exists("profiles/last_logged_user.dat"));
}

// A damaged list (cut to half, random bytes, a count of 0x7fffffff) is kept as
// "user_names.dat.bad" and rebuilt from the profile folders, so no profile with its saved
// games goes unlisted.
TEST_F(UsersTest, ADamagedListIsKeptAndRebuiltFromTheProfileFolders) {
    std::string good;
    {
        TestUsers users("profiles");
        users.save_user(users.create_user(L"Ann"));
        users.save_user(users.create_user(L"Bob"));
        write_file("profiles/1/game.sav", "farm");
        good = read_all("profiles/user_names.dat");
    }
    std::string random(good.size(), '\0');
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919 + 13) % 251);
    std::string huge_count = good;
    const std::size_t count_at = stream_header().size() + 4;
    huge_count.replace(count_at, 4, u32(0x7fffffff));
    for (const std::string& damaged : {good.substr(0, good.size() / 2), random, huge_count}) {
        write_file("profiles/user_names.dat", damaged);
        TestUsers users("profiles");
        EXPECT_EQ(read_all("profiles/user_names.dat.bad"), damaged);
        ASSERT_EQ(users.entries().size(), 2u);
        EXPECT_EQ(users.entries()[0], std::make_pair(std::wstring(L"Player"), std::string("0")));
        EXPECT_EQ(users.entries()[1], std::make_pair(std::wstring(L"Player 2"), std::string("1")));
        EXPECT_EQ(read_all("profiles/1/game.sav"), "farm");
        // The rebuilt list is written at once and reads back.
        TestUsers reread("profiles");
        EXPECT_EQ(reread.entries(), users.entries());
        EXPECT_EQ(read_all("profiles/user_names.dat.bad"), damaged);
    }
}

}  // namespace
