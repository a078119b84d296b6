#include "fw_game/lw_engine/game_objects/inventory_slot_renderables.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "kolta/fw/gui/fakes.h"

using namespace lw_engine_fakes;

namespace {

// An item renderable showing a given picture instead of the scene's.
class PictureRenderable : public InventorySlotItemRenderable {
public:
    PictureRenderable(std::weak_ptr<InventoryItemGameObject> item, bool multi, std::shared_ptr<Fw::Image> picture)
        : InventorySlotItemRenderable(std::move(item), multi), picture_(std::move(picture)) {}
    std::shared_ptr<Fw::Image> state_image() override { return picture_; }

private:
    std::shared_ptr<Fw::Image> picture_;
};

uint32_t pixel(Fw::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; }
// Opaque and mostly the channel (0xFF0000 red, 0x0000FF blue); blending may leave a little of the others.
bool shows(uint32_t argb, uint32_t channel) {
    return (argb >> 24) >= 0xF0 && (argb & channel) >= (channel / 0xFF) * 0xF0 && (argb & 0xFFFFFF & ~channel) <= 0x101010;
}

TEST(InventorySlotFit, AWidePictureIsCentredVertically) {
    float x = 0, y = 0, w = 0, h = 0;
    fit_into_slot(100, 50, 10, 20, 60, 60, x, y, w, h);
    EXPECT_FLOAT_EQ(w, 60);
    EXPECT_FLOAT_EQ(h, 30);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FLOAT_EQ(y, 35) << "15 below the slot's top";
}

class InventorySlotRenderableTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("");
        open_scene();
        inventory = std::make_shared<InventoryGameObject>();
        game->add_object(inventory);
    }
    std::shared_ptr<InventoryItemGameObject> add_item(const std::string& name, const std::string& slot) {
        auto object = std::make_shared<InventoryItemSceneObject>(name, 0);
        object->set_slot_name(slot);
        scene->add_object(object);
        auto item = std::make_shared<InventoryItemGameObject>(object);
        inventory->add_item(item);
        return item;
    }
    std::shared_ptr<InventoryGameObject> inventory;
};

TEST_F(InventorySlotRenderableTest, APictureIsFittedIntoItsSlotInOpaqueWhite) {
    auto item = add_item("key", "key");
    PictureRenderable renderable(item, false, filled_image(100, 50, 0xFF0000FFu));
    renderable.set_position(0, 0);
    renderable.set_dimensions(60, 60);
    auto canvas = filled_image(80, 80, 0);
    Fw::Graphics graphics(canvas.get());
    renderable.draw(graphics);
    EXPECT_EQ(pixel(*canvas, 30, 14), 0u);
    EXPECT_TRUE(shows(pixel(*canvas, 30, 15), 0x0000FFu));
    EXPECT_TRUE(shows(pixel(*canvas, 59, 44), 0x0000FFu));
    EXPECT_EQ(pixel(*canvas, 30, 45), 0u);
    EXPECT_EQ(pixel(*canvas, 60, 30), 0u);
}

TEST_F(InventorySlotRenderableTest, AMissingPictureIsRedInTheSlot) {
    auto item = add_item("key", "key");
    InventorySlotItemRenderable renderable(item, false);
    renderable.set_position(10, 10);
    renderable.set_dimensions(20, 20);
    auto canvas = filled_image(40, 40, 0);
    Fw::Graphics graphics(canvas.get());
    renderable.draw(graphics);
    EXPECT_TRUE(shows(pixel(*canvas, 15, 25), 0xFF0000u)) << "the 50 x 50 red picture fitted into the slot";
    EXPECT_EQ(pixel(*canvas, 5, 5), 0u);
    item.reset();
    inventory->remove_item("key");
    inventory->update(0);
    auto blank = filled_image(40, 40, 0);
    Fw::Graphics again(blank.get());
    renderable.draw(again);
    EXPECT_EQ(pixel(*blank, 15, 25), 0u) << "a gone item draws nothing";
}

TEST_F(InventorySlotRenderableTest, OnlyStackingItemsCountAndOnlyWhenThereIsSomethingToCount) {
    gui_test::Scratch scratch("inventory_counter");
    gui_test::Skins skins(scratch, "<root/>",
                          "<root><inventory_multi_slot default=\"%count%/%total_count%\" gems=\"%count% gems\"/></root>");
    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    write_file("common.xml",
               "<root><gui><inventory_multi_slot><slots><one total_count=\"1\"/></slots></inventory_multi_slot></gui></root>");
    registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
    auto font = std::make_shared<gui_test::BoxFont>();
    auto canvas = filled_image(100, 100, 0);
    Fw::Graphics graphics(canvas.get());
    const auto counter = [&](const std::shared_ptr<InventoryItemGameObject>& item, bool multi) {
        PictureRenderable renderable(item, multi, filled_image(4, 4, 0xFF00FF00u));
        renderable.set_counter_font(font);
        renderable.set_dimensions(50, 50);
        renderable.draw(graphics);
        return renderable.counter_text();
    };
    auto ring = add_item("ring", "rings");
    EXPECT_EQ(counter(ring, true), "1/2") << "alone, with the default total of 2";
    add_item("ring2", "rings");
    EXPECT_EQ(counter(ring, true), "2/2");
    EXPECT_EQ(counter(ring, false), "") << "a counter font alone does not make an item stack";
    EXPECT_EQ(counter(add_item("gem", "gems"), true), "1 gems") << "the slot's own text first";
    EXPECT_EQ(counter(add_item("single", "one"), true), "") << "one of one counts nothing";
}

}  // namespace
