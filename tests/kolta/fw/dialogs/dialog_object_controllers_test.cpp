#include "kolta/fw/dialogs/dialog_object_controllers.h"

#include <gtest/gtest.h>

#include "kolta/fw/dialogs/fakes.h"

namespace {

namespace dialogs = kolta::fw::dialogs;
using control_dialogs_test::Game;
using Journal = std::vector<std::string>;

std::vector<std::string> controller_names(const dialogs::BaseDialogObject& object) {
    std::vector<std::string> names;
    for (const auto& controller : object.controllers()) names.push_back(controller->name());
    return names;
}

kolta::fw_game::NamedProperties fade(const char* start, const char* end, const char* time, const char* delay = nullptr) {
    kolta::fw_game::NamedProperties record("start_controller");
    record.parameters = {{"start_alpha", start}, {"end_alpha", end}, {"interpolate_time", time}};
    if (delay) record.parameters["action_delay"] = delay;
    return record;
}

// The alphas the target gets over frames of the length.
std::vector<int> run(dialogs::BaseDialogObject& object, int frames, float seconds) {
    auto& target = static_cast<dialogs::BaseDialogRenderedObject&>(object);
    std::vector<int> alphas;
    for (int i = 0; i < frames; ++i) {
        object.on_update(seconds);
        alphas.push_back(target.color().mAlpha);
    }
    return alphas;
}

class AlphaControllerTest : public ::testing::Test {
protected:
    AlphaControllerTest() : game_("<dlg object=\"color_rect\"><objects><color_rect controllers=\"alpha\"/></objects></dlg>") {
        game_.marks().on = false;
    }
    dialogs::BaseDialogObject& object() { return *game_.object("color_rect"); }
    dialogs::BaseDialogObjectController& alpha() { return *object().controllers().at(0); }
    void set_alpha(int alpha) {
        auto& target = static_cast<dialogs::BaseDialogRenderedObject&>(object());
        Fw::Color color = target.color();
        color.mAlpha = alpha;
        target.set_color(color);
    }

    Game game_;
};

TEST(DialogObjectControllersTest, ControllersAreBuiltOncePerIdInByteOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"alpha_2; alpha_10", {"alpha_10", "alpha_2"}},
        {"alpha; alpha", {"alpha"}},
        {" alpha ;; blink_1", {"alpha"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Game game(std::string("<dlg object=\"image\"><objects><image controllers=\"") + c.text + "\"/></objects></dlg>");
        EXPECT_EQ(controller_names(*game.object("image")), c.names) << c.text;
    }
}

TEST(DialogObjectControllersTest, TheFactoryOffersAlphaForDrawnObjectsAndMakesTheGamesKinds) {
    struct Blinks : dialogs::BaseDialogObjectControllerFactory {
        std::string extra_kinds(dialogs::BaseDialogObject&) override { return "blink"; }
        bool create_controller(dialogs::BaseDialogObject& object, const std::string& kind,
                               const std::string& id) override {
            made.push_back(kind + " " + id);
            return true;
        }
        std::vector<std::string> made;
    };
    Game game("<dlg object=\"image\"/>");
    Blinks factory;
    EXPECT_EQ(factory.kinds_for(*game.object("image")), "alpha; blink");
    factory.create_controllers(*game.object("image"), "blink_2; alpha");
    EXPECT_EQ(factory.made, (Journal{"blink blink_2"}));
    EXPECT_EQ(controller_names(*game.object("image")), (Journal{"alpha"}));
}

TEST_F(AlphaControllerTest, AFadeWritesEachFrameAndEndsOnItsEndAlpha) {
    alpha().handle_action(fade("0.00", "1.00", "0.50"));
    EXPECT_EQ(run(object(), 6, 0.1f), (std::vector<int>{51, 102, 153, 204, 255, 255}));
    auto& controller = static_cast<dialogs::AlphaDialogObjectController&>(alpha());
    EXPECT_TRUE(controller.fades().empty());
}

TEST_F(AlphaControllerTest, ADelayHoldsTheFadeAndIsNotCarriedOver) {
    set_alpha(7);
    alpha().handle_action(fade("0.00", "1.00", "0.50", "0.25"));
    EXPECT_EQ(run(object(), 3, 0.1f), (std::vector<int>{7, 7, 51}));
}

TEST_F(AlphaControllerTest, TwoNonZeroEndsBlendStraight) {
    alpha().handle_action(fade("0.50", "1.00", "1.00"));
    EXPECT_EQ(run(object(), 2, 0.5f), (std::vector<int>{191, 255}));
    alpha().handle_action(fade("1.00", "0.20", "0.40"));
    EXPECT_EQ(run(object(), 1, 0.2f), (std::vector<int>{153}));
}

TEST_F(AlphaControllerTest, AFadeWithoutLengthSetsItsEndAtOnce) {
    for (const char* time : {"0.00", "-1.00"}) {
        set_alpha(255);
        alpha().handle_action(fade("1.00", "0.40", time, "0.15"));
        EXPECT_EQ(run(object(), 3, 0.1f), (std::vector<int>{255, 102, 102})) << time;
        EXPECT_TRUE(static_cast<dialogs::AlphaDialogObjectController&>(alpha()).fades().empty());
    }
}

TEST_F(AlphaControllerTest, TheLaterFadeDecidesAndIncompleteRecordsStartNothing) {
    alpha().handle_action(fade("0.00", "1.00", "1.00"));
    alpha().handle_action(fade("1.00", "0.00", "0.20"));
    kolta::fw_game::NamedProperties incomplete("start_controller");
    incomplete.parameters = {{"start_alpha", "0"}, {"end_alpha", "1"}};
    alpha().handle_action(incomplete);
    alpha().handle_action(kolta::fw_game::NamedProperties("change_page"));
    EXPECT_EQ(run(object(), 4, 0.1f), (std::vector<int>{128, 0, 0, 102}))
        << "the short fade out writes its end once more as it goes, then the long fade in alone";
}

TEST_F(AlphaControllerTest, EnteringAPageStartsTheFadesOfItsEnterActions) {
    Game game("<dlg object=\"image\"><objects><image controllers=\"alpha\"/></objects><pages><second><objects><image>"
              "<controllers><alpha><events><on_enter_to_page><actions actions=\"start_controller\">"
              "<start_controller start_alpha=\"0\" end_alpha=\"1\" interpolate_time=\"0.333\"/></actions>"
              "</on_enter_to_page></events></alpha></controllers></image></objects></second></pages></dlg>");
    game.marks().on = false;
    auto image = game.object("image");
    auto& controller = static_cast<dialogs::AlphaDialogObjectController&>(*image->controllers().at(0));
    game.control().change_page("first");
    EXPECT_TRUE(controller.fades().empty());
    EXPECT_EQ(controller.page_name(), "first");
    game.control().change_page("second");
    ASSERT_EQ(controller.fades().size(), 1u);
    EXPECT_FLOAT_EQ(controller.fades()[0].interpolate_time, 0.33f);
    EXPECT_EQ(game.journal(), (Journal{"kp_dialogs_controller_action start_controller"}));
    game.control().change_page("first");
    EXPECT_EQ(controller.fades().size(), 1u) << "fades go on across pages";
}

TEST_F(AlphaControllerTest, RebuiltControllersWaitForTheNextPageChange) {
    game_.control().change_page("first");
    ASSERT_TRUE(alpha().events_manager());
    game_.databases().set("root/dlg/objects/color_rect", "controllers", "alpha_2");
    EXPECT_EQ(controller_names(object()), (Journal{"alpha_2"}));
    EXPECT_EQ(alpha().page(), nullptr);
    EXPECT_EQ(alpha().events_manager(), nullptr);
    game_.control().change_page("first");
    EXPECT_EQ(alpha().page_name(), "first");
}

}  // namespace
