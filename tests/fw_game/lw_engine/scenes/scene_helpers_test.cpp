#include "fw_game/lw_engine/scenes/scene_helpers.h"

#include <gtest/gtest.h>

#include <numbers>

#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;

namespace {

TEST(RotationsHolderTest, TurnsLinearlyAndSetsAtOnceWithoutTime) {
    auto wheel = picture_object("wheel", 0);
    RotationsHolder rotations;
    const float quarter = std::numbers::pi_v<float> / 2;
    rotations.rotate(wheel, quarter, {1.0f, 2.0f}, 1.0f);
    rotations.update(0.5f);
    EXPECT_FLOAT_EQ(wheel->angle(), quarter / 2);
    rotations.update(0.5f);
    EXPECT_EQ(wheel->angle(), quarter);
    EXPECT_FALSE(rotations.is_rotating(wheel.get()));
    rotations.rotate(wheel, 0.0f, {0, 0}, 1.0f);
    rotations.update(0.25f);
    rotations.rotate(wheel, 3.0f, {0, 0}, 0.0f);
    EXPECT_EQ(wheel->angle(), 3.0f);
    EXPECT_FALSE(rotations.is_rotating(wheel.get()));
    EXPECT_TRUE(wheel->angle_saveable());
}

TEST(SubScenesHolderTest, ShowsOneSubSceneAtATime) {
    register_engine_classes();
    BrevinorScene scene("hall");
    auto own = picture_object("own", 0);
    auto a1 = picture_object("a1", 0);
    auto a2 = picture_object("a2", 0);
    auto b1 = picture_object("b1", 0);
    a1->set_sub_scene("a");
    a2->set_sub_scene("a");
    a2->set_visible(false);
    b1->set_sub_scene("b");
    for (const auto& o : {own, a1, a2, b1}) scene.add_object(o);
    scene.update(0.1f);
    auto visible = [&] {
        std::string out;
        for (const auto& o : {own, a1, a2, b1}) out += o->is_visible() ? o->name() + " " : "";
        return out;
    };
    EXPECT_EQ(visible(), "own ");
    scene.sub_scenes().show_sub_scene("a");
    EXPECT_EQ(visible(), "a1 ");
    scene.sub_scenes().show_sub_scene("a");
    EXPECT_EQ(visible(), "a1 ");
    scene.sub_scenes().show_sub_scene("");
    EXPECT_EQ(visible(), "own ");
    scene.sub_scenes().show_sub_scene("none");
    EXPECT_EQ(visible(), "");
}

class Counting : public kolta::fw_game::BaseRenderable {
public:
    void draw(Fw::Graphics&) override {}
    void on_finished() override { ++finished; }
    int finished = 0;
};

TEST(RenderablesHolderTest, AnnouncesGroupsAndFinishesWhatItHolds) {
    kolta::fw_game::logic::ActionDispatcher dispatcher;
    std::vector<int> announced;
    kolta::fw_game::logic::ActionSubscriptions subscriptions(dispatcher);
    subscriptions.subscribe(kolta::fw_game::logic::add_renderable_action(), [&](const auto& action) {
        const auto& add = static_cast<const kolta::fw_game::logic::AddRenderableAction&>(action);
        announced.push_back(add.render_control * 10 + add.layer);
    });
    auto a = std::make_shared<Counting>();
    auto b = std::make_shared<Counting>();
    {
        RenderablesHolder holder(&dispatcher);
        holder.add(a, 2, 1, "marks");
        holder.add(b, 0, 3, "tasks");
        EXPECT_EQ(announced, (std::vector<int>{21, 3}));
        a->finish();
        holder.remove_finished();
        std::vector<std::shared_ptr<kolta::fw_game::BaseRenderable>> held;
        holder.collect(held);
        EXPECT_EQ(held.size(), 1u);
        b->finish();
        holder.remove_finished();
        EXPECT_TRUE(holder.is_empty());
        auto c = std::make_shared<Counting>();
        holder.add(c, 0, 0, "late");
        b = c;
    }
    EXPECT_EQ(b->finished, 1) << "destroying the holder finishes what it holds";
}

}  // namespace
