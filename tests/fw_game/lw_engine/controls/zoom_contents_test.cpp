#include "fw_game/lw_engine/controls/zoom_contents.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/controls/enter_quest_password_control.h"
#include "fw_game/lw_engine/controls/image_with_text_control.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/objects/tasks/password_holder_scene_objects.h"
#include "fw_game/lw_engine/scenes/zoom_objects.h"
#include "kolta/fw/gui/spots/images.h"

using namespace lw_engine_fakes;

namespace {

// The hall in a game with a content factory; the computer's pad lays out over the vase
// and sets a mark on success; "caption" is a picture with text.
class ZoomContentsTest : public SceneObjectsTest {
protected:
    void open(const std::string& actions) {
        write_level("<zoom><computer><enter_password image=\"vase\"><success actions=\"" + actions +
                        "\"><set_global_mark name=\"drawer_open\"/></success></enter_password></computer></zoom>"
                        "<caption image=\"ball\"/><blank content_type=\"static_image\"/>");
        auto with_factory = std::make_shared<kolta::fw_game::logic::BaseGame>();
        factory = std::make_shared<ZoomedContentFactory>();
        with_factory->add_object(factory);
        open_scene(with_factory);
        subscriptions = std::make_unique<kolta::fw_game::logic::ActionSubscriptions>(session.action_dispatcher());
        subscriptions->subscribe(custom_action_action(), [this](const kolta::fw_game::logic::BaseAction& action) {
            run.push_back(static_cast<const CustomAction&>(action).block.name);
        });
    }
    void TearDown() override {
        subscriptions.reset();
        SceneObjectsTest::TearDown();
    }
    std::shared_ptr<EnterQuestPasswordControl> pad() {
        return std::dynamic_pointer_cast<EnterQuestPasswordControl>(
            factory->create("print_password", "root/scenes/engine_hall/objects/anything"));
    }

    std::shared_ptr<ZoomedContentFactory> factory;
    std::unique_ptr<kolta::fw_game::logic::ActionSubscriptions> subscriptions;
    std::vector<std::string> run;
};

TEST_F(ZoomContentsTest, TheFactoryKnowsTheThreeKinds) {
    open("");
    for (const char* kind : {"static_image", "static_text", "print_password"}) EXPECT_TRUE(factory->has_creator(kind)) << kind;
    const auto text = std::dynamic_pointer_cast<ImageWithTextControl>(
        factory->create("static_text", "root/scenes/engine_hall/objects/caption"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->get_dimensions(), (kolta::math::Dimensions2<int>{32, 32}));
    const auto blank = std::dynamic_pointer_cast<kolta::fw::StaticImage>(
        factory->create("static_image", "root/scenes/engine_hall/objects/blank"));
    ASSERT_TRUE(blank) << "an empty \"image\" still makes a picture control";
    EXPECT_FALSE(blank->get_image());
}

TEST_F(ZoomContentsTest, ThePadExpectsTheFirstHolderInSceneOrder) {
    open("set_global_mark");
    EXPECT_FALSE(pad()) << "no holder, no pad";
    scene->add_object(std::make_shared<PasswordHolderSceneObject>("31"));
    scene->add_object(std::make_shared<PasswordHolderSceneObject>("42"));
    const auto made = pad();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->expected_password(), "31");
    EXPECT_EQ(made->get_dimensions(), (kolta::math::Dimensions2<int>{64, 96})) << "laid out at the computer's path";
    made->add_digit(3);
    made->add_digit(1);
    made->submit();
    EXPECT_EQ(run, (std::vector<std::string>{"set_global_mark"}));
    ASSERT_TRUE(made->done_message());
}

TEST_F(ZoomContentsTest, WithoutActionsTheRightEntryOnlyShowsTheDonePanel) {
    open("");
    scene->add_object(std::make_shared<PasswordHolderSceneObject>(""));
    const auto made = pad();
    ASSERT_TRUE(made);
    made->submit();
    EXPECT_TRUE(made->done_message());
    EXPECT_TRUE(run.empty());
}

TEST_F(ZoomContentsTest, TheSuccessActionsDoNothingOnceTheSceneIsGone) {
    open("set_global_mark");
    scene->add_object(std::make_shared<PasswordHolderSceneObject>(""));
    const auto made = pad();
    session.detach_game();
    game.reset();
    scene.reset();
    made->submit();
    EXPECT_TRUE(run.empty());
}

}  // namespace
