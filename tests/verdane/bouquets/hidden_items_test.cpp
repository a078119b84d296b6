// Hidden items: the list from the layer positions and the configuration, the radius and
// geometry hit tests, finding (statistics with the last count, the actions), and the
// saved block read back byte for byte with found items staying found.
#include "verdane/bouquets/hidden_items.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/game/state/game.h"
#include "verdane/quests/read_actions.h"
#include "verdane/shop/shop_services.h"

namespace {

using namespace kolta::verdane;

class HiddenItemsTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_factories();
        write_file("common.xml", "<root/>");
        register_database(kolta::fw::common_property_manager_id, "common.xml");
        write_file("data/game/towns/hidden_items/location_1/layer_positions.xml",
                   R"(<root><Key position="50;60" dimensions="10;10" deep_level="3" alpha="0.5"/>
                      <Ring position="1;2"/><Coin visible="false"/></root>)");
        write_file("hidden.xml", R"(<root><locations><location_1><town><hidden_items object_names="ring; key; ; ghost">
            <ring by_mask="false" click_radius="10" position="100; 100">
              <actions actions="add_exp; set_money"><add_exp count="2"/><set_money count="5"/></actions></ring>
            <key by_mask="true"/></hidden_items></town></location_1></locations></root>)");
        register_database("hidden_items_location_1", "hidden.xml");
        set_shop_statistics(&statistics.statistics);
        set_shop_animation_source([](const std::string& path) -> std::shared_ptr<kolta::fw::a3d::Animation> {
            if (path.find("ghost") != std::string::npos) return nullptr;
            auto animation = make_sample_plant_animation(20, 20, "level.png");
            animation->set_texture("level.png", a3d_test::solid_image(4, 4, 0xFFFFFFFFu));
            return animation;
        });
        game = std::make_unique<Game>("champing");
        canvas->Create(200, 200);
    }
    void TearDown() override {
        control.reset();
        game.reset();
        set_shop_animation_source(nullptr);
        set_shop_statistics(nullptr);
        FarmDataTest::TearDown();
    }
    HiddenItemsControl& make() {
        control = std::make_unique<HiddenItemsControl>("location_1", utils::read_actions, game.get());
        return *control;
    }
    void draw_all() {
        Fw::Graphics g(canvas.get());
        for (const auto& item : control->items()) item->draw(g);
    }

    farm_fakes::RecordingStatistics statistics;
    std::unique_ptr<Game> game;
    std::unique_ptr<HiddenItemsControl> control;
    std::shared_ptr<Fw::MemoryImage> canvas = std::make_shared<Fw::MemoryImage>();
};

std::string bytes_of(const HiddenItemsControl& c) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    c.save(out);
    return buffer.str();
}

bool read_into(HiddenItemsControl& c, const std::string& bytes) {
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in.read_header();
        c.load(in);
    } catch (const std::exception&) {
        return false;
    }
    return in.ok();
}

TEST_F(HiddenItemsTest, TheListComesFromTheConfigurationAndTheLayerPositions) {
    auto& items = make().items();
    ASSERT_EQ(items.size(), 3u) << "an empty name is skipped";
    EXPECT_EQ(items[0]->name(), "ring");
    EXPECT_EQ(items[0]->position(), (kolta::math::Point2<int>{100, 100}));
    EXPECT_FALSE(items[0]->by_mask());
    EXPECT_EQ(items[0]->actions().size(), 2u);
    EXPECT_EQ(items[1]->position(), (kolta::math::Point2<int>{50, 60})) << "from the layer positions";
    EXPECT_FLOAT_EQ(items[1]->alpha(), 0.5f);
    EXPECT_EQ(items[1]->depth_key(), 3);
    EXPECT_EQ(items[2]->animation_path(), "data/game/towns/hidden_items/location_1/ghost.a3d");

    // Without a configured list, the layer positions name the items in name order.
    registry.unregister_property_manager("hidden_items_location_1");
    HiddenItemsControl defaults("location_1", nullptr, nullptr);
    ASSERT_EQ(defaults.items().size(), 3u);
    EXPECT_EQ(defaults.items()[0]->name(), "coin");
    EXPECT_FALSE(defaults.items()[0]->visible());
    registry.register_property_manager("hidden_items_location_1", "hidden.xml");
    EXPECT_TRUE(HiddenItemsControl("", nullptr, nullptr).items().empty());
}

TEST_F(HiddenItemsTest, TheRadiusTestTakesTheWholeDistance) {
    auto& ring = *make().items()[0];
    EXPECT_FALSE(ring.hit_test({107, 107})) << "nothing is hit before it is drawn";
    draw_all();
    EXPECT_TRUE(ring.hit_test({107, 107})) << "9.9 rounds down to 9, below 10";
    EXPECT_FALSE(ring.hit_test({110, 100})) << "10 is not below 10";
    EXPECT_TRUE(ring.hit_test({93, 100}));
}

TEST_F(HiddenItemsTest, ARadiusOfZeroNeverHits) {
    write_file("hidden.xml", R"(<root><locations><location_1><town><hidden_items object_names="ring">
        <ring by_mask="false" click_radius="0" position="100; 100"/></hidden_items></town></location_1></locations></root>)");
    registry.unregister_property_manager("hidden_items_location_1");
    registry.register_property_manager("hidden_items_location_1", "hidden.xml");
    auto& ring = *make().items()[0];
    draw_all();
    EXPECT_FALSE(ring.hit_test({100, 100}));
}

TEST_F(HiddenItemsTest, FindingPostsTheLastCountRunsTheActionsAndIsFinal) {
    auto& ring = *make().items()[0];
    draw_all();
    EXPECT_FALSE(ring.find({150, 150}));
    EXPECT_TRUE(ring.find({101, 101}));
    EXPECT_TRUE(ring.is_found());
    EXPECT_EQ(statistics.lines(), (std::vector<std::string>{"hidden_item&name=ring&count=5"}));
    EXPECT_FALSE(ring.hit_test({101, 101})) << "a found item is not hit again";
}

TEST_F(HiddenItemsTest, TheBlockReadsBackByteForByteAndFoundItemsStayFound) {
    make();
    draw_all();
    ASSERT_TRUE(control->items()[0]->find({100, 100}));
    const std::string bytes = bytes_of(*control);
    HiddenItemsControl loaded("", utils::read_actions, game.get());
    ASSERT_TRUE(read_into(loaded, bytes));
    ASSERT_EQ(loaded.items().size(), 3u);
    EXPECT_TRUE(loaded.items()[0]->is_found());
    EXPECT_FALSE(loaded.items()[1]->is_found());
    EXPECT_EQ(loaded.items()[1]->position(), (kolta::math::Point2<int>{50, 60}));
    EXPECT_EQ(bytes_of(loaded), bytes);

    // A saved location that climbs out of its folder fails the stream.
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        out << std::uint32_t(0);
        kolta::io::write_string(out, "../location_1");
        out << std::uint32_t(0);
    }
    HiddenItemsControl bad("", nullptr, nullptr);
    EXPECT_FALSE(read_into(bad, buffer.str()));
}

}  // namespace
