#include "fw_game/lw_engine/scenes/fade_controllers.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;

namespace {

class FadeControllersTest : public EngineTest {
protected:
    std::shared_ptr<MaterialSceneObject> add(const std::string& name) {
        auto object = picture_object(name, 0);
        scene.add_object(object);
        return object;
    }
    FadeControllersHolder& fades() { return scene.fade_controllers(); }
    BrevinorScene scene{"hall"};
};

TEST_F(FadeControllersTest, ShowRunsFromZeroToTheConfiguredAlpha) {
    auto vase = add("vase");
    vase->set_visible(false);
    fades().show(vase, 1.0f);
    EXPECT_TRUE(fades().is_showing(vase.get()));
    scene.update(0.5f);
    EXPECT_NEAR(vase->renderable()->alpha(), 0.5f, 1.0f / 255.0f);
    scene.update(0.5f);
    EXPECT_FLOAT_EQ(vase->renderable()->alpha(), 1.0f);
    EXPECT_FALSE(fades().is_fading(vase.get()));
}

TEST_F(FadeControllersTest, ShowStopsAHideAndStartsFromThePresentAlpha) {
    auto vase = add("vase");
    fades().hide(vase, 1.0f, false);
    scene.update(0.5f);
    fades().show(vase, 1.0f);
    EXPECT_FALSE(fades().is_hiding(vase.get()));
    scene.update(0.25f);
    // A picture keeps its alpha as a byte.
    EXPECT_NEAR(vase->renderable()->alpha(), 0.75f, 1.0f / 255.0f);
}

TEST_F(FadeControllersTest, AnObjectOnItsWayOutCannotBeShownAndLeavesAfterItsFade) {
    auto vase = add("vase");
    fades().hide(vase, 1.0f, true);
    fades().hide(vase, 0.0f, false);
    EXPECT_TRUE(fades().is_removed_on_hide(vase));
    fades().show(vase, 1.0f);
    EXPECT_TRUE(fades().is_hiding(vase.get()));
    scene.update(0.5f);
    EXPECT_EQ(vase->scene(), &scene);
    scene.update(0.5f);
    EXPECT_FALSE(vase->is_visible());
    EXPECT_EQ(vase->renderable(), nullptr) << "its picture left the screen with it";
    EXPECT_EQ(vase->scene(), nullptr) << "the scene's helpers remove it after the objects' update";
}

TEST_F(FadeControllersTest, ImmediateAndAlreadyClearHidesStillRemove) {
    auto at_once = add("at_once");
    auto clear = add("clear");
    clear->renderable()->set_alpha(0.0f);
    fades().hide(at_once, 0.0f, true);
    fades().hide(clear, 1.0f, true);
    EXPECT_FALSE(at_once->is_visible());
    EXPECT_FALSE(clear->is_visible());
    scene.update(0.1f);
    EXPECT_EQ(at_once->scene(), nullptr);
    EXPECT_EQ(clear->scene(), nullptr);
}

TEST_F(FadeControllersTest, DetachingCompletesHides) {
    auto vase = add("vase");
    fades().hide(vase, 1.0f, true);
    scene.update(0.5f);
    fades().complete_hides();
    EXPECT_FALSE(vase->is_visible());
    EXPECT_FALSE(fades().is_hiding(vase.get()));
    scene.update(0.1f);
    EXPECT_EQ(vase->scene(), nullptr);
}

}  // namespace
