// The perks screen: up to three distinct perks drawn from those the character may take,
// one star per level reached when taken, the focused perk's texts for its next level, OK
// raising it once, the two-button arrangement, the perk buttons' own click sound, a
// screen with nothing to offer, and the sounds of a level earned in the game's archive.
#include "verdane/screens/day/perks_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "framework/paks/pak_interface.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "resources/visual_holders_manager.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/game/profiles/user.h"
#include "verdane/hud/level_up_control.h"
#include "verdane/quests/perk.h"
#include "verdane/screens/day/skill_up_screen.h"
#include "verdane/screens/fakes.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using namespace kolta::verdane;

std::string perks_xml(int hero, int helper) {
    std::string perks;
    int n = 0;
    for (int i = 0; i < hero + helper; ++i) {
        const std::string tag = "perk.0000" + std::to_string(++n);
        perks += "<" + tag + " name=\"p" + std::to_string(n) + "\" levels_count=\"3\" helper_perk=\"" +
                 (i < hero ? "false" : "true") + "\"/>";
    }
    return "<perks count=\"" + std::to_string(n) + "\">" + perks + "</perks>";
}

class PerksScreenTest : public screens_test::FarmScreenTest {
protected:
    void start(int hero, int helper) {
        use_layout(
            "<root><game>" + perks_xml(hero, helper) +
                "</game><perks_screen><button_control><button dimensions=\"100; 80\" position=\"7; 9\"/>"
                "</button_control></perks_screen></root>",
            R"(<root><perks_screen><button_control dimensions="500; 200" y_offset="30"/></perks_screen></root>)",
            R"(<root><perks><p1 name="First" desc="Level %level%"/><p2 name="Second" desc="Level %level%"/></perks></root>)");
        user = std::make_shared<User>(L"Player", "1");
        session = std::make_unique<GameSession>(nullptr, nullptr, profiles, profiles);
        session->set_user(user);
        session->kolta::fw_game::logic::BaseGameSession::set_user(user);
        game().set_session(session.get());
        // The fake game was set up before it had a session: the perks are bound here.
        level_ups::bind_perks(game());
    }
    ~PerksScreenTest() override {
        screen.reset();
        // The game outlives this fixture's session: it lets go of the session first.
        if (session) {
            level_ups::unbind_perks(game());
            game().set_session(nullptr);
        }
    }
    PerksScreen& open(bool companion = false) {
        screen = std::make_shared<PerksScreen>(host(), companion);
        system().push_over(screen);
        run(0.3f);
        return *screen;
    }

    std::string profiles =
        (std::filesystem::temp_directory_path() / ("vd_perks_screen_" + std::to_string(::getpid()))).string();
    std::shared_ptr<User> user;
    std::unique_ptr<GameSession> session;
    std::shared_ptr<PerksScreen> screen;
};

TEST_F(PerksScreenTest, ThreeDistinctPerksOfTheCharacterAreOffered) {
    start(5, 1);
    for (unsigned seed_value : {1u, 2u, 3u, 4u}) {
        seed(seed_value);
        PerksScreen& perks = open();
        ASSERT_EQ(perks.offered().size(), 3u);
        std::set<Perk*> distinct;
        for (const auto& perk : perks.offered()) {
            distinct.insert(perk.get());
            EXPECT_FALSE(perk->is_helper_perk());
        }
        EXPECT_EQ(distinct.size(), 3u);
        ASSERT_NE(perks.focused(), nullptr) << "a perk is in focus from the start";
        system().pop();
        run(0.1f);
    }
    PerksScreen& helper = open(true);
    ASSERT_EQ(helper.offered().size(), 1u);
    EXPECT_TRUE(helper.offered()[0]->is_helper_perk());
    EXPECT_TRUE(helper.button_area().is_editable()) << "the designer moves the buttons' area";
}

TEST_F(PerksScreenTest, StarsTextsAndOkTakingOneLevel) {
    start(2, 0);
    user->perks()[0]->set_level(2);
    PerksScreen& perks = open();
    ASSERT_EQ(perks.buttons().size(), 2u);
    for (const auto& entry : perks.buttons())
        EXPECT_EQ(entry.stars.size(), static_cast<std::size_t>(entry.perk->level() + 1)) << entry.perk->name();
    // Two buttons: the first keeps its place, the second goes to the area's right edge.
    EXPECT_EQ(perks.buttons()[0].button->get_position(), (kolta::math::Point2<int>{7, 9}));
    EXPECT_EQ(perks.buttons()[1].button->get_position(), (kolta::math::Point2<int>{400, 0}));

    const std::size_t first = perks.buttons()[0].perk->name() == "p1" ? 0 : 1;
    perks.choose(first);
    EXPECT_EQ(perks.name_text(), L"First");
    EXPECT_EQ(perks.description_text(), L"Level 3");
    EXPECT_TRUE(perks.buttons()[first].button->is_checked());
    EXPECT_FALSE(perks.buttons()[1 - first].button->is_checked());
    for (const auto& entry : perks.buttons())
        EXPECT_EQ(entry.button->get_sound(), "data/sounds/perks/perk_button_%state%") << "the perk button's click";
    perks.apply();
    perks.apply();
    EXPECT_EQ(user->perks()[0]->level(), 3) << "OK twice takes one level";
    run(0.4f);
    EXPECT_NE(top_name(), kPerksScreenName);
}

TEST_F(PerksScreenTest, NothingToOfferOnlyCloses) {
    start(1, 0);
    user->perks()[0]->set_level(3);
    PerksScreen& perks = open();
    EXPECT_TRUE(perks.offered().empty());
    EXPECT_EQ(perks.focused(), nullptr);
    key(27);
    key(13);
    run(0.3f);
    EXPECT_EQ(top_name(), kPerksScreenName) << "the keys do nothing";
    perks.apply();
    run(0.4f);
    EXPECT_NE(top_name(), kPerksScreenName);
}

}  // namespace

namespace {

// Design mode: told of the texts' rectangles while the on-screen editor is on, the screen
// binds the focused perk's texts to their skin keys for the designer to edit.
TEST_F(PerksScreenTest, WithTheOnScreenEditorOnTheFocusedTextsAreBoundToTheirKeys) {
    start(1, 0);
    PerksScreen& plain = open();
    EXPECT_EQ(plain.text_editor(), nullptr) << "no editor, no listener";
    system().pop();
    run(0.3f);

    kolta::fw::FwVisualHoldersManager editor;
    kolta::fw::FwVisualHoldersManager::set_instance(&editor);
    {
        PerksScreen& overlay_only = open();
        EXPECT_EQ(overlay_only.text_editor(), nullptr) << "the overlay alone is not design mode";
        system().pop();
        run(0.3f);
    }
    {
        gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_design_mode)> design(
            "debug/@design_mode", kolta::fw::settings::config_keys().debug_design_mode);
        PerksScreen& perks = open();
        ASSERT_TRUE(perks.text_editor());
        ASSERT_TRUE(perks.name_control());
        EXPECT_EQ(perks.name_control()->text_spot().get_text_path(), "");
        perks.text_editor()->on_selected(nullptr);
        EXPECT_EQ(perks.name_control()->text_spot().get_text_path(), "") << "the editor is off";
        editor.activate();
        perks.text_editor()->on_selected(nullptr);
        EXPECT_EQ(perks.name_control()->text_spot().get_text_path(), "root/perks/p1/@name");
        EXPECT_EQ(perks.description_control()->text_spot().get_text_path(), "root/perks/p1/@desc");
        EXPECT_EQ(perks.description_control()->text_spot().spot()->get_text(), L"Level %level%")
            << "the designer sees the text with its placeholders";
        editor.deactivate();
        system().pop();
        run(0.3f);
        screen.reset();
    }
    kolta::fw::FwVisualHoldersManager::set_instance(nullptr);
}

// A level earned is heard: the skill and perk choices and the level-up panel find their
// sounds in the game's archive, each a sound of its own and not a silent stand-in.
TEST(LevelUpSounds, TheChoicesOfALevelAreHeardFromTheGameArchive) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(std::string(KOLTA_BUILD_DIR) + "/game/main.pak")) << paks.MountError();
    for (const std::string sound : {kSkillUpScreenSound, kPerksScreenSound, kLevelUpSound}) {
        SCOPED_TRACE(sound);
        const std::string file = sound + ".wav";
        ASSERT_TRUE(paks.IsInPaks(file));
        const std::string bytes = paks.read(file).value_or("");
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        // A tenth of a second or more of 16-bit samples at 22050 a second.
        EXPECT_GT(bytes.size(), 4410u);
    }
}

}  // namespace
