// Perks, their bonuses and their conditions: level records 0 to "levels_count", a rise
// adding only its own level's bonuses, the bonus record rebuilt from every level held,
// the description sums and text paths, the value keys of each bonus kind, the condition
// kinds, and saved levels matched by position.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/fakes.h"
#include "perk_fixture.h"
#include "properties/property_wnd_style.h"
#include "properties/value_selecters.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/quests/perk_bonus.h"
#include "verdane/quests/perk_condition.h"

namespace {

using kolta::verdane::Condition;
using kolta::verdane::Perk;
using kolta::verdane::PerkBonus;
using perk_test::PerkGameTest;

std::wstring filled(const Perk& perk, bool next, bool from_zero, std::wstring text) {
    kolta::TextParams params;
    perk.fill_text_params(params, next, from_zero);
    params.apply(text);
    return text;
}

TEST_F(PerkGameTest, AGameBindsThePerksAndAddsTheBonusesOfEveryLevelHeld) {
    Perk& speed = perk(0);
    EXPECT_EQ(speed.game(), game.get());
    EXPECT_EQ(speed.name(), "speed");
    EXPECT_EQ(speed.levels_count(), 3);
    for (int level = 0; level <= 3; ++level) EXPECT_NE(speed.level_data(level), nullptr) << level;
    EXPECT_EQ(speed.level_data(4), nullptr);
    EXPECT_FLOAT_EQ(bonuses().trade, 0.1f) << "level 0 counts while the perk is untaken";
    EXPECT_TRUE(perk(1).is_helper_perk());

    // Raising adds only the new level's bonuses.
    ASSERT_TRUE(speed.can_level_up());
    speed.level_up();
    EXPECT_FLOAT_EQ(bonuses().trade, 0.2f);
    EXPECT_FALSE(speed.can_level_up()) << "level 2 needs the mark";
    game->set_mark("ready");
    ASSERT_TRUE(speed.can_level_up());
    speed.level_up();
    EXPECT_FLOAT_EQ(bonuses().trade, 0.2f);
    EXPECT_EQ(bonuses().perk_quest_level, 3) << "read from level_add";
    EXPECT_FLOAT_EQ(bonuses().exp_hero, 0.25f) << "read from exp_percents, not percents";
    speed.level_up();
    speed.level_up();
    EXPECT_EQ(speed.level(), 3) << "a fourth rise changes nothing";
    EXPECT_FALSE(speed.can_level_up());

    // Rebuilt from zero: levels 0 to 3 of the perk.
    game->recompute_bonuses();
    EXPECT_FLOAT_EQ(bonuses().trade, 0.2f);
    EXPECT_EQ(bonuses().perk_quest_level, 3);

    game.reset();
    EXPECT_EQ(speed.game(), nullptr);
    EXPECT_EQ(speed.level_data(0), nullptr) << "unbinding drops the records";
}

TEST_F(PerkGameTest, DescriptionsSumTheLevelsInRange) {
    Perk& speed = perk(0);
    speed.set_level(1);
    EXPECT_EQ(filled(speed, false, true, L"%add_trade_bonus_per% at %level%"), L"20 at 1");
    EXPECT_EQ(filled(speed, false, false, L"%add_trade_bonus_per%"), L"10");
    EXPECT_EQ(filled(speed, true, true, L"%add_trade_bonus_per% %perk_quest_level% %add_exp_per% %level%"),
              L"20 3 25 2");
}

TEST_F(PerkGameTest, TextPathsFollowTheNameAndTheLevel) {
    Perk& speed = perk(0);
    Perk& trade = perk(1);
    EXPECT_EQ(speed.name_text_path(), "root/perks/speed/@name");
    EXPECT_EQ(speed.desc_text_path(true), "root/perks/speed/@desc");
    EXPECT_EQ(speed.image_path(), "data/perks/speed");
    EXPECT_EQ(trade.desc_text_path(false), "root/perks/trade_0/@desc");
    EXPECT_EQ(trade.desc_text_path(true), "root/perks/trade_1/@desc");
    set_key("root/game/perks/perk.00002", "levels_count", "3");
    trade.set_level(2);
    EXPECT_EQ(trade.desc_text_path(true), "root/perks/trade_3/@desc");
    trade.set_level(3);
    EXPECT_EQ(trade.desc_text_path(true), "") << "nothing above the top";
    EXPECT_EQ(trade.desc_text_path(false), "root/perks/trade_3/@desc");
}

TEST_F(PerkGameTest, ChangingTheLevelsCountRebuildsTheRecordsAndKeepsTheLevel) {
    Perk& speed = perk(0);
    speed.set_level(3);
    set_key("root/game/perks/perk.00001", "levels_count", "1");
    EXPECT_EQ(speed.level(), 3);
    EXPECT_EQ(speed.level_data(2), nullptr);
    EXPECT_FALSE(speed.can_level_up());
    set_key("root/game/perks/perk.00001", "levels_count", "-4");
    EXPECT_EQ(speed.level_data(0), nullptr) << "a negative count has no levels";
}

TEST_F(PerkGameTest, AHugeLevelsCountIsCut) {
    Perk& speed = perk(0);
    set_key("root/game/perks/perk.00001", "levels_count", std::to_string(INT_MAX));
    EXPECT_EQ(speed.levels_count(), Perk::max_levels_count);
    EXPECT_NE(speed.level_data(Perk::max_levels_count), nullptr);
    EXPECT_EQ(speed.level_data(Perk::max_levels_count + 1), nullptr);
    set_key("root/game/perks/perk.00001/levels/level_1", "bonus_count", std::to_string(INT_MAX));
    EXPECT_EQ(speed.level_data(1)->bonuses.size(), static_cast<std::size_t>(Perk::max_levels_count));
}

TEST_F(PerkGameTest, SavedLevelsGoToThePerksByPosition) {
    perk(0).set_level(2);
    perk(1).set_level(1);
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        user->write_game_progress(out);
    }
    // The entries' definitions swap; the saved levels stay with the positions.
    set_key("root/game/perks/perk.00001", "name", "trade");
    set_key("root/game/perks/perk.00002", "name", "speed");
    auto other = std::make_shared<kolta::verdane::User>(L"Other", "2");
    kolta::io::IStream in(&buffer);
    other->read_game_progress(in);
    ASSERT_EQ(other->perks().size(), 2u);
    EXPECT_EQ(other->perks()[0]->level(), 2);
    EXPECT_EQ(other->perks()[1]->level(), 1);
    other->perks()[0]->set_game(game.get());
    other->perks()[0]->init();
    EXPECT_EQ(other->perks()[0]->name(), "trade");
    other->perks()[0]->set_game(nullptr);
}

TEST_F(PerkGameTest, BonusKindsReadTheirOwnValueKeyAndDescribeWholePercents) {
    struct Row {
        const char* keys;
        const char* placeholder;
        int described;
    };
    const Row rows[] = {
        {R"(type="add_bug_items_per" percents="-0.25")", "%add_bug_items_per%", -24},
        {R"(type="add_bug_items_per" percents="0.15")", "%add_bug_items_per%", 15},
        {R"(type="add_exp_per_helper" exp_percents="0.3" percents="0.9")", "%add_exp_per_helper%", 30},
        {R"(type="perk_combo_attack_level" level_add="2" count="9")", "%perk_combo_attack_level%", 2},
        {R"(type="add_count_ridges" count="4" level_add="9")", "%add_count_ridges%", 4},
    };
    int n = 0;
    for (const Row& row : rows) {
        const std::string path = "root/bonus_" + std::to_string(++n);
        kolta::fw::FwPropertyHolder node(path, kolta::fw::common_property_manager_id);
        const std::string xml = row.keys;
        // key="value" pairs into the node before the bonus reads it.
        std::istringstream pairs(xml);
        std::string pair;
        while (pairs >> pair) {
            const auto eq = pair.find('=');
            node.value(pair.substr(0, eq), pair.substr(eq + 2, pair.size() - eq - 3));
        }
        PerkBonus bonus(path, game.get());
        PerkBonus::Sums sums;
        bonus.describe(sums);
        EXPECT_EQ(sums[kolta::to_wstring(row.placeholder)], row.described) << row.keys;
    }
    PerkBonus unknown("root/bonus_none", game.get());
    set_key("root/bonus_none", "type", "made_up");
    PerkBonus::Sums sums;
    unknown.describe(sums);
    unknown.apply();
    EXPECT_TRUE(sums.empty());
    EXPECT_EQ(PerkBonus::kinds().size(), 37u);
}

TEST_F(PerkGameTest, ConditionKinds) {
    const auto condition = [&](const std::string& name, std::map<std::string, std::string> keys) {
        const std::string path = "root/conds/" + name;
        kolta::fw::FwPropertyHolder node(path, kolta::fw::common_property_manager_id);
        for (const auto& [key, value] : keys) node.value(key, value);
        return std::make_shared<Condition>(path, game.get(), kolta::fw::common_property_manager_id);
    };
    EXPECT_TRUE(condition("skill", {{"type", "skill"}, {"skill_value", "99"}})->is_active()) << "no skill name";
    EXPECT_FALSE(
        condition("skill_named", {{"type", "skill"}, {"skill_name", "farm"}, {"skill_value", "99"}})->is_active());
    EXPECT_TRUE(condition("diff", {{"type", "difficulty"}, {"difficulty", "casual"}})->is_active());
    EXPECT_FALSE(condition("diff_case", {{"type", "difficulty"}, {"difficulty", "Casual"}})->is_active());
    EXPECT_FALSE(condition("empty", {})->is_active());
    EXPECT_FALSE(condition("unknown", {{"type", "made_up"}})->is_active());
    EXPECT_TRUE(condition("items_anywhere", {{"type", "have_items"}, {"item_name", "nothing"}, {"level_count", "5"}})
                    ->is_active())
        << "no location";

    // Money of the current location against the count.
    game->set_current_location("loc");
    game->set_farm("loc", nullptr);
    const auto money = condition(
        "money", {{"type", "have_items"}, {"item_name", "money"}, {"level_count", "100"}, {"location", "loc"}});
    game->set_money(99);
    EXPECT_FALSE(money->is_active());
    game->set_money(100);
    EXPECT_TRUE(money->is_active());
    const auto elsewhere =
        condition("elsewhere", {{"type", "have_items"}, {"item_name", "money"}, {"location", "far"}});
    EXPECT_FALSE(elsewhere->is_active()) << "no farm there";

    // Perk levels by name.
    const auto perk_level = condition("perk", {{"type", "perk_level"}, {"perk_name", "speed"}, {"perk_level", "2"}});
    EXPECT_FALSE(perk_level->is_active());
    perk(0).set_level(2);
    EXPECT_TRUE(perk_level->is_active());
    EXPECT_FALSE(condition("no_perk", {{"type", "perk_level"}, {"perk_name", "missing"}})->is_active());

    // The magic kinds compare with "have_skill".
    EXPECT_TRUE(condition("fire_off", {{"type", "helper_fire_magic"}, {"have_skill", "false"}})->is_active());
    EXPECT_FALSE(condition("fire_on", {{"type", "helper_fire_magic"}})->is_active()) << "have_skill defaults to true";
    user->set_tamsel_fire(true);
    EXPECT_TRUE(condition("fire_on2", {{"type", "helper_fire_magic"}})->is_active());

    Condition detached("root/conds/skill", nullptr, kolta::fw::common_property_manager_id);
    EXPECT_FALSE(detached.is_active()) << "no game";
}

TEST_F(PerkGameTest, AConditionsKindChangeHidesTheKeysOfTheOldKind) {
    {
        kolta::fw::FwPropertyHolder node("root/conds/c", kolta::fw::common_property_manager_id);
        node.value("type", "have_mark");
        node.value("mark", "m");
    }
    Condition condition("root/conds/c", game.get(), kolta::fw::common_property_manager_id);
    EXPECT_EQ(condition.param(), "m");
    set_key("root/conds/c", "level", "0");
    set_key("root/conds/c", "type", "level");
    kolta::fw::FwPropertyHolder node("root/conds/c", kolta::fw::common_property_manager_id);
    EXPECT_TRUE(node.properties()->property("mark")->is_transient());
    EXPECT_FALSE(node.properties()->property("level")->is_transient());
    EXPECT_TRUE(condition.is_active()) << "hero level 0 >= 0";
    set_key("root/conds/c", "mark", "other");
    EXPECT_EQ(condition.param(), "m") << "the old kind's key no longer reaches the field";
}

}  // namespace

namespace {

// Design mode: the property window offers the kinds of every condition and bonus and the
// value lists of the kinds that name a skill, a difficulty or a perk, labels each entry,
// and with the perk debug flag shows a perk's level for editing.
TEST_F(PerkGameTest, InDesignModeTheWindowListsTheKindsAndLabelsTheEntries) {
    namespace props = kolta::properties;
    const std::string speed = "root/game/perks/perk.00001";
    const std::string trade = "root/game/perks/perk.00002";
    const std::string level_2 = speed + "/levels/level_2";
    const std::string condition = level_2 + "/conditions.00001";
    kolta::fw::FwPropertyHolder speed_node(speed, kolta::fw::common_property_manager_id);
    EXPECT_EQ(speed_node.properties()->own_property("perk_level"), nullptr) << "no debug level without its flag";

    props::PropertyValueSelecters registry;
    props::set_property_value_selecters(&registry);
    props::PropertyWndStyleHolder& styles = props::PropertyWndStyleHolder::create();
    gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().properties_perk_debug_debug_perk)> debug(
        "properties_perk_debug/@debug_perk", kolta::fw::settings::config_keys().properties_perk_debug_debug_perk);
    perk(0).set_level(1);
    kolta::verdane::level_ups::bind_perks(*game);

    const auto list = [&](const std::string& path, const std::string& key) {
        return std::dynamic_pointer_cast<props::StringListPropertyValueSelecter>(registry.find(path, key));
    };
    const auto condition_kinds = list(condition, "type");
    ASSERT_TRUE(condition_kinds);
    ASSERT_EQ(condition_kinds->item_count(), 12);
    EXPECT_STREQ(condition_kinds->item(0), "have_mark");
    EXPECT_STREQ(condition_kinds->item(6), "perk_level");
    EXPECT_STREQ(condition_kinds->item(11), "hero_gather_magic");
    EXPECT_EQ(condition_kinds->item(12), nullptr);
    const auto bonus_kinds = list(level_2 + "/bonus.00001", "type");
    ASSERT_TRUE(bonus_kinds);
    ASSERT_EQ(bonus_kinds->item_count(), 37);
    EXPECT_STREQ(bonus_kinds->item(0), "add_exp_per");
    EXPECT_STREQ(bonus_kinds->item(36), "percent_increas_time_tamsel_candle_effect");

    const auto expect_style = [&](const std::string& path, const std::string& caption, int color, int number) {
        const props::PropertyWndStyle* style = styles.style(path);
        ASSERT_NE(style, nullptr) << path;
        EXPECT_EQ(style->caption, caption) << path;
        EXPECT_EQ(style->color, color) << path;
        EXPECT_EQ(style->number, number) << path;
    };
    expect_style(condition, "have_mark", 0xFF0000, 1);
    expect_style(level_2 + "/bonus.00001", "perk_quest_level", 0x6400, 0);
    expect_style(speed, "hero speed(level=1)", 0xFF0000, 1);
    expect_style(trade, "trade", 0x6400, 4);
    EXPECT_EQ(styles.style(speed + "/levels/level_0/conditions.00001"), nullptr) << "no condition there";

    // The value lists follow the kind.
    const auto choices = [&](const std::string& key) {
        const auto* offered =
            dynamic_cast<const props::StringsContainerPropertyValueSelecter*>(registry.find(condition, key).get());
        return offered ? offered->choices() : std::vector<std::string>{"none"};
    };
    EXPECT_EQ(choices("perk_name"), (std::vector<std::string>{"none"}));
    set_key(condition, "type", "perk_level");
    EXPECT_EQ(choices("perk_name"), (std::vector<std::string>{"speed", "trade"}));
    set_key(condition, "type", "skill");
    EXPECT_EQ(choices("skill_name"),
              (std::vector<std::string>{"farm", "attack", "trade", "helper_pour", "helper_product", "helper_attack"}));
    set_key(condition, "type", "difficulty");
    EXPECT_EQ(choices("difficulty"), (std::vector<std::string>{"casual", "hardcore"}));
    expect_style(condition, "difficulty", 0xFF0000, 1);

    // The perk's level for the designer to try: shown, never saved, and written back.
    const props::Property* level = speed_node.properties()->own_property("perk_level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->value(), "1");
    EXPECT_TRUE(level->is_transient());
    set_key(speed, "perk_level", "3");
    EXPECT_EQ(perk(0).level(), 3);
    expect_style(speed, "hero speed(level=3)", 0xFF0000, 1);

    props::set_property_value_selecters(nullptr);
    props::PropertyWndStyleHolder::destroy();
}

}  // namespace
