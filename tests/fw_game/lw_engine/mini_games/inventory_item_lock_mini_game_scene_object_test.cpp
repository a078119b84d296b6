#include "fw_game/lw_engine/mini_games/inventory_item_lock_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/resources_loader.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/registry.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/io/stream.h"

namespace {

using namespace lw_engine_fakes;

// The sample hall's lock ("gem" at (462, 384), "key" at (562, 384)), played with the
// items of the scene's hand and the game's inventory.
class LockHostTest : public MiniGameSceneTest {
protected:
    void SetUp() override {
        MiniGameSceneTest::SetUp();
        kolta::fw::a3d::register_a3d(manager);
        kolta::fw_game::set_animation_of_resource([](const std::shared_ptr<kolta::resources::Resource>& resource) {
            auto a3d = std::dynamic_pointer_cast<kolta::fw::ResourceA3d>(resource);
            return a3d ? a3d->animation() : nullptr;
        });
        open(R"(<lock><on_complete actions="won"><won/></on_complete>
  <on_place_item><key actions="clicked"><clicked/></key></on_place_item></lock>)");
        game->add_object(inventory);
        for (const char* name : {"key", "gem"}) {
            auto object = std::make_shared<InventoryItemSceneObject>(name, 0);
            scene->add_object(object);
            inventory->add_item(std::make_shared<InventoryItemGameObject>(object));
        }
        scene->start_mini_game("inventory_item_lock", "lock");
        host = std::dynamic_pointer_cast<InventoryItemLockMiniGameSceneObject>(scene->active_mini_game());
        frame();
        while (host && host->transition()) frame();
    }
    void TearDown() override {
        kolta::fw_game::set_animation_of_resource(nullptr);
        MiniGameSceneTest::TearDown();
    }
    void bring(const std::string& item, kolta::math::Point2<int> at) {
        handler = &hold_item(*scene, item, at);
        kolta::fw::Input input;
        input.set_cursor_position(at);
        host->lock_control()->process_event(kolta::fw::SelectPressEvent(input));
    }

    BrevinorSceneInputHandler* handler = nullptr;
    std::shared_ptr<InventoryGameObject> inventory = std::make_shared<InventoryGameObject>();
    std::shared_ptr<InventoryItemLockMiniGameSceneObject> host;
};

TEST_F(LockHostTest, ItemsFromTheHandOpenTheLockWhichPlaysToItsEndBeforeOnComplete) {
    ASSERT_TRUE(host && host->lock_control());
    ASSERT_TRUE(host->lock_control()->render()) << "the lock's animation comes from the scene's resources";
    EXPECT_EQ(host->data()->needed, (std::set<std::string>{"gem", "key"}));

    bring("key", {562, 384});
    EXPECT_FALSE(inventory->has_item("key")) << "a placed item leaves the inventory";
    EXPECT_EQ(actions, (std::vector<std::string>{"clicked:"})) << "the item's own actions";
    EXPECT_EQ(handler->hand_item(), nullptr) << "it leaves the hand";

    bring("gem", {300, 300});
    EXPECT_TRUE(inventory->has_item("gem")) << "a refused item stays in the inventory";
    EXPECT_EQ(handler->hand_item(), nullptr) << "and leaves the hand to fly back";
    EXPECT_FALSE(host->is_complete());

    bring("gem", {462, 384});
    EXPECT_TRUE(host->is_complete());
    frame();
    ASSERT_TRUE(host->transition()) << "the opening instead of the fade-out";
    const auto render = host->lock_control()->render();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_GT(render->get_time(), 0.3f);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "won:"), 0) << "not before the lock is open";
    play_out();
    EXPECT_GE(render->get_time(), render->play_time());
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back(), "won:");
}

TEST_F(LockHostTest, TheRecordCarriesItsVersionFirstAndThePuzzleLast) {
    host->data()->placed = {"key"};
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        host->save(out);
    }
    const std::string bytes = buffer.str();
    std::stringbuf data_buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&data_buffer);
        host->data()->save(out);
    }
    const std::string data = data_buffer.str();
    ASSERT_GT(bytes.size(), 8 + data.size());
    EXPECT_EQ(bytes.substr(0, 8), std::string("\0\0\0\0\4\0\0\0", 8));
    EXPECT_EQ(bytes.substr(bytes.size() - data.size()), data);

    InventoryItemLockMiniGameSceneObject loaded;
    std::stringbuf in_buffer{bytes, std::ios::in};
    kolta::io::IStream in(&in_buffer);
    loaded.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(loaded.name(), "lock");
    EXPECT_EQ(loaded.data()->placed, host->data()->placed);
    EXPECT_EQ(loaded.data()->needed, host->data()->needed);
}

}  // namespace
