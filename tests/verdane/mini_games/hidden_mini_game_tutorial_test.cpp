// The hint-button tutorial of the hidden-object mini games: when it shows its dialog,
// what restarts its countdown, how often it shows per profile (also across a save), and
// its settings; the shared scene's dialogs, this one among them, word their texts in a font.
#include "verdane/mini_games/hidden_mini_game_tutorial.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <chrono>
#include <sstream>
#include <thread>

#include "fw_game/logic/user.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/io/stream.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/mini_games/hidden_mini_game.h"
#include "verdane/sample_data_dir.h"

namespace {

using namespace lw_engine_fakes;
using kolta::fw_game::logic::ActionType;
using kolta::verdane::HiddenMiniGameTutorialHintObject;

std::string saved(const HiddenMiniGameTutorialHintObject& tutorial) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        tutorial.save(out);
    }
    return buffer.str();
}

bool load(HiddenMiniGameTutorialHintObject& tutorial, const std::string& bytes) {
    std::stringbuf buffer{bytes, std::ios::in};
    kolta::io::IStream in(&buffer);
    tutorial.load(in);
    return in.ok();
}

std::string words(uint32_t a, uint32_t b) {
    std::string text(reinterpret_cast<const char*>(&a), 4);
    return text + std::string(reinterpret_cast<const char*>(&b), 4);
}

// The farm's first mini game standing in its scene, a user holding a fresh tutorial, and
// the dialogs it asks for.
class HiddenMiniGameTutorialTest : public EngineTransitionsTest {
protected:
    void SetUp() override {
        EngineTransitionsTest::SetUp();
        kolta::verdane::register_farm_factories();
        write_file("lang.xml", "<root/>");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
    }
    void TearDown() override {
        if (session.game()) session.detach_game();
        session.set_user(nullptr);
        session.action_dispatcher().unsubscribe(watch);
        game.reset();
        user.reset();
        tutorial.reset();
        EngineTransitionsTest::TearDown();
    }
    // The common settings of the tutorial, read by the next tutorial made.
    void settings(const std::string& attributes) {
        write_file("tutorial_common.xml", "<root><tutorials><hidden_mini_game><hint_tutorial " + attributes +
                                              "/></hidden_mini_game></tutorials></root>");
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        registry.register_property_manager(kolta::fw::common_property_manager_id, "tutorial_common.xml");
    }
    void enter() {
        game = std::make_shared<kolta::verdane::HiddenMiniGameGame>();
        ASSERT_TRUE(game->start_scenario(kolta::verdane::HiddenMiniGameGame::scenario_folder));
        ASSERT_TRUE(game->make_next_scene(0));
        session.attach_game(game, false);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((game->is_loading_scene() || game->next_scene() || !game->current_scene()) &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            session.update(0.05f);
        }
        ASSERT_TRUE(game->current_scene());
        ASSERT_EQ(game->current_scene()->name(), "hidden_object_1");
        hint = kolta::verdane::find_game_object<HintGameObject>(*game);
        ASSERT_TRUE(hint);
        user = std::make_shared<kolta::fw_game::logic::User>(L"Player", "player");
        tutorial = std::make_shared<HiddenMiniGameTutorialHintObject>();
        user->add_profile_object(tutorial);
        session.set_user(user);
        watch = session.action_dispatcher().subscribe(custom_action_action(), [this](const auto& action) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            if (block.name == "show_dialog") {
                dialogs.push_back(*block.find("name"));
                EXPECT_EQ(*block.find("common"), "true");
            }
        });
    }
    // The tutorial's own frames, with the hint held at the charge.
    void run(float seconds, float energy = 1.0f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) {
            hint->set_energy(energy);
            tutorial->update(0.1f);
        }
    }

    kolta::fw_game::logic::BaseGameSession session;
    std::shared_ptr<kolta::verdane::HiddenMiniGameGame> game;
    std::shared_ptr<HintGameObject> hint;
    std::shared_ptr<kolta::fw_game::logic::User> user;
    std::shared_ptr<HiddenMiniGameTutorialHintObject> tutorial;
    std::vector<std::string> dialogs;
    int watch = -1;
};

TEST_F(HiddenMiniGameTutorialTest, TheDialogComesFiveIdleSecondsAfterAFullChargeAndATakeRestartsThem) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(tutorial->times_left(), 3u);
    EXPECT_FLOAT_EQ(tutorial->time_to_show(), 5.0f);
    run(20.0f, 0.5f);
    EXPECT_TRUE(dialogs.empty()) << "the countdown waits while the hint charges";
    run(4.9f);
    EXPECT_TRUE(dialogs.empty());
    session.action_dispatcher().dispatch(ObjectAction(ActionType("take_object"), nullptr));
    run(4.9f);
    EXPECT_TRUE(dialogs.empty()) << "the take restarted the five seconds";
    run(0.2f);
    EXPECT_EQ(dialogs, std::vector<std::string>{"tutorial_hint_button"});
    EXPECT_EQ(tutorial->times_left(), 2u);
}

TEST_F(HiddenMiniGameTutorialTest, ItShowsThreeTimesPerProfileAlsoAcrossASave) {
    ASSERT_NO_FATAL_FAILURE(enter());
    run(5.1f);
    run(5.1f);
    ASSERT_EQ(dialogs.size(), 2u);
    const std::string bytes = saved(*tutorial);
    EXPECT_EQ(bytes.substr(bytes.size() - 8), words(0, 1)) << "version 0, one time left";
    auto loaded = std::make_shared<HiddenMiniGameTutorialHintObject>();
    ASSERT_TRUE(load(*loaded, bytes));
    EXPECT_EQ(loaded->times_left(), 1u);
    EXPECT_FLOAT_EQ(loaded->countdown(), 5.0f);
    user->remove_profile_object("tutorial");
    session.set_user(nullptr);
    auto second = std::make_shared<kolta::fw_game::logic::User>(L"Player", "player");
    second->add_profile_object(loaded);
    tutorial = loaded;
    session.set_user(second);
    run(5.1f);
    run(30.0f);
    EXPECT_EQ(dialogs.size(), 3u) << "never more than three times";
    EXPECT_EQ(tutorial->times_left(), 0u);
    session.set_user(nullptr);
}

TEST_F(HiddenMiniGameTutorialTest, ANegativeCountMeansNeverAndANewerBlockIsRefused) {
    settings(R"(times_to_show_hint_button_tt="-1" time_to_show_tt="2")");
    HiddenMiniGameTutorialHintObject tutorial;
    EXPECT_EQ(tutorial.times_left(), 0u) << "-1 is no time at all, not four billion";
    EXPECT_FLOAT_EQ(tutorial.time_to_show(), 2.0f);
    ASSERT_TRUE(load(tutorial, words(0, 2)));
    EXPECT_EQ(tutorial.times_left(), 2u);
    EXPECT_FALSE(load(tutorial, words(1, 7)));
    EXPECT_EQ(tutorial.times_left(), 2u) << "a newer block keeps the count";
}

// The dialogs every hidden-object game shares (the hint button's tutorial, the game's
// information, a hint's words) draw their text spots in the font the language file gives
// at the spot's path: without one the player saw an empty dark box.
TEST(HiddenMiniGameSharedDialogs, EveryTextSpotHasItsFontInTheLanguageFile) {
    const std::string data = KOLTA_SAMPLE_DATA_DIR;
    pugi::xml_document scene, language;
    ASSERT_TRUE(scene.load_file((data + "/xml/levels/common_scene.xml").c_str()));
    ASSERT_TRUE(language.load_file((data + "/xml/en/properties_en.xml").c_str()));
    const pugi::xml_node dialogs = scene.child("root").child("scenes").child("common_scene").child("dialogs");
    const pugi::xml_node worded =
        language.child("root").child("scenes").child("common_scene").child("dialogs");
    int texts = 0;
    for (const pugi::xml_node& dialog : dialogs.children())
        for (const pugi::xml_node& page : dialog.children()) {
            std::istringstream spots(page.attribute("spots").value());
            for (std::string spot; std::getline(spots, spot, ';');) {
                spot.erase(0, spot.find_first_not_of(' '));
                if (spot.rfind("text", 0) != 0 || spot.find_first_not_of("0123456789_", 4) != std::string::npos) continue;
                ++texts;
                const pugi::xml_node style = worded.child(dialog.name()).child(page.name()).child(spot.c_str());
                EXPECT_STRNE(style.attribute("font").value(), "") << dialog.name() << "/" << page.name() << "/" << spot;
            }
        }
    EXPECT_GE(texts, 3) << "the tutorial's, the information's and the hint's";
}

// The hint button's tutorial comes by itself over a scene the player is looking over: a press
// on a thing outside its box goes on to the scene. It stopped every press in the window, so
// a press on the carrot's lower half that came as the tip was fading in took nothing. A
// press on the tip itself still stops there.
TEST(HiddenMiniGameSharedDialogs, TheHintTutorialLetsAPressOutsideItsBoxThroughToTheScene) {
    pugi::xml_document scene;
    ASSERT_TRUE(scene.load_file((std::string(KOLTA_SAMPLE_DATA_DIR) + "/xml/levels/common_scene.xml").c_str()));
    const pugi::xml_node tutorial =
        scene.child("root").child("scenes").child("common_scene").child("dialogs").child("tutorial_hint_button");
    ASSERT_TRUE(tutorial);
    std::ostringstream xml;
    tutorial.print(xml);
    dialogs_test::Databases db(xml.str());
    kolta::fw_game::gui::DialogControl dialog(nullptr, nullptr, nullptr, "root/tutorial_hint_button",
                                              dialogs_test::kDialogs, nullptr, nullptr, false, 0);
    dialog.update(0.1f);
    const auto press = [&dialog](int x, int y) {
        kolta::fw::Input input;
        input.set_cursor_position({x, y});
        kolta::fw::SelectPressEvent event(input);
        return bool(dialog.process_event(event));
    };
    EXPECT_FALSE(press(250, 575)) << "the carrot's lower half, far from the tip";
    EXPECT_FALSE(press(700, 440)) << "the watering can";
    dialog.update(0.5f);
    const auto at = dialog.get_absolute_position();
    const auto size = dialog.get_dimensions();
    ASSERT_GT(size.width, 0);
    EXPECT_TRUE(press(at.x + size.width / 2, at.y + size.height / 2))
        << "the tip itself at " << at.x << "," << at.y << " " << size.width << "x" << size.height;
}

}  // namespace
