// Farm decorations: levels and bonuses from the configuration, the farm's bonus sum, the
// registry entry under the name, drawing scale and alpha, and the saved record.
#include <sstream>

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/io/stream.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/bouquets/fakes.h"
#include "verdane/shop/decoration_shop_item.h"
#include "verdane/shop/shop_item_registry.h"

namespace {

using namespace bouquet_fakes;

using DecorationTest = DecorationFarmTest;

TEST_F(DecorationTest, ReadsLevelsAndRegistersItsShopItem) {
    ASSERT_EQ(farm->decorations().size(), 2u);
    Decoration& arbor = decoration("arbor");
    EXPECT_EQ(arbor.max_level(), 3);
    ASSERT_TRUE(arbor.level_data(1));
    EXPECT_EQ(arbor.level_data(1)->price, 100);
    EXPECT_EQ(arbor.level_data(1)->position, (PointI{100, 200}));
    EXPECT_FALSE(arbor.level_data(4));
    EXPECT_TRUE(game.shop_items().contains("arbor"));
    EXPECT_TRUE(game.shop_items().contains("gnome"));
}

TEST_F(DecorationTest, LevelZeroBonusesNeverCountAndBoughtLevelsAdd) {
    Decoration& gnome = decoration("gnome");
    gnome.set_level(1, nullptr);
    Decoration& arbor = decoration("arbor");
    arbor.set_level(2, nullptr);
    farm->recompute_bonuses();
    EXPECT_FLOAT_EQ(farm->bonuses()->hungry_multipler, 0.0f) << "level 0's bonus";
    EXPECT_FLOAT_EQ(farm->bonuses()->bug_speed_per_take, 0.225f);
    EXPECT_FLOAT_EQ(farm->bonuses()->life_veg_per_add, 0.05f);
    arbor.level_up();
    EXPECT_EQ(arbor.level(), 3);
    EXPECT_FLOAT_EQ(farm->bonuses()->life_veg_per_add, 0.1f) << "level 3 added without a rebuild";
    EXPECT_EQ(game.parts.sounds.back(), "data/sounds/decorations/loc/on_buy_arbor");
}

TEST_F(DecorationTest, PercentsOfOneKindAddUp) {
    std::map<std::wstring, int> percents;
    decoration("arbor").add_bonus_percents(percents, 1);
    EXPECT_EQ(percents[L"%bug_speed_per_take%"], 23);
}

TEST_F(DecorationTest, DestructionErasesOnlyItsOwnEntry) {
    auto namesake = std::make_shared<Decoration>("root/locations/loc/decorations/decoration.00001", "loc", &game);
    const auto entry = game.shop_items().prototype("arbor");
    ASSERT_TRUE(entry);
    farm->decorations().clear();
    EXPECT_EQ(game.shop_items().prototype("arbor"), entry) << "the namesake's entry stays";
    namesake.reset();
    EXPECT_FALSE(game.shop_items().contains("arbor"));
}

TEST_F(DecorationTest, RenamingMovesTheEntry) {
    auto* set = kolta::fw::property_manager(kolta::fw::common_property_manager_id)
                    ->properties("root/locations/loc/decorations/decoration.00001");
    ASSERT_TRUE(set);
    set->property("name")->set_value("bower");
    EXPECT_FALSE(game.shop_items().contains("arbor"));
    EXPECT_TRUE(game.shop_items().contains("bower"));
    EXPECT_EQ(decoration("bower").name(), "bower");
}

TEST_F(DecorationTest, ScaleAndAlphaOfADrawnLevel) {
    Decoration& arbor = decoration("arbor");
    auto* set = kolta::fw::property_manager(kolta::fw::common_property_manager_id)
                    ->properties("root/locations/loc/decorations/decoration.00001/levels/level_1");
    set->property("height")->set_value("100");
    const auto render = arbor.level_animation_render(1);
    ASSERT_TRUE(render && render->has_animation());
    const auto box = render->animation()->dimensions(0.0f);
    EXPECT_FLOAT_EQ(arbor.level_scale(1), 100.0f / (box.bottom - box.top));
    EXPECT_NEAR(arbor.level_scale(1), 2.0f, 0.05f) << "100 over an animation about 50 high";
    EXPECT_EQ(arbor.level_animation_path(1), "data/game/farms/a3d/loc/decoration/arbor/arbor_1.a3d");
}

TEST_F(DecorationTest, AFlatAnimationGivesScaleOne) {
    set_shop_animation_source([](const std::string&) -> std::shared_ptr<kolta::fw::a3d::Animation> {
        return make_sample_plant_animation(40, 0, "level.png");
    });
    EXPECT_FLOAT_EQ(decoration("arbor").level_scale(2), 1.0f);
}

using farm_fakes::text;
using farm_fakes::u32;

std::string header() {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    return buffer.str();
}

std::string bytes_of(const Decoration& d) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    d.save(out);
    return buffer.str().substr(header().size());
}

// Reads the bytes into the decoration; whether the stream stayed good.
bool read_into(Decoration& d, const std::string& bytes) {
    std::stringbuf buffer(header() + bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    in.read_header();
    try {
        d.load(in);
    } catch (const std::exception&) {
        return false;
    }
    return in.ok();
}

TEST_F(DecorationTest, RecordRoundTripsByteForByte) {
    Decoration& arbor = decoration("arbor");
    arbor.set_level(2, nullptr);
    const std::string bytes = bytes_of(arbor);
    EXPECT_EQ(bytes, u32(0) + u32(2) + text("loc") + text(arbor.path()));
    Decoration read;
    ASSERT_TRUE(read_into(read, bytes));
    EXPECT_EQ(bytes_of(read), bytes);
}

// A level above the configured ones comes back clamped; a location or path that would
// reach outside the location's decorations fails the stream.
TEST_F(DecorationTest, ReadingClampsTheLevelAndRefusesForeignPaths) {
    struct Case {
        std::string location;
        std::string path;
        bool ok;
    };
    const Case cases[] = {
        {"loc", "root/locations/loc/decorations/decoration.00001", true},
        {"loc", "root/locations/other/decorations/decoration.00001", false},
        {"../loc", "root/locations/../loc/decorations/decoration.00001", false},
        {"loc", "root/locations/loc/decorations/../../x", false},
        {"loc", "root/locations/loc/decorations/", false},
    };
    for (const auto& c : cases) {
        Decoration read;
        EXPECT_EQ(read_into(read, u32(0) + u32(9) + text(c.location) + text(c.path)), c.ok) << c.path;
        if (!c.ok) continue;
        read.bind_game(&game);
        EXPECT_EQ(read.level(), 3);
    }
}

}  // namespace
