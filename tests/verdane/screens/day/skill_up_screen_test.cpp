// The skill-up screen: one button per skill of the character that can still grow, in the
// byte order of the names; the arrangement by count; the texts of the skill in focus
// replaced on every choice; OK raising the skill and the character's level once; the
// keys doing nothing; and a screen with nothing to offer, which spends the level alone.
#include "verdane/screens/day/skill_up_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/xml/xml_node_reader.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/profiles/user.h"
#include "verdane/screens/fakes.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using namespace kolta::verdane;

const char* const kCommon = R"(<root><skill_up_screen><button_control>
  <button dimensions="100; 80" position="7; 9"/></button_control></skill_up_screen></root>)";
const char* const kLang =
    R"(<root><skill_up_screen><button_control dimensions="500; 200" y_offset="30"/></skill_up_screen></root>)";

class SkillUpScreenTest : public screens_test::FarmScreenTest {
protected:
    // Each skill has two levels; names starting with "helper" are the companion's.
    void start(const std::vector<std::string>& skills) {
        use_layout(kCommon, kLang, "<root/>");
        user = std::make_shared<User>(L"Player", "1");
        session = std::make_unique<GameSession>(nullptr, nullptr, profiles, profiles);
        session->set_user(user);
        session->kolta::fw_game::logic::BaseGameSession::set_user(user);
        game().set_session(session.get());
        std::string xml = "<character><skills>";
        for (const auto& name : skills)
            xml += "<" + name + "><l><" + name + "_bonus k=\"0.1\"/></l><l><" + name + "_bonus k=\"0.1\"/></l></" +
                   name + ">";
        xml += "</skills></character>";
        std::filesystem::create_directories(profiles);
        const std::string file = profiles + "/skills.xml";
        std::ofstream(file, std::ios::binary) << xml;
        kolta::fw::xml::XmlNodeReader document;
        ASSERT_TRUE(document.load(file));
        user->skills() = CharacterSkills(document);
    }
    ~SkillUpScreenTest() override {
        screen.reset();
        if (session) game().set_session(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(profiles, ignored);
    }
    SkillUpScreen& open(bool companion = false) {
        screen = std::make_shared<SkillUpScreen>(host(), companion);
        system().push_over(screen);
        run(0.3f);
        return *screen;
    }
    std::vector<std::string> offered() const {
        std::vector<std::string> names;
        for (const auto& entry : screen->buttons()) names.push_back(entry.skill);
        return names;
    }
    void raise(const std::string& skill, int times) {
        std::map<std::string, SkillInfo> infos;
        for (int i = 0; i < times; ++i) {
            user->skills().fill_skill_infos(infos);
            user->skills().apply_level(infos.at(skill));
        }
    }

    std::string profiles =
        (std::filesystem::temp_directory_path() / ("vd_skill_up_screen_" + std::to_string(::getpid()))).string();
    std::shared_ptr<User> user;
    std::unique_ptr<GameSession> session;
    std::shared_ptr<SkillUpScreen> screen;
};

TEST_F(SkillUpScreenTest, TheCharactersGrowableSkillsInByteOrderOfTheirNames) {
    start({"trade", "Zeal", "attack", "helper_pour", "magic"});
    raise("magic", 2);
    open();
    EXPECT_EQ(offered(), (std::vector<std::string>{"Zeal", "attack", "trade"}))
        << "no companion skill, no skill at its top level";
    system().pop();
    run(0.3f);
    SkillUpScreen& companion = open(true);
    EXPECT_EQ(offered(), (std::vector<std::string>{"helper_pour"}));
    EXPECT_TRUE(companion.button_area().is_editable()) << "the designer moves the buttons' area";
}

TEST_F(SkillUpScreenTest, TheButtonsArePlacedByTheirCount) {
    struct Row {
        std::vector<std::string> skills;
        std::vector<kolta::math::Point2<int>> places;
    };
    const Row rows[] = {
        {{"a"}, {{200, 30}}},
        {{"a", "b"}, {{7, 9}, {400, 0}}},
        {{"a", "b", "c"}, {{200, 30}, {7, 9}, {400, 0}}},
        {{"a", "b", "c", "d"}, {{7, 9}, {7, 9}, {7, 9}, {7, 9}}},
    };
    for (const Row& row : rows) {
        start(row.skills);
        open();
        ASSERT_EQ(screen->buttons().size(), row.places.size());
        for (std::size_t i = 0; i < row.places.size(); ++i)
            EXPECT_EQ(screen->buttons()[i].button->get_position(), row.places[i])
                << row.skills.size() << " buttons, button " << i;
        system().pop();
        run(0.3f);
        screen.reset();
        game().set_session(nullptr);
        session.reset();
    }
}

TEST_F(SkillUpScreenTest, AChoiceReplacesTheTextsAndOkRaisesItOnce) {
    start({"attack", "trade"});
    seed(1);
    SkillUpScreen& skills = open();
    ASSERT_FALSE(skills.focused().empty()) << "a skill is in focus from the start";
    skills.buttons()[1].button->on_click();
    EXPECT_EQ(skills.focused(), "trade");
    EXPECT_FALSE(skills.buttons()[0].button->is_checked());
    EXPECT_TRUE(skills.buttons()[1].button->is_checked());
    skills.buttons()[0].button->on_click();
    EXPECT_EQ(skills.focused(), "attack");
    ASSERT_NE(skills.name_text(), nullptr);
    EXPECT_EQ(skills.name_text()->text_spot().get_text_path(), "root/level_titles/@attack");
    EXPECT_EQ(skills.description_text()->text_spot().get_text_path(), "root/level_desc/@attack");
    EXPECT_TRUE(skills.buttons()[0].button->is_checked());
    EXPECT_FALSE(skills.buttons()[1].button->is_checked());

    const int level = user->hero_level();
    skills.ok_button().on_click();
    skills.ok_button().on_click();
    EXPECT_EQ(user->skills().level("attack"), 1) << "OK twice raises once";
    EXPECT_EQ(user->skills().level("trade"), 0);
    EXPECT_EQ(user->hero_level(), level + 1);
    EXPECT_EQ(posted(), (std::vector<std::string>{"level_up&who=hero&skill=attack"}));
    run(0.4f);
    EXPECT_NE(top_name(), kSkillUpScreenName);
}

TEST_F(SkillUpScreenTest, TheKeysDoNothing) {
    start({"attack"});
    open();
    key(27);
    key(13);
    run(0.3f);
    EXPECT_EQ(top_name(), kSkillUpScreenName);
    EXPECT_EQ(user->skills().level("attack"), 0);
}

TEST_F(SkillUpScreenTest, WithNothingToOfferOkSpendsTheLevelAlone) {
    start({"helper_pour"});
    SkillUpScreen& skills = open();
    EXPECT_TRUE(skills.buttons().empty());
    EXPECT_TRUE(skills.focused().empty());
    const int level = user->hero_level();
    skills.apply();
    EXPECT_EQ(user->hero_level(), level + 1);
    EXPECT_EQ(user->skills().level("helper_pour"), 0);
    run(0.4f);
    EXPECT_NE(top_name(), kSkillUpScreenName);
}

}  // namespace
