// Where a plant stands and how it is drawn: zoom and pivot from its animation, the depth
// key of its ridge row, the red silhouette of a thirsty plant, the state's linked parts,
// the renderer's saved form and the pour hit test with a mask.
#include "verdane/vegetation/vegetation_state_renderable.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "framework/images/graphics.h"
#include "kolta/crt_rand.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/io/ptr_io.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/vegetation_a3d_visual_object.h"
#include "verdane/vegetation/plant_fixture.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_function.h"

namespace {

using namespace farm_fakes;
using namespace vegetation_fakes;

const char* const kinds = R"(<root><vegetations>
  <herb height="100" image_offset="10; -20" hunger_min="20" hunger_max="20" functions="normal">
    <linked><normal linked_count="2"><linked.00001 offset="3; 4" draw_priority="-1"/>
      <linked.00002 draw_priority="1"/></normal></linked>
  </herb>
  <pivoted height="100" image_offset="10; -20" functions="normal"/>
  <plain image_offset="10; -20" mask_offset="-100; 0" functions="normal"/>
</vegetations>
<locations><loc><farm><ridges><ridge_1 position="100; 100" dimensions="60; 40"/></ridges></farm></loc></locations>
</root>)";

// Every triangle draw with its colour and the colour operation it was made under.
class RecordingImage : public Fw::Image {
public:
    struct Draw {
        Fw::Color color;
        int color_op;
    };
    RecordingImage() {
        mWidth = 800;
        mHeight = 600;
    }
    void BlitTriangles(Fw::Image*, const Fw::TriVertex (*)[3], int32_t, const Fw::Rect&, const Fw::Color& color,
                       int32_t, float, float, bool) override {
        draws.push_back({color, GetDrawingContext()->GetColorOp()});
    }
    std::vector<Draw> draws;
};

// A white quad 100 wide and 200 tall standing on its origin, with a pivot when asked.
std::shared_ptr<kolta::fw::a3d::Animation> standing_quad(bool pivot) {
    auto animation = std::make_shared<kolta::fw::a3d::Animation>();
    animation->objects.push_back(a3d_test::quad_object("plant", -50, 0, 50, 200, 0, a3d_test::solid_image(4, 4, 0xFFFFFFFFu)));
    if (pivot) animation->nodes["pivot_point"].set_position({10, 20, 0});
    return animation;
}

class VegetationDrawingTest : public PlantTest {
protected:
    void SetUp() override {
        set_up(kinds, 3, SizeI{60, 40});
        animations["data/vegetations_a3d/herb/herb.a3d"] = standing_quad(false);
        animations["data/vegetations_a3d/herb/linked_1.a3d"] = standing_quad(false);
        animations["data/vegetations_a3d/pivoted/pivoted.a3d"] = standing_quad(true);
        set_farm_animation_loader([this](const std::string& name) {
            auto it = animations.find(name);
            return it == animations.end() ? nullptr : it->second;
        });
    }
    void TearDown() override {
        set_farm_animation_loader({});
        PlantTest::TearDown();
    }
    static void make_thirsty(Vegetation& p) {
        for (int i = 0; i < 60 && !(p.is_hungry() && p.water_left() <= 0.0f); ++i) p.update(1.0f);
        ASSERT_TRUE(p.is_hungry());
        ASSERT_GT(p.water_period(), 0.0f);
        ASSERT_EQ(p.water_left(), 0.0f);
    }

    std::map<std::string, std::shared_ptr<kolta::fw::a3d::Animation>> animations;
};

TEST(ThirstTint, TheRedOverlayGrowsOnceAQuarterOfTheWaterIsLeft) {
    const std::pair<float, int> cases[] = {{1.0f, 0}, {0.3f, 0}, {0.25f, 0}, {0.1f, 115}, {0.05f, 153}, {0.0f, 191}};
    for (const auto& [share, alpha] : cases) EXPECT_EQ(thirst_alpha(share), alpha) << share;
}

TEST_F(VegetationDrawingTest, ThePlantStandsAtItsPivotAndIsDrawnItsOwnHeight) {
    const PointF centre = ridge->center_position_f();
    // No animation: nothing was measured, the zoom is 1 and image_offset places it.
    auto plain = plant("plain");
    EXPECT_EQ(plain->zoom(), 1.0f);
    EXPECT_FLOAT_EQ(plain->position_f().x, centre.x + 10.0f);
    EXPECT_FLOAT_EQ(plain->position_f().y, centre.y - 20.0f);

    // A 200-pixel animation drawn 100 tall: zoom about 0.5, and image_offset at that zoom.
    auto herb = plant("herb");
    const float measured = herb->a3d_anim_dimensions().y;
    EXPECT_NEAR(measured, 200.0f, 1.0f);
    const float zoom = 100.0f / measured;
    EXPECT_FLOAT_EQ(herb->zoom(), zoom);
    EXPECT_FLOAT_EQ(herb->position_f().x, centre.x + 10.0f * zoom);
    EXPECT_FLOAT_EQ(herb->position_f().y, centre.y - 20.0f * zoom);

    // A "pivot_point" wins over image_offset: the plant moves the other way by it.
    auto pivoted = plant("pivoted");
    const auto pivot = animations["data/vegetations_a3d/pivoted/pivoted.a3d"]->get_object_position("pivot_point", 0.0f);
    ASSERT_NE(pivot.x, 0.0f);
    EXPECT_FLOAT_EQ(pivoted->position_f().x, centre.x - pivot.x * zoom);
    EXPECT_FLOAT_EQ(pivoted->position_f().y, centre.y - pivot.y * zoom);

    EXPECT_EQ(herb->depth_key(), ridge->center_position().y - 20);
    herb->visual_object().update(0.0f);
    EXPECT_EQ(herb->visual_object().cached_depth(), herb->depth_key());
}

TEST_F(VegetationDrawingTest, AThirstyPlantIsDrawnAgainAsARedSilhouette) {
    auto herb = plant("herb");
    RecordingImage target;
    Fw::Graphics g(&target);
    g.SetColorOp(4);
    herb->draw(g);
    ASSERT_EQ(target.draws.size(), 1u) << "a plant that does not want water is drawn once";

    make_thirsty(*herb);
    target.draws.clear();
    herb->draw(g);
    ASSERT_EQ(target.draws.size(), 2u);
    EXPECT_EQ(target.draws[0].color, Fw::Color(255, 255, 255, 255));
    EXPECT_EQ(target.draws[0].color_op, 4);
    EXPECT_EQ(target.draws[1].color, Fw::Color(255, 0, 0, 191));
    EXPECT_EQ(target.draws[1].color_op, 3);
    EXPECT_EQ(g.GetColorOp(), 4) << "the colour operation is restored";
    EXPECT_EQ(herb->current_animation()->get_color(), Fw::Color(255, 255, 255, 255));
}

TEST_F(VegetationDrawingTest, LinkedPartsSortAroundThePlantAndShareItsTint) {
    auto herb = plant("herb");
    auto renderer = herb->state_renderer();
    ASSERT_TRUE(renderer);
    const auto& parts = renderer->linked_parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->offset().x, 3);
    EXPECT_EQ(parts[0]->offset().y, 4);
    EXPECT_EQ(parts[0]->depth_key(), herb->depth_key() - 1);
    EXPECT_EQ(parts[1]->depth_key(), herb->depth_key() + 1);
    EXPECT_TRUE(parts[0]->render());
    EXPECT_FALSE(parts[1]->render()) << "linked_2.a3d does not exist";

    RecordingImage target;
    Fw::Graphics g(&target);
    parts[1]->update(0.1f);
    parts[1]->draw(g);
    EXPECT_TRUE(target.draws.empty());
    EXPECT_EQ(parts[1]->cached_depth(), herb->depth_key() + 1);

    make_thirsty(*herb);
    parts[0]->draw(g);
    ASSERT_EQ(target.draws.size(), 2u);
    EXPECT_EQ(target.draws[1].color, Fw::Color(255, 0, 0, 191));
    const PointF at = herb->position_f();
    EXPECT_EQ(parts[0]->render()->get_position().x, static_cast<float>(static_cast<int>(at.x + 0.5f) + 3));
    EXPECT_EQ(parts[0]->render()->get_position().y, static_cast<float>(static_cast<int>(at.y + 0.5f) + 4));
}

TEST_F(VegetationDrawingTest, ARendererKeepsItsForceBrakeAndRebuildsItsPartsWhenLoaded) {
    auto herb = plant("herb");
    herb->set_force_brake_by_state(0x101);
    EXPECT_TRUE(herb->state_renderer()->force_brake()) << "the low 8 bits";
    const std::string bytes = saved(herb);
    auto copy = loaded(bytes);
    ASSERT_TRUE(copy);
    auto renderer = copy->state_renderer();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->force_brake());
    EXPECT_EQ(renderer->vegetation(), copy.get());
    EXPECT_EQ(renderer->linked_parts().size(), 2u);
    EXPECT_TRUE(dynamic_cast<NormalVegetationStateRenderable*>(renderer.get()));

    EXPECT_EQ(saved(copy), bytes);
}

TEST_F(VegetationDrawingTest, APourMaskCountsFromAlpha250AndTheRidgeEdgesAreOutside) {
    host.images["data/vegetations/masks/plain"] = a3d_test::split_image(4, 4, 0xF9FFFFFFu, 0xFAFFFFFFu);
    auto p = plant("plain");
    ASSERT_TRUE(p->pour_mask());
    // The mask lies 100 pixels right of the plant point (mask_offset -100), off the ridge,
    // so only the mask answers there.
    const PointI at = ridge->center_position();
    EXPECT_FALSE(p->inside_for_pour(PointI{at.x + 101, at.y}, *ridge)) << "alpha 249";
    EXPECT_TRUE(p->inside_for_pour(PointI{at.x + 102, at.y}, *ridge)) << "alpha 250";
    EXPECT_FALSE(p->inside_for_pour(PointI{at.x + 104, at.y}, *ridge));

    const PointI corner = ridge->position();
    const SizeI size = ridge->dimensions();
    EXPECT_TRUE(p->inside_for_pour(corner, *ridge));
    EXPECT_FALSE(p->inside_for_pour(PointI{corner.x + size.width, corner.y}, *ridge));
    EXPECT_FALSE(p->inside_for_pour(PointI{corner.x, corner.y + size.height}, *ridge));
}

}  // namespace
