#include "fw_game/lw_engine/game_objects/hint_data.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;

namespace {

TEST(HintDataDescribe, EachKindNamesWhatItPointsAt) {
    SimpleHintData none, one, two;
    one.add_name("a");
    two.add_name("a");
    two.add_name("b");
    ItemInContainerHintData boxed, empty_box;
    boxed.add_name("box");
    boxed.set_item_name("key");
    empty_box.set_item_name("key");
    InventoryItemOnTargetHintData on_target;
    UseObjectInHandHintData in_hand;
    in_hand.set_target(std::make_shared<MaterialSceneObject>("nail"));
    DispatchActionsHintData actions;
    actions.set_actions({}, "on_hint_actions");
    const struct {
        BaseHintData* data;
        const char* text;
    } rows[] = {{&none, ""},
                {&one, "a"},
                {&two, "a; b"},
                {&boxed, "box [key]"},
                {&empty_box, ""},
                {&on_target, "<unknown_item> -> <unknown_target>"},
                {&in_hand, "<unknown_object> -> nail"},
                {&actions, "on_hint_actions"}};
    for (const auto& row : rows) EXPECT_EQ(row.data->describe(), row.text);
    EXPECT_EQ(EmptyHintData().describe(), "not_visited_scene");
    EXPECT_EQ(ActiveMiniGameInOtherSceneHintData("pipes").describe(), "minigame(pipes)");
}

TEST_F(SceneObjectsTest, EmptyHintsShowNothing) {
    write_level("");
    open_scene();
    EXPECT_FALSE(SimpleHintData().show(*scene));
    EXPECT_FALSE(DispatchActionsHintData().show(*scene));
    EXPECT_FALSE(HintRenderableHintData().show(*scene)) << "no renderables and no hint object";
    EXPECT_TRUE(EmptyHintData().show(*scene));
}

}  // namespace
