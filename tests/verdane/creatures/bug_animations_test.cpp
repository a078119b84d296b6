// A bug's animations with real 3-D animations behind them: the numbered hit and bite
// variants, the aura's tint in drawing, the geometry hit test with its mirrored facings,
// the fly-in arrival, and the design-mode selecters of its configuration; an aura at rest
// draws the picture as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "framework/images/graphics.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/fakes.h"
#include "properties/value_selecters.h"
#include "verdane/creatures/boss_bug.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/bug_animation_set.h"
#include "verdane/creatures/bug_behaviour.h"
#include "verdane/farm/aura.h"
#include "verdane/farm/effects_object.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/ridge.h"
#include "verdane/vegetation/product_on_vegetation.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/animation3d_spot.h"

namespace {

using namespace farm_fakes;

const char* const bugs_xml = R"(<root><bugs>
  <shown life="5" speed="40" obst_radius="0" click_radius="20" hits_anims_count="2" attack_anims_count="2"/>
  <flyer life="5" obst_radius="0" start_effect="true" effect_radius="60"/>
  <cropper life="5" attack="1" attack_speed="0.5" obst_radius="0" bug_attacks_directions="down"
           can_destroy_product="true"/>
</bugs>
<boss_bugs><eater total_life="10" speed="100" off_screen_x_pos="1000" times_to_kill_veg="3">
  <anims><eat loop="false"/></anims></eater></boss_bugs>
</root>)";

// A plant kind of life 10 with four nodes that always bear an apple.
const char* const plants_xml = R"(<root><vegetations><tree life="10" functions="">
  <nodes nodes_count="4"><node_1 available_products="1"><product_1 product="apple" probability="1"/></node_1>
    <node_2 available_products="1"><product_1 product="apple" probability="1"/></node_2>
    <node_3 available_products="1"><product_1 product="apple" probability="1"/></node_3>
    <node_4 available_products="1"><product_1 product="apple" probability="1"/></node_4></nodes>
</tree></vegetations></root>)";

// Every triangle draw with its colour and the colour operation it was made under.
class RecordingImage : public Fw::Image {
public:
    struct Draw {
        Fw::Color color;
        int color_op;
        float min_x;
    };
    RecordingImage() {
        mWidth = 800;
        mHeight = 600;
    }
    void BlitTriangles(Fw::Image*, const Fw::TriVertex (*triangles)[3], int32_t count, const Fw::Rect&,
                       const Fw::Color& color, int32_t, float tx, float, bool) override {
        float min_x = 1e9f;
        for (int i = 0; i < count; ++i)
            for (int k = 0; k < 3; ++k) min_x = std::min(min_x, triangles[i][k].x + tx);
        draws.push_back({color, GetDrawingContext()->GetColorOp(), min_x});
    }
    std::vector<Draw> draws;
};

class BugAnimationsTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("xml/bugs.xml", bugs_xml);
        register_database("bugs", "xml/bugs.xml");
        kolta::verdane::register_farm_classes();
        BugAnimationSet::set_default_loader([this](const std::string& file) {
            loaded.insert(file);
            // A 16 x 16 quad right of and below the bug's point, playing half a second.
            return a3d_test::timed_animation("body", 0.5f);
        });
        saved_ = Bug::random_source();
        Bug::random_source().rand = [this] { return next_rand++; };
    }
    void TearDown() override {
        Bug::random_source() = saved_;
        BugAnimationSet::set_default_loader({});
        FarmDataTest::TearDown();
    }
    std::shared_ptr<Bug> bug(const std::string& name, Farm* farm = nullptr) {
        auto b = std::make_shared<Bug>(name, PointF{100.0f, 100.0f}, farm);
        b->init();
        return b;
    }
    static std::vector<std::string> names_of(const Bug& b, const std::string& state) {
        std::vector<std::string> names;
        for (const auto& [index, name] : b.groups().at(state).names) names.push_back(name);
        return names;
    }

    std::set<std::string> loaded;
    int next_rand = 0;

private:
    BugRandom saved_;
};

TEST_F(BugAnimationsTest, NumberedHitAndBiteVariantsJoinTheirStates) {
    auto b = bug("shown");
    EXPECT_EQ(names_of(*b, "hit"), (std::vector<std::string>{"hit", "hit_1", "hit_2"}));
    EXPECT_EQ(names_of(*b, "eat"), (std::vector<std::string>{"eat", "eat_1", "eat_2"}));
    EXPECT_TRUE(loaded.count("data/bugs/shown/hit_2_right.a3d"));
    EXPECT_TRUE(loaded.count("data/bugs/shown/eat_1_right.a3d"));
    // Reloading "eat" for a new speed keeps the three choices.
    b->set_speed(20.0f);
    b->update(0.0f);
    EXPECT_EQ(names_of(*b, "eat"), (std::vector<std::string>{"eat", "eat_1", "eat_2"}));
    // Each hit draws again among the three.
    std::set<std::int32_t> chosen;
    for (int i = 0; i < 6; ++i) {
        b->damage(0.1f, 1.0f, false);
        chosen.insert(b->groups().at("hit").current);
    }
    EXPECT_EQ(chosen, (std::set<std::int32_t>{0, 1, 2}));
}

TEST_F(BugAnimationsTest, TheAuraTintsAndScalesTheAdditiveDraw) {
    auto b = bug("shown");
    auto aura = std::make_shared<Aura>();
    aura->set_life_k(2.0f);    // A = 0.2
    aura->set_attack_k(3.0f);  // R = 1
    aura->set_speed_k(1.5f);   // B = 0.25
    aura->set_prizes_count(2);  // G = 0.25
    b->set_aura(aura);
    b->update(0.01f);
    RecordingImage image;
    Fw::Graphics g(&image);
    g.SetColorOp(4);
    b->draw(g);
    ASSERT_FALSE(image.draws.empty());
    for (const auto& draw : image.draws) {
        EXPECT_EQ(draw.color_op, 7);
        EXPECT_EQ(draw.color, Fw::Color(255, 64, 64, 255));
    }
    EXPECT_EQ(g.GetColorOp(), 4) << "the previous colour operation comes back";
    EXPECT_FLOAT_EQ(b->current_spot()->scale(), 1.2f);
    image.draws.clear();
    b->damage(b->life(), 1.0f, false);
    EXPECT_TRUE(b->is_dead());
    b->draw(g);
    EXPECT_TRUE(image.draws.empty()) << "a dead bug is hidden";
}

// An aura at rest adds no tint: the bug is drawn as its picture is, under the colour
// operation it found, so that a grey copy of the field made without the device (under a
// pause or a menu) shows the bug and no black blot; with a tint the additive draw comes
// back.
TEST_F(BugAnimationsTest, AnAuraAtRestDrawsThePictureAsItIsWithoutTheAdditiveDraw) {
    auto b = bug("shown");
    auto aura = std::make_shared<Aura>();
    b->set_aura(aura);
    b->update(0.01f);
    RecordingImage image;
    Fw::Graphics g(&image);
    g.SetColorOp(4);
    b->draw(g);
    ASSERT_FALSE(image.draws.empty());
    for (const auto& draw : image.draws) {
        EXPECT_EQ(draw.color_op, 4);
        EXPECT_EQ(draw.color, Fw::Color(255, 255, 255, 255));
    }
    aura->set_attack_k(3.0f);
    image.draws.clear();
    b->draw(g);
    ASSERT_FALSE(image.draws.empty());
    EXPECT_EQ(image.draws.front().color_op, 7);
    EXPECT_EQ(image.draws.front().color, Fw::Color(255, 0, 0, 255));
    aura->set_attack_k(1.0f);
    image.draws.clear();
    b->draw(g);
    ASSERT_FALSE(image.draws.empty());
    EXPECT_EQ(image.draws.front().color_op, 4) << "the tint gone, the picture as it is again";
    EXPECT_EQ(image.draws.front().color, Fw::Color(255, 255, 255, 255));
}

TEST_F(BugAnimationsTest, TheHitTestFollowsTheAnimationAndItsMirroring) {
    auto b = bug("shown");
    b->update(0.01f);
    ASSERT_EQ(b->direction(), 2);
    RecordingImage image;
    Fw::Graphics g(&image);
    b->draw(g);
    ASSERT_FALSE(image.draws.empty());
    // The quad lies right of the bug's point unmirrored.
    EXPECT_GE(image.draws.front().min_x, 99.0f);
    EXPECT_TRUE(b->hit_test({108, 92}) || b->hit_test({108, 108}));
    const bool below = b->hit_test({108, 108});
    const int y = below ? 108 : 92;
    EXPECT_FALSE(b->hit_test({92, y}));
    EXPECT_FALSE(b->hit_test({140, y}));
    // Facing left the animation is mirrored: the left side hits, the right one misses.
    FakeGame game;
    Farm farm(&game);
    game.farm = &farm;
    farm.way_map().init(400, 400, 10, 10);
    auto walker = bug("shown", &farm);
    walker->mover().approach_point({40, 100});
    for (int i = 0; i < 50 && !walker->mover().path_empty(); ++i) walker->update(0.1f);
    ASSERT_EQ(walker->direction(), 0);
    const PointI at = rounded(walker->position());
    EXPECT_TRUE(walker->hit_test({at.x - 8, at.y + y - 100}));
    EXPECT_FALSE(walker->hit_test({at.x + 8, at.y + y - 100}));
}

TEST_F(BugAnimationsTest, AFlyingArrivalLandsNearbyAndIsDrawnAsTheEffectAboveAll) {
    use_databases("<root><effects><bugs><flyer time=\"1\"/></bugs></effects></root>");
    FakeGame game;
    Farm farm(&game);
    game.farm = &farm;
    farm.way_map().init(400, 400, 10, 10);
    auto b = bug("flyer", &farm);
    const auto& effect = b->start_effect_object();
    ASSERT_TRUE(effect);
    const PointF landing = b->position();
    const WayMap::NodeIndex cell = farm.way_map().cell_of(rounded(landing));
    EXPECT_EQ(farm.way_map().position_of(cell), rounded(landing)) << "it lands on a cell's point";
    EXPECT_TRUE(farm.way_map().is_free(cell.x, cell.y));
    EXPECT_LE(distance(landing, PointF{100.0f, 100.0f}), 60.0f + 15.0f);
    b->update(0.25f);
    EXPECT_FALSE(effect->is_finished());
    EXPECT_EQ(b->depth_key(), static_cast<int>(effect->current_point().y) + 8000);
    EXPECT_EQ(b->position(), landing) << "the bug waits while it flies";
    EXPECT_TRUE(b->mover().path_empty());
    for (int i = 0; i < 8; ++i) b->update(0.25f);
    EXPECT_TRUE(effect->is_finished());
    EXPECT_EQ(b->depth_key(), static_cast<int>(b->position().y));
}

TEST_F(BugAnimationsTest, DesignModeOffersTheSidesAndTheBehaviours) {
    kolta::properties::PropertyValueSelecters selecters;
    kolta::properties::set_property_value_selecters(&selecters);
    auto b = bug("shown");
    kolta::properties::set_property_value_selecters(nullptr);
    const auto sides = std::dynamic_pointer_cast<kolta::properties::StringsContainerPropertyValueSelecter>(
        selecters.find("root/bugs/shown", "bug_attacks_directions"));
    ASSERT_TRUE(sides);
    EXPECT_EQ(sides->choices(), (std::vector<std::string>{"down", "up", "left", "right", "down_left", "down_right",
                                                          "up_left", "up_right"}));
    const auto behaviours = std::dynamic_pointer_cast<BugsBehavioursListPropertyValueSelecter>(
        selecters.find("root/bugs/shown", "behaviours"));
    ASSERT_TRUE(behaviours);
    ASSERT_EQ(behaviours->item_count(), 2);
    EXPECT_STREQ(behaviours->item(0), "pour_on_die");
    EXPECT_STREQ(behaviours->item(1), "change_animation_by_life");
    EXPECT_EQ(behaviours->item(2), nullptr);
    EXPECT_EQ(behaviours->item(-1), nullptr);
}

// A farm with one planted ridge whose tree bears four apples.
class BugFieldAnimationsTest : public BugAnimationsTest {
protected:
    void SetUp() override {
        BugAnimationsTest::SetUp();
        use_databases(plants_xml);
        farm = std::make_unique<Farm>(&game);
        game.farm = farm.get();
        farm->way_map().init(400, 700, 10, 10);
        ridge = std::make_shared<Ridge>(PointI{200, 200}, SizeI{20, 20}, nullptr, "", farm.get());
        plant = std::make_shared<Vegetation>();
        plant->init_kind("tree", "loc");
        for (int i = 0; i < 4; ++i) plant->products()->add_product("", i);
        ridge->set_vegetation(plant);
        farm->add_ridge(ridge);
    }
    void TearDown() override {
        farm.reset();
        BugAnimationsTest::TearDown();
    }
    int apples() const { return static_cast<int>(plant->products()->products().size()); }

    FakeGame game;
    std::unique_ptr<Farm> farm;
    std::shared_ptr<Ridge> ridge;
    std::shared_ptr<Vegetation> plant;
};

TEST_F(BugFieldAnimationsTest, AProductGoesAtTheFirstAndAtEveryDamagingBite) {
    ASSERT_EQ(apples(), 4);
    auto b = bug("cropper", farm.get());
    b->mover().set_position(200.0f, 260.0f);
    for (int i = 0; i < 200 && !b->mover().attacking(); ++i) b->mover().update(0.05f);
    ASSERT_TRUE(b->mover().attacking());
    b->mover().update(0.05f);
    EXPECT_EQ(b->bitten_ridge(), ridge.get());
    EXPECT_EQ(plant->life(), 10.0f) << "the first due bite deals nothing";
    EXPECT_EQ(apples(), 3);
    b->mover().update(0.05f);
    EXPECT_EQ(plant->life(), 9.0f);
    EXPECT_EQ(apples(), 2);
    // While the countdown runs nothing more goes.
    for (int i = 0; i < 5; ++i) b->mover().update(0.05f);
    EXPECT_EQ(apples(), 2);
    for (int i = 0; i < 20 && plant->life() == 9.0f; ++i) b->mover().update(0.05f);
    EXPECT_EQ(plant->life(), 8.0f);
    EXPECT_EQ(apples(), 1);
}

TEST_F(BugFieldAnimationsTest, TheLureCallsBugsWithinItsRingOnceForEachPoint) {
    farm->set_enticing_mode(true, 100.0f);
    auto b = bug("cropper", farm.get());
    ASSERT_EQ(b->click_radius(), 25);
    b->mover().set_position(100.0f, 500.0f);
    b->mover().set_lure_point({200, 500});
    b->mover().update(0.0f);
    ASSERT_FALSE(b->mover().path_empty());
    // The probe starts one cell below the lure's own cell.
    EXPECT_EQ(b->mover().target_position(), (PointI{200, 510}));
    EXPECT_EQ(b->mover().target_ridge(), nullptr) << "a lured bug picks no plant";
    // The same point again does not start a new approach from where the bug stands now.
    const auto first = b->mover().path().front();
    b->mover().set_position(150.0f, 550.0f);
    b->mover().update(0.0f);
    EXPECT_EQ(b->mover().path().front(), first);
    // Closer than the click radius, or beyond the ring, the lure is ignored: the bug goes for the plant.
    for (const PointI lure : {PointI{160, 550}, PointI{300, 550}}) {
        auto other = bug("cropper", farm.get());
        other->mover().set_position(150.0f, 550.0f);
        other->mover().set_lure_point(lure);
        other->mover().update(0.0f);
        EXPECT_EQ(other->mover().target_ridge(), ridge.get()) << lure.x;
    }
}

TEST_F(BugFieldAnimationsTest, TheBossEatsAPlantInItsNumberOfBites) {
    BossBug boss("eater", {0.0f, 584.0f}, farm.get());
    std::vector<float> lives;
    for (int i = 0; i < 200 && !plant->is_dead(); ++i) {
        const float before = plant->life();
        boss.update(0.1f);
        if (plant->life() != before) lives.push_back(plant->life());
    }
    ASSERT_EQ(lives.size(), 3u);
    EXPECT_GT(lives[1], 0.0f);
    EXPECT_TRUE(plant->is_dead()) << "the third eat kills";
    EXPECT_EQ(lives[2], 0.0f);
}

}  // namespace
