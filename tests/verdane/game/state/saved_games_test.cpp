// A profile's saved games on disk: the slot table's layout and its damaged forms, the
// autosave and the slots of the campaign and of a challenge, the lines they post, a write
// that fails half-way and saves that do not load.
#include "verdane/game/state/saved_games.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "kolta/fw/web_statistics.h"
#include "kolta/io/fstream.h"
#include "kolta/io/stream.h"
#include "kolta/player_files.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/sample_location.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_holder.h"
#include "verdane/game/state/game_record.h"
#include "verdane/game/state/game_session.h"
#include "verdane/shop/shop_item.h"

namespace {

namespace fs = std::filesystem;
using kolta::verdane::Game;
using kolta::verdane::SavedGames;
using kolta::verdane::SavedSlots;
using kolta::verdane::SlotInfo;

constexpr std::size_t kHeader = 21;  // "kolta::io::Stream" and the options word

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int32_t int_at(const std::string& bytes, std::size_t position) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + position, 4);
    return value;
}

// The file's last-write time as the slot table keeps it.
std::uint64_t platform_file_time(const fs::path& path) {
    SlotInfo slot;
    slot.take_save_time_of(path.string());
    return slot.save_time();
}

std::string ints(std::initializer_list<std::int32_t> values) {
    std::string bytes;
    for (std::int32_t value : values) bytes.append(reinterpret_cast<const char*>(&value), 4);
    return bytes;
}

// A slot table file: the stream's header, then the given body.
std::string table_file(const std::string& body) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    return buffer.str() + body;
}

SavedSlots read_table(const std::string& file, bool& ok) {
    std::stringbuf buffer(file, std::ios::in);
    kolta::io::IStream in(&buffer);
    in.read_header();
    SavedSlots slots;
    kolta::verdane::read_saved_slots(in, slots);
    ok = in.ok();
    return slots;
}

// The usage-statistics values posted since construction, in order.
class PostedLines {
public:
    PostedLines() {
        kolta::fw::WebStatistics::instance().set_enabled(true);
        before_ = kolta::fw::WebStatistics::instance().queue().size();
    }
    std::vector<std::string> values() const {
        std::vector<std::string> result;
        const auto queue = kolta::fw::WebStatistics::instance().queue();
        std::size_t index = 0;
        for (const std::string& line : queue) {
            if (index++ < before_) continue;
            const auto at = line.find("&value=");
            result.push_back(at == std::string::npos ? line : line.substr(at + 7));
        }
        return result;
    }

private:
    std::size_t before_ = 0;
};

// The sample farm's data, and a scratch folder that holds the profile.
class SavedGamesTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        farm_fakes::FarmDataTest::SetUp();
        kolta::verdane::register_farm_classes();
        use_sample_farm();
        folder_ = fs::absolute("profiles");
        previous_report_ =
            SavedGames::set_refusal_report([this](const std::string& text) { refusals_.push_back(text); });
    }
    void TearDown() override {
        SavedGames::set_refusal_report(previous_report_);
        farm_fakes::FarmDataTest::TearDown();
    }
    std::string profile() const { return (folder_ / "1").string(); }
    fs::path adventure(const std::string& file) const { return folder_ / "1" / "saved_games" / "adventure" / file; }

    fs::path folder_;
    std::vector<std::string> refusals_;
    SavedGames::RefusalReport previous_report_;
};

TEST(SavedSlotsTest, TheTableIsWrittenAtItsFixedPositions) {
    SavedSlots slots;
    slots.at(1) = SlotInfo{1, 12, 0x01020304u, 0x0A0B0C0Du};
    slots.at(4) = SlotInfo{0, 3, 5u, 6u};
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    kolta::verdane::write_saved_slots(out, slots);
    const std::string bytes = buffer.str().substr(kHeader);
    ASSERT_EQ(bytes.size(), 8u + 20u * 5u);
    EXPECT_EQ(int_at(bytes, 0), 0);
    EXPECT_EQ(int_at(bytes, 4), 5);
    for (std::size_t i = 0; i < 5; ++i) {
        const SlotInfo& slot = slots.at(i);
        EXPECT_EQ(int_at(bytes, 8 + 20 * i), 0) << i;
        EXPECT_EQ(int_at(bytes, 12 + 20 * i), slot.difficulty) << i;
        EXPECT_EQ(int_at(bytes, 16 + 20 * i), slot.game_day) << i;
        EXPECT_EQ(std::uint32_t(int_at(bytes, 20 + 20 * i)), slot.save_time_low) << i;
        EXPECT_EQ(std::uint32_t(int_at(bytes, 24 + 20 * i)), slot.save_time_high) << i;
    }
    bool ok = false;
    const SavedSlots back = read_table(buffer.str(), ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(back.at(1).save_time_high, 0x0A0B0C0Du);
    EXPECT_EQ(back.at(4).game_day, 3);
    EXPECT_TRUE(back.any_used());
    EXPECT_FALSE(SavedSlots().any_used());
    EXPECT_THROW((void)back.at(5), std::out_of_range);
}

TEST(SavedSlotsTest, CountsAreReadAsTheFileAllows) {
    std::string five_records;
    for (int i = 0; i < 5; ++i) five_records += ints({0, i, 10 + i, 7, i == 2 ? 1 : 0});
    struct Case {
        const char* what;
        std::string body;
        bool ok;
        std::size_t records;
    };
    const Case cases[] = {
        {"the marker -2 and then 5", ints({0, -2, 5}) + five_records, true, 5},
        {"a plain 5", ints({0, 5}) + five_records, true, 5},
        {"0", ints({0, 0}), true, 0},
        {"5 with three records", ints({0, 5}) + five_records.substr(0, 60), false, 3},
        {"a negative count", ints({0, -1}) + five_records, false, 0},
        {"the marker and a negative count", ints({0, -2, -7}) + five_records, false, 0},
        {"the largest count", ints({0, 0x7FFFFFFF}) + five_records, false, 5},
        {"the marker and nothing", ints({0, -2}), false, 0},
        {"a record cut short", ints({0, 2}) + five_records.substr(0, 30), false, 1},
    };
    for (const Case& c : cases) {
        bool ok = true;
        const SavedSlots slots = read_table(table_file(c.body), ok);
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(slots.size(), c.records) << c.what;
    }
    bool ok = false;
    const SavedSlots marked = read_table(table_file(ints({0, -2, 5}) + five_records), ok);
    EXPECT_EQ(marked.at(3).game_day, 13);
    EXPECT_EQ(marked.at(2).save_time_high, 1u);
}

TEST_F(SavedGamesTest, AChallengeLivesUnderItsOwnKey) {
    SavedGames saves(profile(), nullptr);
    saves.create_challenge("champing", "snow");
    EXPECT_TRUE(saves.autosave());
    EXPECT_TRUE(fs::exists(folder_ / "1" / "saved_games" / "champing_snow" / "autosave.game"));
    EXPECT_FALSE(fs::exists(folder_ / "1" / "saved_games" / "champing"));
    EXPECT_TRUE(saves.autosave_exists("champing", "snow"));
    EXPECT_FALSE(saves.autosave_exists("champing"));
    EXPECT_EQ(saves.game()->champing_name(), "snow");
}

TEST_F(SavedGamesTest, CreatingPostsItsLinesAndTheAutosaveMakesItsFolders) {
    SavedGames saves(profile(), nullptr);
    {
        PostedLines posted;
        saves.create_game("adventure");
        EXPECT_EQ(posted.values(), (std::vector<std::string>{"create_game&game_name=adventure", "#new_game"}));
    }
    {
        PostedLines posted;
        saves.create_game("champing");
        EXPECT_EQ(posted.values(), (std::vector<std::string>{"create_game&game_name=champing"}));
    }
    saves.create_game("adventure");
    EXPECT_FALSE(fs::exists(adventure("")));
    EXPECT_TRUE(saves.autosave());
    EXPECT_TRUE(fs::exists(adventure("autosave.game")));
    EXPECT_FALSE(fs::exists(adventure("autosave.game.tmp")));
    EXPECT_TRUE(saves.load_autosave("adventure"));
    EXPECT_EQ(saves.game()->name(), "adventure");
}

TEST_F(SavedGamesTest, ASlotIsRecordedOnlyOnceItsTableWasRead) {
    SavedGames saves(profile(), nullptr);
    saves.create_game("adventure");
    saves.game()->set_difficulty(1);
    EXPECT_FALSE(saves.save_to_slot(2));
    EXPECT_TRUE(fs::exists(adventure("slot_2.game")));
    EXPECT_FALSE(fs::exists(adventure("slots.dat")));

    // The table, missing, is made from the slot file written without it.
    SavedSlots& slots = saves.slots();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots.at(2).difficulty, 1);
    EXPECT_FALSE(slots.at(2).damaged);
    slots.at(2) = SlotInfo{};
    EXPECT_FALSE(slots.any_used());
    EXPECT_TRUE(saves.save_to_slot(2));
    EXPECT_EQ(slots.at(2).difficulty, 1);
    EXPECT_EQ(slots.at(2).game_day, saves.game()->day());
    EXPECT_NE(slots.at(2).save_time_high, 0u);
    EXPECT_TRUE(SlotInfo::is_empty(slots.at(1)));
    EXPECT_FALSE(saves.save_to_slot(5));
    EXPECT_FALSE(saves.save_to_slot(-1));
    EXPECT_FALSE(fs::exists(adventure("slot_5.game")));

    // Another store reads the table its predecessor wrote.
    SavedGames again(profile(), nullptr);
    EXPECT_EQ(again.slots().at(2).save_time_low, slots.at(2).save_time_low);
    EXPECT_EQ(again.slots().at(2).difficulty, 1);
    EXPECT_TRUE(again.load_slot("adventure", 2));
    EXPECT_EQ(again.game()->difficulty(), 1);
}

TEST_F(SavedGamesTest, ADamagedTableIsKeptAsideAndItsMissingSlotsReadEmpty) {
    std::string two_records = ints({0, 0, 4, 1, 1}) + ints({0, 1, 9, 1, 2});
    write_file(adventure("slots.dat").string(), table_file(ints({0, 5}) + two_records + ints({0, 1})));
    // The two records the table keeps have their files.
    {
        SavedGames writer(profile(), nullptr);
        writer.create_game("adventure");
        for (int n : {0, 1})
            ASSERT_TRUE(kolta::write_player_file(writer.slot_path("adventure", n), [&](kolta::io::OStream& out) {
                kolta::verdane::write_game(out, *writer.game());
            }));
    }
    SavedGames saves(profile(), nullptr);
    const SavedSlots& slots = saves.slots();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots.at(1).game_day, 9);
    EXPECT_TRUE(SlotInfo::is_empty(slots.at(2)));
    EXPECT_TRUE(fs::exists(adventure("slots.dat.bad")));
    // What was kept is written back as the table.
    bool whole = false;
    const SavedSlots written = read_table(read_all(adventure("slots.dat")), whole);
    EXPECT_TRUE(whole);
    ASSERT_EQ(written.size(), 5u);
    EXPECT_EQ(written.at(1).game_day, 9);
    EXPECT_TRUE(SlotInfo::is_empty(written.at(2)));
}

TEST_F(SavedGamesTest, AWriteThatFailsHalfWayLeavesTheEarlierAutosaveAndTheGame) {
    SavedGames saves(profile(), nullptr);
    saves.create_game("adventure");
    ASSERT_TRUE(saves.autosave());
    const std::string earlier = read_all(adventure("autosave.game"));
    ASSERT_GT(earlier.size(), 64u);
    Game* game = saves.game();
    {
        // The disk fills after the stream's header: the record breaks off.
        const auto previous_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit small = previous;
        small.rlim_cur = 40;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = saves.autosave();
        saves.slots();
        const bool slot_written = saves.save_to_slot(0);
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previous_signal);
        EXPECT_FALSE(written);
        EXPECT_FALSE(slot_written);
    }
    EXPECT_EQ(read_all(adventure("autosave.game")), earlier);
    EXPECT_FALSE(fs::exists(adventure("autosave.game.tmp")));
    EXPECT_FALSE(fs::exists(adventure("autosave.game.bad")));
    EXPECT_FALSE(fs::exists(adventure("slot_0.game")));
    EXPECT_EQ(saves.game(), game);
    EXPECT_EQ(saves.game_name(), "adventure");
    EXPECT_TRUE(saves.autosave());
}

TEST_F(SavedGamesTest, ASaveThatDoesNotLoadIsRefusedAndKept) {
    SavedGames saves(profile(), nullptr);
    saves.create_game("adventure");
    ASSERT_TRUE(saves.autosave());
    saves.slots();
    ASSERT_TRUE(saves.save_to_slot(1));
    saves.create_challenge("champing", "snow");
    ASSERT_TRUE(saves.autosave());
    const fs::path snow = folder_ / "1" / "saved_games" / "champing_snow" / "autosave.game";
    struct Case {
        const char* what;
        fs::path file;
        std::function<bool()> load;
    };
    const Case cases[] = {
        {"the autosave", adventure("autosave.game"), [&] { return saves.load_autosave("adventure"); }},
        {"a slot", adventure("slot_1.game"), [&] { return saves.load_slot("adventure", 1); }},
        {"a challenge's autosave", snow, [&] { return saves.load_challenge_autosave("champing", "snow"); }},
    };
    for (const Case& c : cases) {
        const std::string original = read_all(c.file);
        ASSERT_FALSE(original.empty()) << c.what;
        // Cut short, then a second damaged copy that replaces the first one kept.
        for (const std::size_t keep : {original.size() / 2, std::size_t(10)}) {
            const std::string cut = original.substr(0, keep);
            write_file(c.file.string(), cut);
            refusals_.clear();
            EXPECT_FALSE(c.load()) << c.what;
            EXPECT_FALSE(saves.has_game()) << c.what;
            EXPECT_TRUE(saves.game_name().empty()) << c.what;
            EXPECT_FALSE(fs::exists(c.file)) << c.what;
            EXPECT_EQ(read_all(c.file.string() + ".bad"), cut) << c.what;
            ASSERT_EQ(refusals_.size(), 1u) << c.what;
            EXPECT_NE(refusals_[0].find(c.file.string()), std::string::npos) << refusals_[0];
            EXPECT_NE(refusals_[0].find(".bad"), std::string::npos) << refusals_[0];
        }
    }
    // Nothing to refuse when there is no file.
    refusals_.clear();
    EXPECT_FALSE(saves.load_autosave("adventure"));
    EXPECT_TRUE(refusals_.empty());
    EXPECT_FALSE(fs::exists(adventure("autosave.game.bad.bad")));
}

TEST_F(SavedGamesTest, ASaveOfANewerVersionIsRefusedAndKept) {
    SavedGames saves(profile(), nullptr);
    saves.create_game("adventure");
    ASSERT_TRUE(saves.autosave());
    std::string bytes = read_all(adventure("autosave.game"));
    ASSERT_EQ(int_at(bytes, kHeader), kolta::verdane::game_record_version);
    const std::int32_t newer = kolta::verdane::game_record_version + 1;
    std::memcpy(bytes.data() + kHeader, &newer, 4);
    write_file(adventure("autosave.game").string(), bytes);
    EXPECT_FALSE(saves.load_autosave("adventure"));
    EXPECT_EQ(read_all(adventure("autosave.game.bad")), bytes);
    ASSERT_EQ(refusals_.size(), 1u);
    EXPECT_NE(refusals_[0].find("newer version"), std::string::npos) << refusals_[0];
}

// A table that does not read is made again from the slot files, as a table that is
// missing: a whole slot file gives its day and difficulty, one that does not read is
// listed as damaged, and no slot is listed without its file.
TEST_F(SavedGamesTest, ATableThatDoesNotReadIsRebuiltFromTheSlotFiles) {
    std::string random(160, '\0');
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = char((i * 151 + 7) % 251);
    const auto whole_table = [](int listed) {
        SavedSlots slots;
        slots.at(static_cast<std::size_t>(listed)) = SlotInfo{1, 621, 5u, 6u};
        std::stringbuf buffer;
        kolta::io::OStream out(&buffer);
        out.write_header();
        kolta::verdane::write_saved_slots(out, slots);
        return buffer.str();
    };
    std::string broken_magic = whole_table(1);
    const std::int32_t largest = 0x7FFFFFFF;
    std::memcpy(broken_magic.data() + 4, &largest, 4);
    std::memcpy(broken_magic.data() + 8, &largest, 4);
    struct Case {
        const char* what;
        std::string table;  // empty: no table
        bool kept_aside;
    };
    const Case cases[] = {
        {"random bytes", random, true},
        {"bytes 4 to 11 of the stream's magic overwritten", broken_magic, true},
        {"no table at all", std::string(), false},
        // Whole, but its slot 2 has no file and slot 1's file lacks a record.
        {"a whole table that lists a slot without its file", whole_table(1), false},
        // Whole, and it lists the slot whose file does not read.
        {"a whole table that lists the damaged slot", whole_table(3), false},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder_);
        {
            SavedGames writer(profile(), nullptr);
            writer.create_game("adventure");
            writer.game()->set_difficulty(2);
            writer.game()->next_day();
            writer.game()->next_day();
            writer.slots();
            ASSERT_TRUE(writer.save_to_slot(0)) << c.what;
        }
        write_file(adventure("slot_3.game").string(), random);
        fs::remove(adventure("slots.dat"));
        if (!c.table.empty()) write_file(adventure("slots.dat").string(), c.table);
        SavedGames saves(profile(), nullptr);
        saves.create_game("adventure");
        Game* running = saves.game();
        const SavedSlots& slots = saves.slots();
        ASSERT_EQ(slots.size(), 5u) << c.what;
        EXPECT_FALSE(slots.at(0).damaged) << c.what;
        EXPECT_EQ(slots.at(0).difficulty, 2) << c.what;
        EXPECT_EQ(slots.at(0).game_day, 2) << c.what;
        EXPECT_EQ(slots.at(0).save_time(), platform_file_time(adventure("slot_0.game"))) << c.what;
        for (int empty : {1, 2, 4}) EXPECT_TRUE(SlotInfo::is_empty(slots.at(empty))) << c.what << ", slot " << empty;
        EXPECT_FALSE(SlotInfo::is_empty(slots.at(3))) << c.what;
        EXPECT_TRUE(slots.at(3).damaged) << c.what;
        EXPECT_EQ(fs::exists(adventure("slots.dat.bad")), c.kept_aside) << c.what;
        // The table as mended is on disk: the next start reads it whole and finds the same slots.
        {
            SavedGames next(profile(), nullptr);
            const SavedSlots& again = next.slots();
            ASSERT_EQ(again.size(), 5u) << c.what;
            for (std::size_t n = 0; n < 5; ++n) {
                EXPECT_EQ(again.at(n).save_time(), slots.at(n).save_time()) << c.what << ", slot " << n;
                EXPECT_EQ(again.at(n).damaged, slots.at(n).damaged) << c.what << ", slot " << n;
            }
            EXPECT_EQ(fs::exists(adventure("slots.dat.bad")), c.kept_aside) << c.what;
        }
        EXPECT_EQ(saves.game(), running) << c.what;
        // The slot files themselves stay as they are until one is loaded.
        EXPECT_EQ(read_all(adventure("slot_3.game")), random) << c.what;
        EXPECT_TRUE(saves.load_slot("adventure", 0)) << c.what;
        EXPECT_EQ(saves.game()->day(), 2) << c.what;
        // The damaged slot is refused when it is chosen, and is listed no more.
        EXPECT_FALSE(saves.load_slot("adventure", 3)) << c.what;
        EXPECT_TRUE(SlotInfo::is_empty(saves.slots().at(3))) << c.what;
        EXPECT_TRUE(fs::exists(adventure("slot_3.game.bad"))) << c.what;
    }
}

// The slot list reads each saved slot into a game of its own to see that it reads (the load
// and save screens list them over a running game): the game that plays keeps its shop items,
// which the farm shop finds by name.
TEST_F(SavedGamesTest, ListingTheSlotsLeavesThePlayingGameItsShopItems) {
    {
        SavedGames writer(profile(), nullptr);
        writer.create_game("adventure");
        writer.slots();
        ASSERT_TRUE(writer.save_to_slot(0));
        ASSERT_TRUE(writer.save_to_slot(2));
    }
    SavedGames saves(profile(), nullptr);
    saves.create_game("adventure");
    ASSERT_TRUE(kolta::verdane::find_shop_item("ridges"));
    const SavedSlots& slots = saves.slots();
    ASSERT_FALSE(SlotInfo::is_empty(slots.at(0)));
    ASSERT_FALSE(SlotInfo::is_empty(slots.at(2)));
    for (const char* name : {"ridges", "water_storage", "product_storage", "well"})
        EXPECT_TRUE(kolta::verdane::find_shop_item(name)) << name << " after the slots were read";
}

// A saved game whose stream has no header is not read as an older form, which the farm's
// saves never had, and a record version far beyond this game's is damage: the player is
// told the file is damaged, never that a newer version saved it.
TEST_F(SavedGamesTest, ASaveWithoutItsHeaderOrWithAVersionFarBeyondIsDamagedNotNewer) {
    SavedGames saves(profile(), nullptr);
    saves.create_game("adventure");
    ASSERT_TRUE(saves.autosave());
    const std::string whole = read_all(adventure("autosave.game"));
    const auto with_int = [&](std::size_t at, std::int32_t value) {
        std::string bytes = whole;
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    std::string random(whole.size(), '\0');
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = char((i * 97 + 13) % 253);
    std::memcpy(random.data(), "\x06\x3c\xd2\x3b", 4);  // 1003681734 as the first value
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"random bytes", random},
        {"the magic's bytes 4 to 11 overwritten", with_int(8, 0x7FFFFFFF)},
        {"a huge record version", with_int(kHeader, 1003681734)},
        {"a negative record version", with_int(kHeader, -5)},
        {"an empty file", std::string()},
    };
    for (const Case& c : cases) {
        write_file(adventure("autosave.game").string(), c.bytes);
        refusals_.clear();
        EXPECT_FALSE(saves.load_autosave("adventure")) << c.what;
        ASSERT_EQ(refusals_.size(), 1u) << c.what;
        EXPECT_NE(refusals_[0].find("damaged"), std::string::npos) << c.what << ": " << refusals_[0];
        EXPECT_EQ(refusals_[0].find("newer"), std::string::npos) << c.what << ": " << refusals_[0];
        EXPECT_EQ(read_all(adventure("autosave.game.bad")), c.bytes) << c.what;
    }
}

TEST_F(SavedGamesTest, ALoadedSlotPostsTheLoadLineAndWithoutAGameNothingIsWritten) {
    SavedGames saves(profile(), nullptr);
    EXPECT_FALSE(saves.autosave());
    saves.slots();
    EXPECT_FALSE(saves.save_to_slot(0));
    EXPECT_FALSE(fs::exists(folder_ / "1" / "saved_games"));
    saves.create_challenge("champing", "snow");
    saves.slots("snow");
    ASSERT_TRUE(saves.save_to_slot(3));
    PostedLines posted;
    EXPECT_TRUE(saves.load_challenge_slot("champing", "snow", 3));
    EXPECT_EQ(posted.values(), (std::vector<std::string>{"load_challenge&game_name=champing&name=snow"}));
    EXPECT_EQ(saves.challenge_name(), "snow");
    saves.reset();
    EXPECT_FALSE(saves.has_game());
    EXPECT_TRUE(saves.challenge_name().empty());
}

}  // namespace

TEST(RefusalBox, PathsShowTheirFileNameAndEachSentenceItsLine) {
    EXPECT_EQ(kolta::verdane::refusal_box_text("The saved game /home/a/.local/share/x/slot_1.game cannot be loaded: "
                                               "the file ends early. It is kept as /home/a/slot_1.game.bad."),
              "The saved game slot_1.game cannot be loaded: the file ends early.\nIt is kept as slot_1.game.bad.");
    EXPECT_EQ(kolta::verdane::refusal_box_text("A / B."), "A / B.");
    EXPECT_EQ(kolta::verdane::refusal_box_text(""), "");
}
