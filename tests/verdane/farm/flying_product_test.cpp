// A flying product follows its controller until it has landed, draws nothing, and keeps
// its three shared objects through a saved game.
#include "verdane/farm/flying_product.h"

#include <gtest/gtest.h>

#include <list>
#include <sstream>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/io/ptr_io.h"
#include "verdane/farm/fakes.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/items/items.h"
#include "verdane/hud/drop_product_controller.h"

namespace {

using namespace farm_fakes;

std::string saved(const std::list<FlyingProduct>& products, const std::shared_ptr<Product>& other_owner) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    out << products << other_owner;
    return buffer.str();
}

TEST(FlyingProductTest, DefaultOneRoundTripsEmpty) {
    register_farm_classes();
    std::list<FlyingProduct> products(1);
    std::stringbuf in_buffer(saved(products, nullptr));
    kolta::io::IStream in(&in_buffer);
    in.read_header();
    std::list<FlyingProduct> read;
    in >> read;
    ASSERT_TRUE(in.ok());
    ASSERT_EQ(read.size(), 1u);
    const FlyingProduct& p = read.front();
    EXPECT_EQ(p.area_id(), -1);
    EXPECT_EQ(p.position(), (PointF{0.0f, 0.0f}));
    EXPECT_FALSE(p.controller());
    EXPECT_FALSE(p.vegetation());
    EXPECT_FALSE(p.product());
}

TEST(FlyingProductTest, ReadBackItHasLandedAndSharesItsProduct) {
    register_farm_classes();
    auto apple = std::make_shared<Product>("apple", "loc");
    FakePlant plant("apple_tree");
    auto rolling = std::make_shared<DropProductController>(PointF{10.0f, 20.0f}, PointI{60, 20});
    std::list<FlyingProduct> products;
    products.emplace_back(7, rolling, apple, plant);
    EXPECT_NE(products.front().vegetation().get(), &plant) << "a clone of the plant";
    std::stringbuf in_buffer(saved(products, apple));
    kolta::io::IStream in(&in_buffer);
    in.read_header();
    std::list<FlyingProduct> read;
    std::shared_ptr<Product> other_owner;
    in >> read >> other_owner;
    ASSERT_TRUE(in.ok());
    ASSERT_EQ(read.size(), 1u);
    FlyingProduct& p = read.front();
    EXPECT_EQ(p.area_id(), 7);
    EXPECT_EQ(p.product(), other_owner) << "one product for both owners";
    EXPECT_EQ(p.product()->name(), "apple");
    ASSERT_TRUE(p.vegetation());
    ASSERT_TRUE(p.controller());
    EXPECT_TRUE(p.controller()->is_finished());
    EXPECT_EQ(p.depth_key(), 0);
    EXPECT_EQ(p.position(), (PointF{60.0f, 20.0f})) << "at its landing point";
    EXPECT_FALSE(p.controller()) << "let go of once finished";
}

TEST(FlyingProductTest, FollowsItsControllerUntilItHasFinished) {
    auto rolling = std::make_shared<DropProductController>(PointF{0.0f, 0.0f}, PointI{1000, 0});
    FakePlant plant;
    FlyingProduct p(1, rolling, std::make_shared<Product>("apple", "loc"), plant);
    p.update_position();
    EXPECT_EQ(p.position(), (PointF{0.0f, 0.0f}));
    rolling->update(0.5f);
    p.update(0.1f);
    EXPECT_EQ(p.cached_depth(), 0);
    EXPECT_GT(p.position().x, 200.0f);
    EXPECT_TRUE(p.controller());
    rolling->update(0.5f);
    rolling->update(1.0f);
    const PointF landed = rolling->position();
    p.update_position();
    EXPECT_EQ(p.position(), landed);
    EXPECT_FALSE(p.controller());
    p.update_position();
    EXPECT_EQ(p.position(), landed) << "nothing changes without a controller";
}

TEST(FlyingProductTest, DrawingIsNotImplemented) {
    FlyingProduct p;
    Fw::MemoryImage target;
    target.Create(4, 4);
    Fw::Graphics g(&target);
    try {
        p.draw(g);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not Implemented");
    }
}

TEST(FlyingProductTest, DamagedCountFailsWithoutAllocating) {
    register_farm_classes();
    std::stringbuf buffer(u32(0xFFFFFFFEu) + u32(0x7FFFFFFFu) + u32(0), std::ios::in);
    kolta::io::IStream in(&buffer);
    std::list<FlyingProduct> read;
    try {
        in >> read;
    } catch (const std::exception&) {
    }
    EXPECT_FALSE(in.ok());
    EXPECT_LE(read.size(), 1u);
}

}  // namespace
