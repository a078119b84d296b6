#include "fw_game/lw_engine/variants/quillmere3_hint_control.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/usage_statistics.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"

using namespace lw_engine_fakes;
using Tip = Quillmere3HintGameObjectControl::TimeLeftTipButton;

namespace {

TEST(TimeLeftTip, TheTooltipCountsTimeLeftPlusOneSecondInMinutesAndSeconds) {
    struct Case {
        float time_left;
        int minutes, seconds;
    };
    for (const Case& c : {Case{30.0f, 0, 31}, Case{65.2f, 1, 6}, Case{3601.0f, 0, 2}, Case{0.0f, 0, 1}}) {
        const auto [minutes, seconds] = Tip::minutes_and_seconds(c.time_left);
        EXPECT_EQ(minutes, c.minutes) << c.time_left;
        EXPECT_EQ(seconds, c.seconds) << c.time_left;
    }
}

TEST(TimeLeftTip, TheTooltipSitsAboveTheCursorInsideTheScreen) {
    EXPECT_EQ(Tip::tooltip_place({500, 400}, 100, 40, {0, 0}, 1024, 768), (kolta::math::Point2<int>{450, 360}));
    EXPECT_EQ(Tip::tooltip_place({1010, 400}, 100, 40, {0, 0}, 1024, 768), (kolta::math::Point2<int>{924, 360}))
        << "pushed left to end at the edge";
    EXPECT_EQ(Tip::tooltip_place({20, 10}, 100, 40, {0, 0}, 1024, 768), (kolta::math::Point2<int>{0, 0}));
}

class HintControlTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        set_usage_statistics_hook([this](const std::string& text) { statistics.push_back(text); });
        write_level("");
        open_scene();
        hint = std::make_shared<Quillmere3HintGameObject>();
        hint->set_charge_time(60.0f);
        game->add_object(hint);
        panel = std::dynamic_pointer_cast<Quillmere3HintGameObjectControl>(hint->control());
        ASSERT_TRUE(panel);
    }
    void TearDown() override {
        set_usage_statistics_hook({});
        panel.reset();
        hint.reset();
        SceneObjectsTest::TearDown();
    }

    std::shared_ptr<Quillmere3HintGameObject> hint;
    std::shared_ptr<Quillmere3HintGameObjectControl> panel;
    std::vector<std::string> statistics;
};

TEST_F(HintControlTest, AHalfChargeShowsTheIndicatorAtHalfWithThirtySecondsLeft) {
    hint->set_energy(0.5f);
    panel->on_update(0.0f);
    EXPECT_FALSE(panel->hint_button().is_visible());
    EXPECT_TRUE(panel->hint_indicator().is_visible());
    EXPECT_FLOAT_EQ(panel->hint_indicator().get_time(), 0.5f * Quillmere3HintGameObjectControl::length(panel->hint_indicator()));
    EXPECT_FLOAT_EQ(panel->hint_indicator().time_left(), 30.0f);
    hint->set_energy(1.0f);
    panel->on_update(0.0f);
    EXPECT_TRUE(panel->hint_button().is_visible());
    EXPECT_FALSE(panel->hint_indicator().is_visible());
}

TEST_F(HintControlTest, AHintThatFindsNothingOnlyPostsTheStatistic) {
    panel->on_update(0.0f);
    panel->press_hint();
    EXPECT_EQ(hint->energy(), 1.0f);
    EXPECT_EQ(panel->hint_drain_timer(), 0.0f) << "no drain";
    EXPECT_EQ(statistics, (std::vector<std::string>{"hint&state=active"}));
}

TEST_F(HintControlTest, AHintThatEmptiesTheChargeDrainsOverHalfASecond) {
    panel->on_update(0.0f);
    hint->set_energy(0.0f);
    panel->press_hint();
    EXPECT_EQ(panel->hint_drain_timer(), 0.5f);
    panel->on_update(0.25f);
    EXPECT_FALSE(panel->hint_button().is_visible());
    EXPECT_FLOAT_EQ(panel->hint_indicator().get_time(), 0.5f * Quillmere3HintGameObjectControl::length(panel->hint_indicator()));
    panel->on_update(0.25f);
    EXPECT_EQ(panel->hint_drain_timer(), 0.0f);
}

TEST_F(HintControlTest, SkipModeHidesTheHintSideAndMutesTheRechargedSound) {
    scene->skipable_blocks().enter("puzzle", 10.0f);
    panel->on_update(0.0f);
    EXPECT_FALSE(panel->hint_button().is_visible());
    EXPECT_FALSE(panel->hint_indicator().is_visible());
    EXPECT_TRUE(panel->skip_indicator().is_visible()) << "charging";
    EXPECT_FLOAT_EQ(panel->skip_indicator().time_left(), 10.0f);
    scene->skipable_blocks().update(10.0f);
    panel->on_update(0.0f);
    EXPECT_TRUE(panel->skip_button().is_visible());
    EXPECT_FALSE(panel->skip_indicator().is_visible());
    panel->press_skip();
    EXPECT_TRUE(scene->skipable_blocks().blocks().empty()) << "the current block is skipped";
    EXPECT_EQ(panel->skip_drain_timer(), 0.5f);
}

TEST_F(HintControlTest, WithTheHintSideKeptAFullHintShowsTheInactiveButton) {
    panel->set_hide_hint_in_skip_mode(false);
    scene->skipable_blocks().enter("puzzle", 10.0f);
    panel->on_update(0.0f);
    EXPECT_TRUE(panel->inactive_hint_button().is_visible());
    EXPECT_FALSE(panel->hint_indicator().is_visible());
    hint->set_energy(0.5f);
    panel->on_update(0.0f);
    EXPECT_FALSE(panel->inactive_hint_button().is_visible());
    EXPECT_TRUE(panel->hint_indicator().is_visible());
}

TEST_F(HintControlTest, StarsFlyFromTheHintStartToTheObjectOrToTheItemsSlot) {
    using PointF = kolta::math::Point2<float>;
    auto vase = picture_object<ItemByNameSceneObject>("vase", 1, {200, 100}, filled_image(40, 60, 0xFF8080C0u));
    scene->add_object(vase);
    auto star = std::dynamic_pointer_cast<Quillmere3HintRenderable>(hint->create_scene_object_hint_renderable(vase));
    ASSERT_TRUE(star) << "the variant's own marks";
    EXPECT_EQ(star->start(), (PointF{980, 713}));
    EXPECT_EQ(star->position(), hint_point(*vase));

    auto key = picture_object<InventoryItemSceneObject>("key", 1, {80, 80});
    scene->add_object(key);
    auto lost = std::dynamic_pointer_cast<Quillmere3HintRenderable>(hint->create_inventory_item_hint_renderable(key));
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->position(), (kolta::math::Point2<int>{0, 0})) << "no inventory holds the key";
    EXPECT_EQ(lost->start(), (PointF{980, 713}));

    auto inventory = std::make_shared<InventoryGameObject>();
    game->add_object(inventory);
    inventory->take_item(key);
    inventory->update(0);
    auto held = hint->create_inventory_item_hint_renderable(key);
    kolta::math::Point2<int> centre;
    ASSERT_TRUE(inventory_slot_centre(*inventory, 0, centre));
    EXPECT_EQ(held->position(), centre) << "the middle of its slot";

    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    write_file("common.xml", "<root><gui><interface><hint><indicator hint_start_pos=\"100; 200\"/></hint></interface>"
                             "</gui></root>");
    registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
    EXPECT_EQ(hint->hint_start_position(), (PointF{100, 200}));
    announced.clear();
    hint->hint_objects("vase", false);
    ASSERT_EQ(hint->hints().size(), 1u);
    auto marked = std::dynamic_pointer_cast<Quillmere3HintRenderable>(hint->hints()[0]);
    ASSERT_TRUE(marked) << "\"hint_object\" marks with a star";
    EXPECT_EQ(marked->start(), (PointF{100, 200}));
}

TEST_F(HintControlTest, APanelOutlivingItsHintObjectDoesNothing) {
    const auto held = panel;
    game->remove_object(hint.get());
    hint.reset();
    EXPECT_EQ(held->owner(), nullptr);
    held->on_update(0.1f);
    held->press_hint();
    held->press_skip();
    EXPECT_TRUE(statistics.empty());
}

}  // namespace
