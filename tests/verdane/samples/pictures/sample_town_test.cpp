// The sample town as samplegen writes it, read back: the town animation with the flag's
// point, the decorations' and hidden items' animations and the items' layer positions; the
// town drawn as a player sees it, the backdrop over the window and the flag on its point;
// and the data's trophies, global-shop items, decorations and hidden items read by their
// classes.
#include "verdane/samples/pictures/sample_town.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/animation_render.h"
#include "verdane/bouquets/hidden_items.h"
#include "verdane/bouquets/town.h"
#include "verdane/bouquets/town_decoration.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_state.h"
#include "verdane/hud/trophy_panel_control.h"
#include "verdane/samples/fakes.h"
#include "verdane/shop/global_shop_items.h"
#include "verdane/shop/shop_services.h"

namespace {

using namespace kolta::verdane;

class SampleTownTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        std::string error;
        ASSERT_TRUE(write_sample_town(".", error)) << error;
        // Copies: reading a database writes the keys it lacks back into its file.
        const std::filesystem::path data = std::string(KOLTA_TEST_DATA_DIR) + "/../../data/xml/";
        for (const char* file : {"trophy.xml", "global_shop_items.xml", "town_decoration_location_1.xml",
                                 "hidden_items_location_1.xml"}) {
            const std::filesystem::path source = std::string(file).find("location_1") != std::string::npos
                                                     ? data / "locations" / file
                                                     : data / file;
            std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing);
        }
        write_file("common.xml", "<root/>");
        register_database(kolta::fw::common_property_manager_id, "common.xml");
        register_database("trophy", "trophy.xml");
        register_database(global_shop_manager_id, "global_shop_items.xml");
        register_database("town_decoration_location_1", "town_decoration_location_1.xml");
        register_database("hidden_items_location_1", "hidden_items_location_1.xml");
    }
};

TEST_F(SampleTownTest, TheAnimationsAndLayerPositionsReadBack) {
    samples_fakes::PngTextures textures;
    auto town = kolta::fw::a3d::load_animation_shared("data/game/towns/a3d/location_1/location_1.a3d", 0, textures);
    ASSERT_NE(town, nullptr);
    EXPECT_TRUE(town->has_node("flag_point"));
    for (const char* path : {"data/game/towns/a3d/location_1/decoration/flag/flag.a3d",
                             "data/game/towns/a3d/location_1/decoration/lantern/lantern.a3d",
                             "data/game/towns/hidden_items/location_1/lost_ring.a3d",
                             "data/game/towns/hidden_items/location_1/old_key.a3d"})
        EXPECT_NE(kolta::fw::a3d::load_animation_shared(path, 0, textures), nullptr) << path;
    kolta::fw_game::LayerPositions positions;
    ASSERT_TRUE(positions.load("data/game/towns/hidden_items/location_1/", false));
    std::vector<std::string> names;
    positions.names(names);
    EXPECT_EQ(names, (std::vector<std::string>{"lost_ring", "old_key"}));
    for (const char* picture : {"back", "bug_hunter_1", "bug_hunter_2", "florist_1"})
        EXPECT_TRUE(std::filesystem::exists(std::string("data/trophy_room_a3d/trophys_in_game/") + picture + ".png"));
}

// The HUD's trophy row shows the icon of the level to be collected, the trophy room the
// cup of the level reached (0 before the first) where its layer positions put it.
TEST_F(SampleTownTest, EveryLevelOfTheSampleTrophiesHasItsIconAndItsCup) {
    TrophyManager trophies("root/trophies", "trophy");
    ASSERT_EQ(trophies.trophies().size(), 2u);
    kolta::fw_game::LayerPositions room;
    ASSERT_TRUE(room.load("data/trophy_room_a3d/trophys/", false));
    for (const auto& trophy : trophies.trophies()) {
        ASSERT_GT(trophy->max_level(), 0) << trophy->name();
        for (int level = 1; level <= trophy->max_level(); ++level)
            EXPECT_TRUE(std::filesystem::exists(TrophyPanelControl::icon_name({trophy->name(), level}) + ".png"))
                << trophy->name() << " " << level;
        kolta::fw_game::NamedProperties record;
        for (int level = 0; level <= trophy->max_level(); ++level) {
            const std::string name = trophy->name() + "_" + std::to_string(level);
            EXPECT_TRUE(std::filesystem::exists("data/trophy_room_a3d/trophys/" + name + ".png")) << name;
            kolta::math::Point2<int> position;
            ASSERT_TRUE(room.find(name, record)) << name;
            EXPECT_TRUE(record.point("position", position)) << name;
        }
        kolta::math::Point2<int> size;
        ASSERT_TRUE(room.find(trophy->name() + "_0", record));
        ASSERT_TRUE(record.point("dimensions", size));
        EXPECT_EQ(size, (kolta::math::Point2<int>{96, 96}));
    }
}

TEST_F(SampleTownTest, TheDataConfiguresTrophiesShopItemsDecorationsAndHiddenItems) {
    class CountingGame : public Game {
    public:
        CountingGame() : Game("champing") {}
        kolta::fw_game::NamedProperties* user_properties() override { return &counters; }
        kolta::fw_game::NamedProperties counters;
    } game;
    TrophyManager trophies("root/trophies", "trophy");
    ASSERT_EQ(trophies.trophies().size(), 2u);
    EXPECT_EQ(trophies.next_ready(game), nullptr);
    game.counters.parameters["bug_killed"] = "10";
    ASSERT_EQ(trophies.next_ready(game), trophies.trophies()[0]) << "ten bugs make the bug hunter ready";
    trophies.trophies()[0]->level_up(game);
    EXPECT_FLOAT_EQ(game.state().bonuses.hero_attack, 0.05f);

    GlobalShopItemsManager shop("root/game/global_shop_items");
    ASSERT_EQ(shop.items().size(), 6u);
    shop.set_game(&game);
    game.add_money_at(500, "location_1");
    EXPECT_TRUE(shop.buy("golden_can"));
    EXPECT_FLOAT_EQ(game.state().bonuses.hero_attack, 0.55f) << "a bought item raises the hero's attack";

    SimpleTown town(&game, "location_1");
    EXPECT_EQ(TownDecoration("flag", &town).link_point_name(), "flag_point");
    HiddenItemsControl hidden("location_1", nullptr, &game);
    ASSERT_EQ(hidden.items().size(), 2u);
    EXPECT_EQ(hidden.items()[1]->position(), (kolta::math::Point2<int>{760, 610}));
}

// The town as its screen draws it: the backdrop fills the window and the flag, which the
// data show from the start, hangs from the backdrop's point; the lantern, hidden until a
// quest shows it, is not drawn.
TEST_F(SampleTownTest, TheFlagHangsFromItsPointOfTheBackdropFillingTheWindow) {
    Fw::InitTriangleFillers();
    samples_fakes::PngTextures textures;
    struct Restore {
        ~Restore() { set_shop_animation_source(nullptr); }
    } restore;
    set_shop_animation_source([&textures](const std::string& path) {
        return kolta::fw::a3d::load_animation_shared(path, 0, textures);
    });
    // A town that has the sample animation, as the farm's town finds it.
    class DrawnTown : public SimpleTown {
    public:
        DrawnTown() : SimpleTown(nullptr, "location_1") {}
        std::shared_ptr<kolta::fw::a3d::AnimationRender> animation() override {
            if (!render) {
                render = std::make_shared<kolta::fw::a3d::AnimationRender>();
                render->set_animation(shop_animation("data/game/towns/a3d/location_1/location_1.a3d"));
            }
            return render;
        }
        std::shared_ptr<kolta::fw::a3d::AnimationRender> render;
    } town;
    TownDecoration flag("flag", &town);
    TownDecoration lantern("lantern", &town);
    ASSERT_TRUE(flag.visible());
    ASSERT_FALSE(lantern.visible());
    Fw::MemoryImage canvas;
    canvas.Create(1024, 768);
    {
        Fw::Graphics g(&canvas);
        town.animation()->render(g);
        flag.update(0.01f);
        lantern.update(0.01f);
        flag.draw(g);
        lantern.draw(g);
    }
    // Drawing a picture through the renderer may round its colours by a few steps.
    const auto shows = [&canvas](int x, int y, std::uint32_t colour) {
        const std::uint32_t drawn = canvas.GetBits()[std::size_t(y) * 1024 + std::size_t(x)];
        for (int shift : {0, 8, 16})
            if (std::abs(int((drawn >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > 6) return false;
        return true;
    };
    for (const auto& [x, y] : {std::pair{2, 2}, {1021, 2}, {2, 765}, {1021, 765}, {640, 400}})
        EXPECT_EQ(canvas.GetBits()[std::size_t(y) * 1024 + std::size_t(x)] >> 24, 0xFFu)
            << "the backdrop at " << x << ", " << y;
    int flag_pixels = 0, elsewhere = 0, lantern_pixels = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const bool below_point = std::abs(x - kSampleFlagX) <= 24 && y >= kSampleFlagY && y <= kSampleFlagY + 64;
            if (shows(x, y, kSampleFlagColour)) ++(below_point ? flag_pixels : elsewhere);
            if (shows(x, y, kSampleLanternColour)) ++lantern_pixels;
        }
    EXPECT_GT(flag_pixels, 1000) << "the flag's disc hangs from the point";
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(lantern_pixels, 0) << "the hidden lantern is not drawn";
}

}  // namespace
