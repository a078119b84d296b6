// Trophies: levels reached through their conditions (an empty level follows the one below,
// counters, marks, the fast actions' sum), bonuses added only on a rise, the progress and
// bonus texts, the manager's order and the saved records read back byte for byte.
#include "verdane/bouquets/trophy_manager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fw_game/named_properties.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/io/ptr_io.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_state.h"

namespace {

using namespace kolta::verdane;

constexpr const char* kTrophies = R"(<root><trophies trophys="hunter; ; gardener; hunter; idle">
  <hunter max_level="3">
    <level_1 condtions="bug_killed" bonuses="percent_hero_attack_bug_add">
      <bug_killed count="2000"/><percent_hero_attack_bug_add percent="0.05"/></level_1>
    <level_2 bonuses="percent_hero_attack_bug_add; made_up">
      <percent_hero_attack_bug_add percent="0.10"/><made_up percent="1"/></level_2>
    <level_3 condtions="have_mark_1; have_mark_2"><have_mark_1 mark_name="a"/><have_mark_2 mark_name="b"/></level_3>
  </hunter>
  <gardener max_level="1"><level_1 condtions="fast_action"><fast_action count="10"/></level_1></gardener>
  <idle max_level="2" enabled="false"><level_0 bonuses="percent_helper_attack_add">
    <percent_helper_attack_add percent="0.2"/></level_0></idle>
</trophies></root>)";

class CountingGame : public Game {
public:
    CountingGame() : Game("champing") {}
    kolta::fw_game::NamedProperties* user_properties() override { return &counters; }
    void count(const std::string& name, int value) { counters.parameters[name] = std::to_string(value); }
    kolta::fw_game::NamedProperties counters;
};

class TrophyTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_factories();
        write_file("common.xml", "<root/>");
        register_database(kolta::fw::common_property_manager_id, "common.xml");
        write_file("trophy.xml", kTrophies);
        register_database("trophy", "trophy.xml");
        game = std::make_unique<CountingGame>();
    }
    void TearDown() override {
        game.reset();
        FarmDataTest::TearDown();
    }
    Trophy trophy(const std::string& name) { return Trophy(name, "root/trophies/" + name, "trophy"); }
    float attack() const { return game->state().bonuses.hero_attack; }

    std::unique_ptr<CountingGame> game;
};

template <class T>
std::string bytes_of(const T& object) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    object.save(out);
    return buffer.str();
}

template <class T>
bool read_into(T& object, const std::string& bytes) {
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in.read_header();
        object.load(in);
    } catch (const std::exception&) {
        return false;
    }
    return in.ok();
}

TEST_F(TrophyTest, LevelsRiseOneAtATimeAndAddTheirBonusesOnlyThen) {
    Trophy hunter = trophy("hunter");
    EXPECT_EQ(hunter.max_level(), 3);
    EXPECT_FALSE(hunter.can_level_up(*game)) << "no counter yet";
    EXPECT_FALSE(hunter.level_up(*game));
    EXPECT_FLOAT_EQ(attack(), 0.0f) << "no rise, no bonus";

    game->count("bug_killed", 2000);
    EXPECT_TRUE(hunter.level_up(*game));
    EXPECT_EQ(hunter.level(), 1);
    EXPECT_FLOAT_EQ(attack(), 0.05f);
    // An empty level follows the one below at once; an unknown bonus kind adds nothing.
    EXPECT_TRUE(hunter.level_up(*game));
    EXPECT_EQ(hunter.level(), 2);
    EXPECT_FLOAT_EQ(attack(), 0.15f);

    // Both marks are needed; a refused level-up adds nothing.
    game->set_mark("a");
    EXPECT_FALSE(hunter.level_up(*game));
    EXPECT_FLOAT_EQ(attack(), 0.15f);
    game->set_mark("b");
    EXPECT_TRUE(hunter.level_up(*game));
    EXPECT_FALSE(hunter.can_level_up(*game)) << "at its max level";
}

TEST_F(TrophyTest, FastActionsAddBothCounters) {
    Trophy gardener = trophy("gardener");
    game->count("fast_pour", 6);
    EXPECT_FALSE(gardener.can_level_up(*game)) << "6 of 10, fast_gather never raised";
    game->count("fast_gather", 4);
    EXPECT_TRUE(gardener.can_level_up(*game));
}

TEST_F(TrophyTest, ADisabledTrophyNeverRisesNorGivesButShowsItsSum) {
    Trophy idle = trophy("idle");
    EXPECT_FALSE(idle.enabled());
    EXPECT_FALSE(idle.can_level_up(*game));
    idle.apply_bonuses(0, *game);
    EXPECT_FLOAT_EQ(game->state().bonuses.helper_attack, 0.0f);
    std::wstring text = L"%bonus_percent%";
    idle.bonus_params().apply(text);
    EXPECT_EQ(text, L"20");
}

TEST_F(TrophyTest, ProgressAndBonusTextsUseTheSkinsSeparator) {
    write_file("lang.xml", R"(<root><delimiter text=","/></root>)");
    kolta::fw::set_language_file("lang.xml");
    kolta::fw::create_skin(nullptr);
    Trophy hunter = trophy("hunter");
    game->count("bug_killed", 1234);
    std::wstring progress = L"%count%";
    hunter.progress_params(*game).apply(progress);
    EXPECT_EQ(progress, L"1,234 / 2,000");

    std::wstring bonus = L"%bonus_percent%";
    hunter.bonus_params().apply(bonus);
    EXPECT_EQ(bonus, L"0") << "level 0 has no bonuses";
    hunter.set_level(2);
    bonus = L"%bonus_percent%";
    hunter.bonus_params().apply(bonus);
    EXPECT_EQ(bonus, L"115") << "0.05 + 0.10 + the unknown kind's 1";
    kolta::fw::destroy_skin();
    kolta::fw::set_language_file(std::string());
}

TEST_F(TrophyTest, ProgressFromTheProfilesCountersNeedsNoGame) {
    Trophy hunter = trophy("hunter");
    kolta::fw_game::NamedProperties counters;
    counters.parameters["bug_killed"] = "150";
    std::wstring progress = L"%count%";
    hunter.progress_params(&counters).apply(progress);
    EXPECT_EQ(progress, L"150 / 2000");
    progress = L"%count%";
    hunter.progress_params(nullptr).apply(progress);
    EXPECT_EQ(progress, L"0 / 2000") << "without counters nothing is counted yet";
    Trophy gardener = trophy("gardener");
    counters.parameters["fast_pour"] = "3";
    counters.parameters["fast_gather"] = "4";
    progress = L"%count%";
    gardener.progress_params(&counters).apply(progress);
    EXPECT_EQ(progress, L"7 / 10");
}

TEST_F(TrophyTest, TheManagerKeepsCreationOrderAndFindsTheFirstReady) {
    TrophyManager manager("root/trophies", "trophy");
    ASSERT_EQ(manager.trophies().size(), 4u);
    EXPECT_EQ(manager.trophies()[0]->name(), "hunter");
    EXPECT_EQ(manager.trophies()[1]->name(), "gardener");
    EXPECT_NE(manager.trophies()[0], manager.trophies()[2]) << "a repeated name is a second trophy";
    EXPECT_EQ(manager.next_ready(*game), nullptr);
    game->count("fast_gather", 10);
    game->count("bug_killed", 5000);
    EXPECT_EQ(manager.next_ready(*game), manager.trophies()[0]);
    manager.trophies()[0]->level_up(*game);
    manager.trophies()[2]->set_level(3);
    EXPECT_EQ(manager.next_ready(*game), manager.trophies()[0]) << "its empty level 2 is ready";
    manager.trophies()[0]->set_level(3);
    EXPECT_EQ(manager.next_ready(*game), manager.trophies()[1]);
}

TEST_F(TrophyTest, RecordsReadBackByteForByte) {
    Trophy hunter = trophy("hunter");
    hunter.set_level(2);
    const std::string bytes = bytes_of(hunter);
    Trophy read;
    ASSERT_TRUE(read_into(read, bytes));
    EXPECT_EQ(read.level(), 2);
    EXPECT_EQ(read.max_level(), 3) << "the configuration is read again";
    EXPECT_EQ(bytes_of(read), bytes);

    TrophyManager manager("root/trophies", "trophy");
    manager.trophies()[1]->set_level(1);
    const std::string manager_bytes = bytes_of(manager);
    TrophyManager loaded;
    ASSERT_TRUE(read_into(loaded, manager_bytes));
    ASSERT_EQ(loaded.trophies().size(), 4u);
    EXPECT_EQ(loaded.trophies()[1]->level(), 1);
    EXPECT_EQ(bytes_of(loaded), manager_bytes);
}

TEST_F(TrophyTest, SavedStringsThatLeaveTheirPlaceFailTheStream) {
    struct Case {
        const char* name;
        const char* path;
        const char* id;
    };
    for (const Case& c : {Case{"../x", "root/trophies/x", "trophy"}, Case{"x", "root/../x", "trophy"},
                          Case{"x", "root/trophies/x", "../trophy"}, Case{"x", "root/trophies/x", "a\\b"}}) {
        std::stringbuf buffer;
        {
            kolta::io::OStream out(&buffer);
            out.write_header();
            out << std::uint32_t(0);
            kolta::io::write_string(out, c.name);
            kolta::io::write_string(out, c.path);
            kolta::io::write_string(out, c.id);
            out << std::int32_t(1);
        }
        Trophy read;
        EXPECT_FALSE(read_into(read, buffer.str())) << c.name << " " << c.path << " " << c.id;
        EXPECT_EQ(read.level(), 0);
    }
}

}  // namespace
