#include "fw_game/lw_engine/game_objects/hint_renderables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/images/graphics.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/inventory_control.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "kolta/fw/a3d/animation_render.h"

using namespace lw_engine_fakes;
using kolta::math::Point2;

namespace {

TEST(HintRing, FadesInHoldsAndFadesOutOverTwentySeconds) {
    const struct {
        float seconds;
        float alpha;
        bool finished;
    } rows[] = {{1.0f, 0.5f, false}, {2.0f, 1.0f, false}, {10.0f, 1.0f, false}, {18.0f, 0.4f, false}, {20.0f, 0.4f, true}};
    for (const auto& row : rows) {
        HintRenderable ring;
        ring.update(row.seconds);
        EXPECT_EQ(ring.is_finished(), row.finished) << row.seconds;
        if (!row.finished) {
            EXPECT_NEAR(ring.alpha(), row.alpha, 1e-4f) << row.seconds;
        }
    }
}

TEST(HintRing, AnInfiniteRingStaysUntilItDisappearsThenFadesInOneSecond) {
    HintRenderable ring;
    ring.set_infinite(true);
    for (int i = 0; i < 100; ++i) ring.update(1.0f);
    EXPECT_FALSE(ring.is_finished());
    EXPECT_FLOAT_EQ(ring.alpha(), 1.0f);
    ring.disappear();
    ring.update(0.5f);
    EXPECT_NEAR(ring.alpha(), 0.5f, 1e-5f);
    EXPECT_FALSE(ring.is_finished());
    ring.update(0.5f);
    EXPECT_TRUE(ring.is_finished());
}

TEST(HintRing, DrawsItsImagesAroundThePositionOnlyWithAnImage) {
    auto canvas = filled_image(400, 400, 0);
    Fw::Graphics graphics(canvas.get());
    HintRenderable ring;
    ring.set_position({200, 200});
    ring.update(10.0f);
    ring.draw(graphics);
    EXPECT_EQ(canvas->GetBits()[200 * 400 + 325], 0u) << "nothing without an image";
    ring.set_image(filled_image(8, 8, 0xFFFFFFFFu));
    ring.draw(graphics);
    // The first image sits at angle 5 rad (0.5 per second for 10 s) on the 125 px circle.
    const int x = int(200 + 125 * std::cos(5.0f)), y = int(200 + 125 * std::sin(5.0f));
    EXPECT_NE(canvas->GetBits()[y * 400 + x], 0u);
    EXPECT_EQ(canvas->GetBits()[200 * 400 + 200], 0u) << "the centre stays clear";
}

TEST(HintStar, AFlightEndingExactlyOnZeroDropsTheStarSoTheMarkLingersAndFades) {
    Quillmere3HintRenderable star;
    star.set_animations(nullptr, nullptr, nullptr);
    star.set_start({0, 0});
    star.set_position({100, 0});
    star.update(0.5f);
    EXPECT_TRUE(star.has_star());
    star.update(0.5f);
    EXPECT_FALSE(star.has_star()) << "0.5 + 0.5 leaves the flight at exactly 0";
    EXPECT_FLOAT_EQ(star.linger_remaining(), 4.5f) << "the mark lingers from the update that ends the flight";
    star.update(4.0f);
    EXPECT_FALSE(star.is_disappearing());
    star.update(0.5f);
    EXPECT_TRUE(star.is_disappearing()) << "after the 5 s linger";
    EXPECT_FALSE(star.is_finished());
    star.update(0.5f);
    EXPECT_TRUE(star.is_finished());
    EXPECT_EQ(star.trail_size(), 0u) << "no trail animation, no trail";
}

TEST(HintStar, TheDoubleHintKeepsItsSecondPointerOnTheTarget) {
    Quillmere3DoubleHintRenderable hint;
    hint.set_animations(nullptr, nullptr, nullptr);
    hint.attach_second_pointer(nullptr);
    hint.set_position({40, 60});
    hint.update(0.1f);
    ASSERT_TRUE(hint.second_pointer());
    EXPECT_FLOAT_EQ(hint.second_pointer()->get_position().x, 40);
    EXPECT_FLOAT_EQ(hint.second_pointer()->get_scale(), 0.5f);
}

TEST_F(SceneObjectsTest, MoveHintRenderableToObjectArrivesInHalfASecond) {
    write_level("");
    open_scene();
    auto target = picture_object("cup", 1, {100, 200}, filled_image(20, 40, 0xFF000000u));
    target->set_dimensions({20, 40});
    scene->add_object(target);
    auto ring = std::make_shared<HintRenderable>();
    auto move = std::make_shared<MoveHintRenderableToObject>(ring, target);
    ring->add_controller(move);
    ring->update(0);
    ring->update(0.25f);
    EXPECT_EQ(ring->position(), (Point2<int>{55, 110}));
    ring->update(0.25f);
    EXPECT_EQ(ring->position(), (Point2<int>{110, 220}));
    EXPECT_TRUE(move->is_finished());
}

TEST_F(SceneObjectsTest, AHintOnAHiddenObjectDisappearsAndOneOnAnInventorySlotFollowsIt) {
    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    write_file("common.xml",
               "<root><gui><interface><inventory position=\"100; 500\" dimensions=\"300; 60\" slots_count=\"2\"><slots>"
               "<slot_1 position=\"0; 0\" dimensions=\"60; 60\"/><slot_2 position=\"100; 0\" dimensions=\"60; 60\"/>"
               "</slots></inventory></interface></gui></root>");
    registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
    write_level("");
    open_scene();
    auto cup = picture_object("cup", 1, {0, 0});
    scene->add_object(cup);
    RenderableSceneObjectHintRenderable ring(cup);
    ring.update(0.1f);
    EXPECT_FALSE(ring.is_disappearing());
    cup->hide();
    ring.update(0.1f);
    EXPECT_TRUE(ring.is_disappearing());

    auto inventory = std::make_shared<InventoryGameObject>();
    game->add_object(inventory);
    std::vector<std::shared_ptr<InventoryItemSceneObject>> items;
    for (const char* name : {"a", "b", "c"}) {
        items.push_back(std::make_shared<InventoryItemSceneObject>(name, 0));
        scene->add_object(items.back());
        inventory->take_item(items.back());
    }
    InventoryItemSceneObjectHintRenderable slot_ring(items[2], game.get());
    EXPECT_EQ(slot_ring.radius(), 50u);
    EXPECT_EQ(slot_ring.position(), (Point2<int>{230, 530})) << "clamped to the last slot while out of view";
    inventory->set_first_visible_index(1);
    slot_ring.update(0.1f);
    EXPECT_EQ(slot_ring.position(), (Point2<int>{230, 530}));
    inventory->set_first_visible_index(2);
    slot_ring.update(0.1f);
    EXPECT_EQ(slot_ring.position(), (Point2<int>{130, 530})) << "it follows the slot when the panel scrolls";

    auto star = std::make_shared<Quillmere3DoubleHintRenderable>();
    auto follow = std::make_shared<InventorySlotUpdatePositionController>(star, inventory, "b");
    inventory->set_first_visible_index(0);
    follow->update(0);
    EXPECT_FLOAT_EQ(star->start().x, 230) << "entry 1 is in slot 1";
    inventory->remove_item("b");
    follow->update(0);
    EXPECT_TRUE(follow->is_finished());
    EXPECT_TRUE(star->is_disappearing()) << "the item left the inventory";
}

}  // namespace
