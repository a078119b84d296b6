// The saved record of a game: a campaign and a challenge written, read into a game built
// for loading and written again byte for byte; records of older versions load with the
// defaults of what they lack; damaged records fail.
#include <gtest/gtest.h>

#include <sstream>

#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/named_properties.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "resources/group_resource_manager.h"
#include "verdane/bouquets/town.h"
#include "verdane/creatures/way_map.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/obstacle.h"
#include "verdane/farm/ridge.h"
#include "verdane/farm/sample_location.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_holder.h"
#include "verdane/game/state/game_record.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/profiles/user.h"
#include "verdane/shop/change_capacity_rectangle_holder.h"

namespace {

using kolta::verdane::Game;
using kolta::verdane::User;

class GameRecordTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        farm_fakes::FarmDataTest::SetUp();
        kolta::verdane::register_farm_classes();
        use_sample_farm();
        session.set_user(std::make_shared<User>(L"Player", "1"));
    }

    static std::string bytes_of(Game& game) {
        std::stringbuf buffer;
        kolta::io::OStream out(&buffer);
        out.write_header();
        kolta::verdane::write_game(out, game);
        EXPECT_TRUE(out.ok());
        return buffer.str();
    }

    // The offset of the first byte that differs; npos when the two are the same.
    static std::size_t first_difference(const std::string& a, const std::string& b) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return i;
        return a.size() == b.size() ? std::string::npos : n;
    }

    // Reads bytes into a game built for loading; null when the read failed.
    std::unique_ptr<Game> read(const std::string& bytes) {
        std::stringbuf buffer(bytes);
        kolta::io::IStream in(&buffer);
        in.read_header();
        auto game = std::make_unique<Game>();
        game->set_session(&session);
        kolta::verdane::read_game(in, *game);
        if (!in.ok()) return nullptr;
        return game;
    }

    // A record of an older version, field by field as that version wrote it: no farms,
    // towns or helper, a campaign on location_1 on day 4 with money 50 and total 30.
    static std::string old_record(std::int32_t v, bool engine_flag = false) {
        using namespace kolta::io;
        std::stringbuf buffer;
        OStream s(&buffer);
        s.write_header();
        s << v;
        if (v >= 12) kolta::fw::WebStatistics::instance().save_ingame(s);
        s << std::make_shared<kolta::verdane::GameHolder>();
        write_string(s, "adventure");
        User(L"", "").write_game_progress(s);
        write_string(s, "");
        s << std::int32_t(1);
        write_string(s, "location_1");
        write_byte(s, false);
        write_byte(s, false);
        write_byte(s, false);
        s << std::int32_t(0) << std::int32_t(0);
        kolta::verdane::InventoryManager inventory(nullptr);
        s << inventory;
        if (v < 8) s << std::shared_ptr<kolta::verdane::InventoryItem>();
        s << std::int32_t(1);
        write_string(s, "location_1");
        s << std::int32_t(50);
        s << std::int32_t(30) << std::int32_t(4);
        for (int i = 0; i < 5; ++i) s << std::int32_t(0);  // towns, farms, left, spare, marks
        write_byte(s, false);
        s << std::int32_t(0) << std::int32_t(1);  // bug items total, difficulty hardcore
        if (v < 2) {
            s << std::int32_t(-2) << std::int32_t(1);
            write_string(s, "dropped");
        }
        write_byte(s, false);
        s << std::uint32_t(0) << std::uint32_t(0);  // quests
        s << std::int32_t(0) << std::int32_t(0);
        write_byte(s, false);
        write_string(s, "");
        s << std::int32_t(0);  // tutorial keys
        if (v < 7) s << std::uint32_t(0) << std::int32_t(0);
        write_string(s, "location_1");
        if (v < 9) kolta::fw_game::NamedProperties("old").save(s);
        if (v >= 1)  // the tutorials: version, then five empty tables
            for (int i = 0; i < 6; ++i) s << std::uint32_t(0);
        if (v >= 5) {
            s << std::int32_t(0);
            write_string(s, "");
            write_string(s, "");
        } else if (v >= 3) {
            write_byte(s, engine_flag);
            if (engine_flag) s << std::shared_ptr<kolta::fw_game::logic::BaseGame>();
            if (v == 4) write_string(s, "hidden_object_2");
        }
        if (v >= 6) s << 12.5f << 3.0f;
        if (v >= 10) s << std::uint32_t(0) << std::int32_t(0);  // item creator: no prototypes
        if (v >= 13) kolta::resources::GroupResourceManager::write_empty_ignores(s);
        if (v >= 14) {
            s << std::int32_t(1);
            write_string(s, "flycathcer");
            s << 41.5f;
        }
        EXPECT_TRUE(s.ok());
        return buffer.str();
    }

    kolta::fw_game::logic::BaseGameSession session;
};

TEST_F(GameRecordTest, CampaignAndChallengeRoundTripByteForByte) {
    for (const char* name : {"adventure", "champing"}) {
        Game game(name);
        game.set_session(&session);
        if (std::string(name) == "champing") game.start_champing("snow");
        game.add_money(25);
        game.set_mark("quest_one");
        game.set_tutorial_key("first");
        game.enable_bug_item("wing", 2);
        game.set_auto_start_location("location_1");
        game.add_gather_magic_timer(4.5f);
        game.current_town();
        const std::string bytes = bytes_of(game);

        auto loaded = read(bytes);
        ASSERT_TRUE(loaded) << name;
        EXPECT_EQ(loaded->name(), name);
        EXPECT_EQ(loaded->champing_name(), std::string(name) == "champing" ? "snow" : "");
        EXPECT_EQ(loaded->money(), game.money());
        EXPECT_EQ(loaded->bug_items_left("wing"), 2);
        EXPECT_TRUE(loaded->have_tutorial_key("first"));
        EXPECT_TRUE(loaded->have_town("location_1"));
        // The farms' static obstacles are built again from configuration: their grids drop
        // the read ones, which nothing holds once the reading ended, at the next fitting.
        for (const auto& [location, farm] : loaded->state().farms) farm->way_map().update_obstacles();
        const std::string again = bytes_of(*loaded);
        EXPECT_EQ(again.size(), bytes.size()) << name;
        const std::size_t at = first_difference(again, bytes);
        EXPECT_EQ(at, std::string::npos) << name << ": " << testing::PrintToString(bytes.substr(at > 40 ? at - 40 : 0, 80))
                                         << " read back as "
                                         << testing::PrintToString(again.substr(at > 40 ? at - 40 : 0, 80));
    }
}

TEST_F(GameRecordTest, OlderVersionsLoadWithDefaults) {
    for (std::int32_t v : {0, 3, 6, 10, 12, 13, 14}) {
        auto game = read(old_record(v));
        ASSERT_TRUE(game) << "version " << v;
        EXPECT_EQ(game->day(), 4) << v;
        EXPECT_EQ(game->money(), 50) << v;
        // The total is never below the current location's money.
        EXPECT_EQ(game->total_money(), 50) << v;
        EXPECT_EQ(game->difficulty(), 1) << v;
        EXPECT_TRUE(game->have_mark("hardcore")) << v;
        EXPECT_FALSE(game->have_mark("first_vegetation")) << v;
        EXPECT_EQ(game->gather_magic_timer(), v >= 6 ? 12.5f : 0.0f) << v;
        EXPECT_TRUE(game->state().engine_games.empty()) << v;
        EXPECT_EQ(game->auto_start_location(), "location_1") << v;
    }
}

TEST_F(GameRecordTest, AVersion3EngineFlagResumesTheHiddenObjectGame) {
    auto game = read(old_record(3, true));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->pending_mini_game(), "hidden_object");
    EXPECT_TRUE(game->state().engine_games.count("hidden_object"));
}

// A mini game whose screen was open at the save (the window closed over it) is asked for
// again after the load; one already asked for goes first.
TEST_F(GameRecordTest, AMiniGameOpenAtTheSaveIsAskedForAgain) {
    const struct {
        const char* open;
        const char* pending;
        const char* read_back;
    } cases[] = {{"flycathcer", "", "flycathcer"}, {"", "", ""}, {"flycathcer", "hidden_object_1", "hidden_object_1"}};
    for (const auto& c : cases) {
        Game game("adventure");
        game.set_session(&session);
        game.set_open_mini_game(c.open);
        game.set_pending_mini_game(c.pending);
        auto loaded = read(bytes_of(game));
        ASSERT_TRUE(loaded) << c.open << "/" << c.pending;
        EXPECT_EQ(loaded->pending_mini_game(), c.read_back) << c.open << "/" << c.pending;
    }
}

// What a mini game's skip has charged goes with the game into its save and comes back
// with it, so that the game opened again after a load does not start its charge afresh;
// records before version 14 carry none.
TEST_F(GameRecordTest, AMiniGamesSkipChargeComesBackWithTheGame) {
    Game game("adventure");
    game.set_session(&session);
    game.set_open_mini_game("flycathcer");
    game.set_mini_game_skip_charge("flycathcer", 61.25f);
    auto loaded = read(bytes_of(game));
    ASSERT_TRUE(loaded);
    EXPECT_FLOAT_EQ(loaded->mini_game_skip_charge("flycathcer"), 61.25f);
    EXPECT_EQ(loaded->pending_mini_game(), "flycathcer");
    auto version_14 = read(old_record(14));
    ASSERT_TRUE(version_14);
    EXPECT_FLOAT_EQ(version_14->mini_game_skip_charge("flycathcer"), 41.5f);
    auto version_13 = read(old_record(13));
    ASSERT_TRUE(version_13);
    EXPECT_TRUE(version_13->mini_game_skip_charges().empty());
}

TEST_F(GameRecordTest, DamagedRecordsFail) {
    Game game("adventure");
    game.set_session(&session);
    const std::string bytes = bytes_of(game);
    for (std::size_t cut : {std::size_t(25), bytes.size() / 2, bytes.size() - 1})
        EXPECT_FALSE(read(bytes.substr(0, cut))) << "cut at " << cut;
    // A count far beyond the bytes left fails instead of allocating.
    std::string big = old_record(13);
    const std::size_t farms = big.find("location_1") + 10 + 3;
    big.replace(farms, 4, std::string("\xff\xff\xff\x7f", 4));
    EXPECT_FALSE(read(big));
}

TEST_F(GameRecordTest, ThePlaceBlockOfVersion0HasNoShopFlag) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    out << std::int32_t(0);
    kolta::io::write_string(out, "location_3");
    kolta::io::write_byte(out, true);
    kolta::io::write_byte(out, false);
    kolta::io::write_byte(out, true);  // belongs to what follows
    kolta::io::IStream in(&buffer);
    in.read_header();
    kolta::verdane::PlaceRecord place;
    place.in_shop = true;
    kolta::verdane::read_place(in, place);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(place.location, "location_3");
    EXPECT_TRUE(place.on_farm);
    EXPECT_FALSE(place.in_town);
    EXPECT_FALSE(place.in_shop);
}

}  // namespace

namespace {

// The design-mode editor offers a farm's ridge, obstacle and capacity-building rectangles
// only while the game is on that farm's location (and the day or the shop is shown): the
// location comes from the game when it moves and when a saved game is read.
TEST_F(GameRecordTest, TheEditorsRectanglesFollowTheGamesLocationAlsoAfterALoad) {
    using kolta::verdane::ChangeCapacityRectanglePropertyHolder;
    using kolta::verdane::ObstacleRectanglePropertyHolder;
    using kolta::verdane::RidgeRectangleHolder;
    ObstacleRectanglePropertyHolder::set_game_screen_active(true);
    RidgeRectangleHolder::set_game_screen_active(true);
    ChangeCapacityRectanglePropertyHolder::set_on_game_screen(true);
    ObstacleRectanglePropertyHolder obstacle("root/farm/obstacles/rph/fence", {0, 0}, {10, 10}, "location_1");
    RidgeRectangleHolder ridge("root/farm/ridges/rph/ridge_1", {0, 0}, {10, 10}, "location_1");
    ChangeCapacityRectanglePropertyHolder storage("root/farm/storage/level_1", "location_1", "location_1", {0, 0},
                                                  {10, 10});
    const auto offered = [&] {
        return std::vector<bool>{obstacle.is_visible(), ridge.is_visible(), storage.is_visible()};
    };
    {
        Game game;
        game.set_session(&session);
        game.set_current_location("location_2");
        EXPECT_EQ(offered(), std::vector<bool>(3, false));
        game.set_current_location("location_1");
        EXPECT_EQ(offered(), std::vector<bool>(3, true));
        game.set_current_location("location_2");
    }
    auto loaded = read(old_record(13));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->current_location(), "location_1");
    EXPECT_EQ(offered(), std::vector<bool>(3, true)) << "the saved game's place";
    ObstacleRectanglePropertyHolder::set_game_screen_active(false);
    RidgeRectangleHolder::set_game_screen_active(false);
    ChangeCapacityRectanglePropertyHolder::set_on_game_screen(false);
    ObstacleRectanglePropertyHolder::set_current_location("");
    RidgeRectangleHolder::set_current_location("");
    ChangeCapacityRectanglePropertyHolder::set_current_location("");
}

}  // namespace
