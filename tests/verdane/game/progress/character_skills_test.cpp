// The character skills: bonuses and their limits, levels, the skill-up screens' infos and
// the saved record.
#include "verdane/game/progress/character_skills.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kolta/io/stream.h"
#include "verdane/farm/farm_data_fixture.h"

namespace kolta::verdane {
namespace {

class CharacterSkillsTest : public farm_fakes::FarmDataTest {
protected:
    CharacterSkills make(const std::string& limits = "<skill_limits attack=\"0.1\" attack_specific=\"0.5\"/>") {
        write_file("skills.xml", "<character><skills>"
                                 "<trade><l><buy_goods k=\"0.05\"/><sell_goods k=\"0.05\"/></l><l><buy_goods k=\"0.05\"/></l></trade>"
                                 "<might><l><attack k=\"0.06\"/></l><l><attack k=\"0.06\"/><nolimit/></l></might>"
                                 "<helper_pour><l><helper_pour_speed k=\"0.2\"/></l></helper_pour>"
                                 "</skills>" +
                                     limits + "</character>");
        fw::xml::XmlNodeReader document;
        EXPECT_TRUE(document.load("skills.xml"));
        return CharacterSkills(document);
    }
};

TEST_F(CharacterSkillsTest, BonusesMoveTheirFactorsUpToTheirLimits) {
    CharacterSkills skills = make();
    EXPECT_EQ(skills.value("never_applied"), 1.0f);
    skills.apply_bonus("buy_goods", 0.05f);
    EXPECT_FLOAT_EQ(skills.value("buy_goods"), 0.95f) << "buying grows cheaper";
    EXPECT_FLOAT_EQ(skills.bonus_progress("buy_goods"), 0.5f) << "limit 0.1, the sum of its levels";

    skills.apply_bonus("attack", 0.06f);
    EXPECT_FALSE(skills.is_bonus_maxed("attack"));
    skills.apply_bonus("attack", 0.06f);
    EXPECT_FLOAT_EQ(skills.value("attack"), 1.1f);
    EXPECT_TRUE(skills.is_bonus_maxed("attack"));

    // Two bug kinds keep their own factors under one shared limit.
    skills.apply_bonus("attack_specific_beetle", 0.3f);
    skills.apply_bonus("attack_specific_moth", 0.2f);
    EXPECT_FLOAT_EQ(skills.value("attack_specific_beetle"), 1.3f);
    EXPECT_FLOAT_EQ(skills.value("attack_specific_moth"), 1.2f);
    EXPECT_EQ(skills.limit("attack_specific_moth"), 0.5f);

    skills.apply_bonus("nolimit", 0.4f);
    EXPECT_EQ(skills.value("nolimit"), 1.0f) << "no limit: clamped back at once";
    EXPECT_EQ(skills.bonus_progress("nolimit"), 0.0f);
}

TEST_F(CharacterSkillsTest, LevelsAndTheInfosOfTheSkillUpScreens) {
    CharacterSkills skills = make("");
    EXPECT_EQ(skills.level("unknown"), 0);
    EXPECT_FALSE(skills.is_max_level("unknown"));
    EXPECT_TRUE(skills.hero_can_raise_skill());
    EXPECT_TRUE(skills.tamsel_can_raise_skill());

    std::map<std::string, SkillInfo> infos;
    skills.fill_skill_infos(infos);
    ASSERT_EQ(infos.size(), 3u);
    const SkillInfo trade = infos["trade"];
    EXPECT_EQ(trade.count, 2);
    EXPECT_EQ(trade.next_bonuses, (std::map<std::string, float>{{"buy_goods", 0.05f}, {"sell_goods", 0.05f}}));
    // Limits: buy_goods 0.1, sell_goods 0.05; the first level grants 0.1 of 0.15.
    EXPECT_FLOAT_EQ(trade.progress_now, 0.0f);
    EXPECT_FLOAT_EQ(trade.progress_next, 0.1f / 0.15f);

    skills.apply_level(infos["helper_pour"]);
    EXPECT_EQ(skills.level("helper_pour"), 1);
    EXPECT_TRUE(skills.is_max_level("helper_pour"));
    EXPECT_FALSE(skills.tamsel_can_raise_skill());
    EXPECT_FLOAT_EQ(skills.value("helper_pour_speed"), 1.2f);
    skills.fill_skill_infos(infos);
    EXPECT_EQ(infos["helper_pour"].level, 1);
    EXPECT_TRUE(infos["helper_pour"].next_bonuses.empty()) << "at its last level";
}

TEST_F(CharacterSkillsTest, TheRecordKeepsValuesAccumulatedAmountsAndLevels) {
    CharacterSkills skills = make();
    skills.apply_bonus("attack", 0.06f);
    std::map<std::string, SkillInfo> infos;
    skills.fill_skill_infos(infos);
    skills.apply_level(infos["trade"]);
    std::stringbuf buffer;
    {
        io::OStream out(&buffer);
        skills.write(out);
        ASSERT_TRUE(out.ok());
    }
    CharacterSkills loaded = make();
    io::IStream in(&buffer);
    loaded.read(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(loaded.level("trade"), 1);
    EXPECT_EQ(loaded.level("might"), 0);
    EXPECT_FLOAT_EQ(loaded.value("attack"), 1.06f);
    EXPECT_FLOAT_EQ(loaded.value("buy_goods"), 0.95f);
    EXPECT_FLOAT_EQ(loaded.bonus_progress("attack"), 0.6f);
}

}  // namespace
}  // namespace kolta::verdane
