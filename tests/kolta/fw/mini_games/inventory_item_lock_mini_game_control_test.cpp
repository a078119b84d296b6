#include "kolta/fw/mini_games/inventory_item_lock_mini_game_control.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/mini_games/fakes.h"
#include "kolta/io/stream.h"

namespace {

using kolta::fw::mini_games::InventoryItemLockMiniGameControl;
using Data = InventoryItemLockMiniGameControl::SaveableData;

std::shared_ptr<Fw::MemoryImage> solid(int width, int height, uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    for (int i = 0; i < width * height; ++i) image->GetBits()[i] = argb;
    return image;
}

// A lock with the places "key" at (100, 50) and "gem" at (200, 80); a 10 x 7 key picture
// and a 6 x 6 gem picture.
struct LockTest : ::testing::Test {
    LockTest() {
        callback->map().animations["open_lock"] =
            mini_games_fakes::places_animation({{"key", {100, 50}}, {"gem", {200, 80}}});
        callback->map().images["key"] = solid(10, 7, 0xFFFF0000u);
        callback->map().images["gem"] = solid(6, 6, 0xFF00FF00u);
        control.set_saveable_data(data);
    }
    std::shared_ptr<mini_games_fakes::RecordingCallback> callback = std::make_shared<mini_games_fakes::RecordingCallback>();
    std::shared_ptr<Data> data = std::make_shared<Data>();
    InventoryItemLockMiniGameControl control;
};

TEST_F(LockTest, FirstBuildTakesThePlacesFromTheAnimationAndTheLastItemSolves) {
    control.set_callback(callback);
    EXPECT_EQ(data->needed, (std::set<std::string>{"gem", "key"}));
    EXPECT_EQ(control.items().size(), 2u);
    EXPECT_FALSE(control.place("coin", {100, 50})) << "no place of that name";
    EXPECT_TRUE(control.place("key", {100, 50}));
    EXPECT_FALSE(control.place("key", {100, 50})) << "a name cannot be placed twice";
    EXPECT_TRUE(callback->calls.empty());
    EXPECT_TRUE(control.place("gem", {200, 80}));
    EXPECT_EQ(callback->calls, (std::vector<std::string>{"set_complete(true)"}));
    EXPECT_EQ(data->placed, (std::set<std::string>{"gem", "key"}));
}

TEST_F(LockTest, TheHitAreaIsShiftedOnePixelAgainstThePicture) {
    control.set_callback(callback);
    // key: w = 10, h = 7; hits for P.x + w/2 - x in [0, w).
    struct Case {
        kolta::math::Point2<int> at;
        bool hits;
    };
    const Case cases[] = {
        {{100 + 5, 50}, true},        {{100 - 5, 50}, false},      {{100 - 4, 50}, true},
        {{100, 50 + 3}, true},        {{100, 50 - 4}, false},      {{100, 50 - 3}, true},
        {{100 + 6, 50}, false},       {{100, 50 + 4}, false},
    };
    for (const Case& c : cases) {
        data->placed.clear();
        EXPECT_EQ(control.place("key", c.at), c.hits) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(LockTest, MissingPartsRefuseEverything) {
    callback->map().images.erase("gem");
    control.set_callback(callback);
    EXPECT_FALSE(control.place("gem", {200, 80})) << "no picture, no place";
    EXPECT_TRUE(control.place("key", {100, 50}));

    InventoryItemLockMiniGameControl bare;
    auto bare_data = std::make_shared<Data>();
    bare.set_saveable_data(bare_data);
    auto no_places = std::make_shared<mini_games_fakes::RecordingCallback>();
    no_places->map().animations["open_lock"] = mini_games_fakes::places_animation({});
    no_places->map().images["key"] = solid(4, 4, 0xFFFFFFFFu);
    bare.set_callback(no_places);
    EXPECT_TRUE(bare_data->needed.empty());
    EXPECT_FALSE(bare.place("key", {0, 0})) << "a lock without places takes nothing";

    InventoryItemLockMiniGameControl without_animation;
    without_animation.set_saveable_data(std::make_shared<Data>());
    without_animation.set_callback(std::make_shared<mini_games_fakes::RecordingCallback>());
    EXPECT_FALSE(without_animation.render());
    EXPECT_FALSE(without_animation.place("key", {100, 50}));
    Fw::MemoryImage target(nullptr);
    target.Create(8, 8);
    Fw::Graphics g(&target);
    without_animation.on_draw(&g);
    EXPECT_EQ(target.get_pixel(1, 1).mAlpha, 0) << "nothing is drawn without the animation";
}

TEST_F(LockTest, RestoredStateKeepsItsPlacesAndDrawsThePlacedItemsAtOnce) {
    data->needed = {"key"};
    data->placed = {"key"};
    control.set_callback(callback);
    EXPECT_EQ(data->needed, (std::set<std::string>{"key"})) << "a restored lock keeps its places";
    Fw::MemoryImage target(nullptr);
    target.Create(256, 128);
    Fw::Graphics g(&target);
    control.on_draw(&g);
    const auto red = [&](int x, int y) {
        const Fw::Color c = target.get_pixel(x, y);
        return c.mRed > 250 && c.mGreen == 0 && c.mAlpha > 250;
    };
    EXPECT_TRUE(red(100, 50)) << "centred on the place";
    EXPECT_TRUE(red(95, 47)) << "top-left at x - w/2, y - h/2";
    EXPECT_EQ(target.get_pixel(94, 47).mAlpha, 0);
    EXPECT_EQ(target.get_pixel(200, 80).mAlpha, 0) << "the gem is not placed";
}

std::string saved(const Data& data) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    kolta::io::OStream out(&buffer);
    data.save(out);
    return buffer.str();
}

TEST(LockSaveableDataTest, RoundTripAndShortRecords) {
    Data data;
    data.placed = {"key"};
    data.needed = {"gem", "key"};
    const std::string bytes = saved(data);
    ASSERT_EQ(bytes.substr(0, 8), std::string("\0\0\0\0\1\0\0\0", 8)) << "version 0, then one placed name";
    for (size_t length = 0; length <= bytes.size(); ++length) {
        std::stringbuf buffer{bytes.substr(0, length), std::ios::in};
        kolta::io::IStream in(&buffer);
        Data read;
        read.placed = {"stale"};
        read.load(in);
        if (length == bytes.size()) {
            EXPECT_TRUE(in.ok());
            EXPECT_EQ(read.placed, data.placed);
            EXPECT_EQ(read.needed, data.needed);
        } else {
            EXPECT_FALSE(in.ok()) << length;
            EXPECT_TRUE(read.placed.empty() && read.needed.empty()) << length;
        }
    }
    std::string huge = bytes.substr(0, 4) + std::string("\xff\xff\xff\x7f", 4);
    std::stringbuf buffer{huge, std::ios::in};
    kolta::io::IStream in(&buffer);
    Data read;
    read.load(in);
    EXPECT_FALSE(in.ok()) << "a count past the bytes left fails before allocating";
}

}  // namespace
