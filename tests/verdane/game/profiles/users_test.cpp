// The farm's profile list: its profiles are the farm's, written through a temporary file,
// refused and kept aside when they do not read, and removed without touching others.
#include "verdane/game/profiles/users.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kolta/fakes.h"
#include "kolta/log_channels.h"
#include "properties/fw_property_holder.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/profiles/user.h"

namespace kolta::verdane {
namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class UsersTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_databases("<root><game><perks count=\"2\"/></game></root>");
    }

    // What the error channel got while action ran.
    template <class Action>
    std::string errors_of(Action action) {
        testing::CapturedLog log("users_" + std::to_string(++logs_) + ".log");
        {
            testing::ChannelCapture capture(channels::error(), log.stream());
            action();
        }
        return log.text();
    }

    static std::shared_ptr<User> farm_user(const std::shared_ptr<fw_game::logic::User>& user) {
        return std::dynamic_pointer_cast<User>(user);
    }

    int logs_ = 0;
};

TEST_F(UsersTest, ProfilesCreatedAndLoadedAreTheFarmsWithTheirData) {
    Users users("profiles");
    auto ann = farm_user(users.create_user(L"Ann"));
    ASSERT_NE(ann, nullptr);
    ann->add_hero_exp(250);
    ann->add_started_game("adventure");
    ann->add_mark("buy_water");
    users.save_user(ann);
    EXPECT_FALSE(std::filesystem::exists("profiles/0/user.dat.tmp"));

    Users reread("profiles");
    auto loaded = farm_user(reread.load_user(L"Ann"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->hero_exp(), 250);
    EXPECT_FALSE(loaded->is_new_game("adventure"));
    EXPECT_TRUE(loaded->has_mark("buy_water"));
    EXPECT_EQ(loaded->perks().size(), 2u);
}

TEST_F(UsersTest, AFailedWriteLeavesThePreviousProfileAndIsLogged) {
    Users users("profiles");
    auto ann = farm_user(users.create_user(L"Ann"));
    users.save_user(ann);
    const std::string saved = read_all("profiles/0/user.dat");
    // The temporary file cannot be made.
    std::filesystem::create_directories("profiles/0/user.dat.tmp");
    ann->add_hero_exp(10);
    const std::string errors = errors_of([&] { users.save_user(ann); });
    EXPECT_EQ(read_all("profiles/0/user.dat"), saved);
    EXPECT_NE(errors.find("Cannot save profiles/0/user.dat"), std::string::npos) << errors;
    EXPECT_NE(errors.find("the previous file stays"), std::string::npos) << errors;
}

// A profile that does not read is kept as "user.dat.bad" (the newest damage replacing an
// older copy) and the player gets a fresh profile under the same id, the saved games
// beside it untouched.
TEST_F(UsersTest, AProfileThatDoesNotReadIsRefusedAndKeptAside) {
    std::string good;
    {
        Users users("profiles");
        auto ann = farm_user(users.create_user(L"Ann"));
        ann->add_hero_exp(250);
        users.save_user(ann);
        good = read_all("profiles/0/user.dat");
    }
    std::filesystem::create_directories("profiles/0/saved_games/adventure");
    write_file("profiles/0/saved_games/adventure/autosave.game", "farm");
    // The stream header (21 bytes), the base's version, marks and objects, then the farm's
    // version.
    const std::size_t version_at = 21 + 16;
    ASSERT_EQ(good[version_at], 8);
    std::string newer = good;
    newer[version_at] = 9;
    struct Case {
        const char* what;
        std::string bytes;
        int perks;
        const char* reason;
    };
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() - 3), 2, "the profile record does not read (damaged, cut short"},
        {"newer", newer, 2, "profile version 9 is newer than this game reads (8)"},
        {"more perks configured", good, 3, "or written for another number of perks than the 3 configured now"},
        {"fewer perks configured", good, 1, "of perks than the 1 configured now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::FwPropertyHolder holder("root/game/perks", fw::common_property_manager_id);
        holder.properties()->property("count")->set_value(std::to_string(c.perks));
        write_file("profiles/0/user.dat", c.bytes);
        Users users("profiles");
        std::shared_ptr<User> loaded;
        const std::string errors = errors_of([&] { loaded = farm_user(users.load_user(L"Ann")); });
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->id(), "0");
        EXPECT_EQ(loaded->hero_exp(), 0) << "nothing of the refused file is used";
        EXPECT_EQ(read_all("profiles/0/user.dat.bad"), c.bytes);
        EXPECT_FALSE(std::filesystem::exists("profiles/0/user.dat"));
        EXPECT_NE(errors.find("profiles/0/user.dat does not read ("), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
        EXPECT_NE(errors.find("kept as profiles/0/user.dat.bad"), std::string::npos) << errors;
        EXPECT_EQ(read_all("profiles/0/saved_games/adventure/autosave.game"), "farm");
    }
}

TEST_F(UsersTest, RemovingProfileOneLeavesProfileTenAndItsSaves) {
    Users users("profiles");
    for (int i = 0; i <= 10; ++i) users.save_user(users.create_user(L"P" + std::to_wstring(i)));
    std::filesystem::create_directories("profiles/10/saved_games/adventure");
    write_file("profiles/10/saved_games/adventure/autosave.game", "farm");
    ASSERT_EQ(users.entries()[10].second, "10");

    users.remove_user(L"P1");
    EXPECT_FALSE(std::filesystem::exists("profiles/1"));
    EXPECT_EQ(read_all("profiles/10/saved_games/adventure/autosave.game"), "farm");
    Users reread("profiles");
    EXPECT_EQ(reread.user_names().count(L"P10"), 1u);
    EXPECT_EQ(reread.user_names().count(L"P1"), 0u);
    EXPECT_NE(farm_user(reread.load_user(L"P10")), nullptr);
    EXPECT_TRUE(std::filesystem::exists("profiles/10/user.dat"));
}

}  // namespace
}  // namespace kolta::verdane
