// The storage buildings' levels, hit tests, prices, records and capacity items.
#include "verdane/shop/change_capacity_obj.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kolta/io/stream.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/state/game_holder.h"
#include "verdane/shop/change_capacity_item.h"
#include "verdane/shop/change_capacity_shop_item.h"
#include "verdane/shop/change_capacity_rectangle_holder.h"
#include "verdane/shop/fakes.h"
#include "verdane/shop/sample_buildings.h"
#include "verdane/shop/storages.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/animation_render.h"

namespace {

using namespace shop_fakes;
using farm_fakes::text;
using farm_fakes::u32;

std::string header() {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    return buffer.str();
}

// The record's bytes after the stream header.
std::string saved(const ChangeCapacityObj& building) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    out << building;
    return buffer.str().substr(header().size());
}

// Reads the bytes into the building; whether the stream stayed good.
bool read_into(ChangeCapacityObj& building, const std::string& bytes) {
    std::stringbuf buffer(header() + bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    in.read_header();
    try {
        in >> building;
    } catch (const std::exception&) {
        return false;
    }
    return in.ok();
}

using ChangeCapacityObjTest = ShopFarmTest;

TEST_F(ChangeCapacityObjTest, LevelsComeFromTheConfigurationWithTheirAnimationBoxes) {
    WellObj& well = farm->well();
    well.set_level(2);
    well.load_levels();
    EXPECT_EQ(well.levels_count(), 3);
    EXPECT_TRUE(well.can_upgrade());
    const auto level_1 = well.level_data(1);
    ASSERT_TRUE(level_1);
    EXPECT_EQ(level_1->position, (PointI{100, 200}));
    // The quad's box on the screen, rounded.
    const auto box = make_sample_plant_animation(40, 60, "level.png");
    box->set_texture("level.png", a3d_test::solid_image(4, 4, 0xFFFFFFFFu));
    const auto bounds = box->dimensions(0.0f);
    const int width = static_cast<int>(bounds.right - bounds.left + 0.5f);
    const int height = static_cast<int>(bounds.bottom - bounds.top + 0.5f);
    EXPECT_NEAR(width, 40, 1);
    EXPECT_NEAR(height, 60, 1);
    EXPECT_EQ(level_1->box_width, width);
    EXPECT_EQ(level_1->box_height, height);
    EXPECT_EQ(level_1->dimensions, (SizeI{width, height})) << "a level with animations takes its box";
    EXPECT_FLOAT_EQ(level_1->height, static_cast<float>(height));
    EXPECT_FLOAT_EQ(well.level_scale(1), 1.0f);
    EXPECT_EQ(level_1->max_capacity, 10);
    EXPECT_EQ(well.depth_key(), 200);
    ASSERT_TRUE(well.level_data(2)->obstacle) << "the current level stands on the walk map";
    EXPECT_FALSE(level_1->obstacle);
    EXPECT_EQ(well.center(), (PointI{300 + width / 2, 200 + height / 2}));
}

// A building not bought yet stands at level 0, of which nothing is drawn: loading its
// levels asks for the animations of the levels that can be bought, none of level 0.
TEST_F(ChangeCapacityObjTest, LoadingTheLevelsAsksForNoAnimationOfLevelZero) {
    std::vector<std::string> asked;
    set_shop_animation_source([&asked](const std::string& path) -> std::shared_ptr<kolta::fw::a3d::Animation> {
        asked.push_back(path);
        return nullptr;
    });
    // A farm made now, whose buildings have measured nothing yet.
    game.farm = nullptr;
    farm = std::make_unique<Farm>(&game, "loc");
    game.farm = farm.get();
    WellObj& well = farm->well();
    well.set_level(0);
    well.load_levels();
    ASSERT_EQ(well.levels_count(), 3);
    ASSERT_TRUE(well.level_data(0));
    EXPECT_EQ(well.level_data(0)->box_width, 0);
    EXPECT_FALSE(asked.empty()) << "the levels that can be bought are measured";
    for (const std::string& path : asked) EXPECT_EQ(path.find("_0"), std::string::npos) << path;
    set_shop_animation_source(nullptr);
}

// The level's box is where its picture is drawn: the sample's quads stand on the level's
// position, centred on it, and reach up from it.
TEST_F(ChangeCapacityObjTest, EdgePointsOfALevelBoxAreOutside) {
    WellObj& well = farm->well();
    well.set_level(1);
    well.load_levels();
    const auto& level = *well.level_data(1);
    const int w = level.hit_width;
    const int h = level.hit_height;
    EXPECT_EQ(w, level.box_width);
    EXPECT_EQ(h, level.box_height);
    EXPECT_NEAR(level.hit_left, -w / 2, 1);
    EXPECT_NEAR(level.hit_top, -h, 1);
    const int x = 100 + level.hit_left, y = 200 + level.hit_top;
    struct Case {
        PointI p;
        bool inside;
    };
    for (const Case& c : {Case{{x, y}, true}, Case{{x + w - 1, y + h - 1}, true}, Case{{x + w, y}, false},
                          Case{{x, y + h}, false}, Case{{x - 1, y + 30}, false}, Case{{100, 230}, false}})
        EXPECT_EQ(well.inside(c.p), c.inside) << c.p.x << ", " << c.p.y;
    EXPECT_EQ(well.selected_level(), 1);
    // A level not bought is not hit.
    EXPECT_FALSE(well.inside({300, 190}));
    well.set_level(2);
    EXPECT_TRUE(well.inside({300, 190}));
    EXPECT_EQ(well.selected_level(), 2);
}

// The sample's tank hangs its main layer (the water) on a node of its background, below
// it: a press anywhere on what is drawn of a level, background or water, hits it, and
// nothing beside it does.
TEST_F(ChangeCapacityObjTest, TheSampleTanksLayersAreHitWhereTheyAreDrawn) {
    std::string error;
    ASSERT_TRUE(write_sample_buildings(".", error)) << error;
    set_shop_animation_source([](const std::string& path) -> std::shared_ptr<kolta::fw::a3d::Animation> {
        std::string file = path;
        const std::string from = "/loc/";
        if (const auto at = file.find(from); at != std::string::npos) file.replace(at, from.size(), "/location_1/");
        auto animation = kolta::fw::a3d::load_animation_shared(file, 0);
        // Plain white pictures: what is drawn counts, not its colour.
        if (animation)
            for (const auto& object : animation->objects)
                animation->set_texture(object->material.diffuse_map.name, a3d_test::solid_image(4, 4, 0xFFFFFFFFu));
        return animation;
    });
    game.farm = nullptr;
    farm = std::make_unique<Farm>(&game, "loc");
    game.farm = farm.get();
    WaterStorageObj& tank = farm->water_storage();
    tank.set_level(2);
    tank.load_levels();
    ASSERT_TRUE(tank.level_renders(2).background) << "the sample's level is layered";
    ASSERT_EQ(tank.level_data(2)->position, (PointI{40, 100}));
    // Drawn at their own size, as the sample's levels have no height of their own (the
    // fixture's farm measured other pictures under the same keys).
    for (const int i : {1, 2}) tank.level_data(i)->height = static_cast<float>(tank.level_data(i)->box_height);
    // Drawn into a picture as the field draws it (the first level, at x 0, half in it).
    Fw::InitTriangleFillers();
    Fw::MemoryImage picture;
    picture.Create(200, 300);
    picture.ClearBits();
    {
        Fw::Graphics g(&picture);
        tank.draw(g);
    }
    const std::uint32_t* bits = picture.GetBits();
    int drawn = 0, missed = 0, stray = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool painted = (bits[y * 200 + x] >> 24) != 0;
            const bool hit = tank.inside({x, y});
            drawn += painted;
            missed += painted && !hit;
            stray += hit && !painted;
        }
    ASSERT_GT(drawn, 48 * 72);
    EXPECT_EQ(missed, 0) << "every drawn pixel takes the press";
    EXPECT_LE(stray, drawn / 4) << "the box holds little beside the picture";
    set_shop_animation_source(nullptr);
}

TEST_F(ChangeCapacityObjTest, TheNextLevelIsPricedWithTheTradeSkill) {
    WellObj& well = farm->well();
    well.set_level(2);
    well.load_levels();
    game.skills["buy_goods"] = 1.1f;
    EXPECT_EQ(well.next_level_price(), 110);
    well.set_level(3);
    EXPECT_EQ(well.next_level_price(), 0) << "nothing above the highest level";
}

TEST_F(ChangeCapacityObjTest, EqualSortIndicesDrawInLevelOrder) {
    WellObj& well = farm->well();
    well.set_level(3);
    well.load_levels();
    WellObjShopItem item(&game, "well");
    item.update(0.0f);
    std::vector<int> order;
    for (const auto& entry : item.levels()) order.push_back(entry.level);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

TEST_F(ChangeCapacityObjTest, ItsRecordIsVersionLevelNameAndSelectedLevel) {
    WellObj& well = farm->well();
    well.set_level(2);
    well.set_selected_level(2);
    const std::string bytes = saved(static_cast<const ChangeCapacityObj&>(well));
    EXPECT_EQ(bytes.substr(0, 4 + 4 + 8 + 4), u32(1) + u32(2) + text("well") + u32(2));
    ProductStorageObj& storage = farm->product_storage();
    // Any version; a level above the count is held at the count.
    ASSERT_TRUE(read_into(storage, u32(7) + u32(9) + text("product_storage") + u32(1)));
    storage.load_levels();
    EXPECT_EQ(storage.level(), 2);
    // The name builds the asset paths: another one fails the stream and changes nothing.
    EXPECT_FALSE(read_into(storage, u32(1) + u32(1) + text("../well") + u32(1)));
    EXPECT_EQ(storage.level(), 2);
    EXPECT_FALSE(read_into(storage, u32(1) + u32(1)));
}

TEST_F(ChangeCapacityObjTest, ACapacityItemRaisesItsBuildingAndCountsAsItsLevel) {
    WellObj& well = farm->well();
    well.set_level(3);
    well.load_levels();
    WellObjItem item(game.holder_ptr(), "well");
    EXPECT_EQ(item.kind(), "well_inventory");
    EXPECT_TRUE(item.has_own_count());
    EXPECT_EQ(item.own_count(), 3) << "a level-3 building counts 3 items";
    EXPECT_TRUE(item.is_full(&game));
    EXPECT_FALSE(item.is_available(&game));
    EXPECT_EQ(item.base_buy_price(), 0);
    EXPECT_EQ(item.base_sell_price(), 0);
    // At the top it plays the sound and stays.
    game.add_item(item.clone());
    EXPECT_EQ(well.level(), 3);
    EXPECT_EQ(game.parts.sounds.back(), "data/sounds/change_capacity/loc/buy_well");
    well.set_level(1);
    game.add_item(item.clone());
    EXPECT_EQ(well.level(), 2);
}

TEST_F(ChangeCapacityObjTest, ACapacityItemKeepsItsFieldsInItsRecord) {
    register_farm_factories();
    WaterStorageObjItem item(game.holder_ptr(), "water_storage");
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    item.save(out);
    std::stringbuf in_buffer(buffer.str(), std::ios::in);
    kolta::io::IStream in(&in_buffer);
    in.read_header();
    WaterStorageObjItem read;
    read.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(read.name(), "water_storage");
    EXPECT_EQ(read.kind(), "water_storage_inventory");
    EXPECT_TRUE(read.game_holder());
}

TEST_F(ChangeCapacityObjTest, ALevelRectangleIsShownOnlyOnItsLocationWhileAFarmScreenIsUp) {
    ChangeCapacityRectanglePropertyHolder holder("root/x", "loc", kolta::fw::common_property_manager_id);
    ChangeCapacityRectanglePropertyHolder::set_current_location("loc");
    ChangeCapacityRectanglePropertyHolder::set_on_game_screen(false);
    ChangeCapacityRectanglePropertyHolder::set_on_shop_screen(false);
    EXPECT_FALSE(holder.is_shown());
    ChangeCapacityRectanglePropertyHolder::set_on_shop_screen(true);
    EXPECT_TRUE(holder.is_shown());
    ChangeCapacityRectanglePropertyHolder::set_on_game_screen(true);
    ChangeCapacityRectanglePropertyHolder::set_on_shop_screen(false);
    EXPECT_TRUE(holder.is_shown());
    ChangeCapacityRectanglePropertyHolder::set_current_location("Loc");
    EXPECT_FALSE(holder.is_shown());
    ChangeCapacityRectanglePropertyHolder::set_on_game_screen(false);
    ChangeCapacityRectanglePropertyHolder::set_current_location("");
}

}  // namespace
