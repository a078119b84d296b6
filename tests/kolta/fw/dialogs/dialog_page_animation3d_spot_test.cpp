#include "kolta/fw/dialogs/dialog_page_animation3d_spot.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/dialogs/fakes.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using kolta::fw::a3d::Animation;
using kolta::fw_game::gui::DialogPageAnimation3dSpot;

// Dialog resources that also hand out animations by name.
class AnimatedResources : public dialogs_test::Resources {
public:
    std::shared_ptr<Animation> animation(const std::string& name, bool common) override {
        requests.push_back("animation " + name + (common ? " common" : ""));
        const auto found = animations.find(name);
        return found == animations.end() ? nullptr : found->second;
    }
    std::map<std::string, std::shared_ptr<Animation>> animations;
};

// A white quad of the size at the origin, its left half transparent.
std::shared_ptr<Animation> half_quad(float width, float height) {
    auto animation = std::make_shared<Animation>();
    animation->objects.push_back(a3d_test::quad_object("quad", 0, -height, width, 0, 0,
                                                       a3d_test::split_image(4, 4, 0x00000000u, 0xFFFFFFFFu)));
    return animation;
}

class DialogPageAnimation3dSpotTest : public ::testing::Test {
protected:
    DialogPageAnimation3dSpotTest() {
        Fw::InitTriangleFillers();
        resources.animations["figure"] = half_quad(20, 20);
        target = dialogs_test::solid_image(64, 64, 0);
    }
    std::unique_ptr<DialogPageAnimation3dSpot> spot(bool design_mode = false) {
        return std::make_unique<DialogPageAnimation3dSpot>(&resources, nullptr, "root/a", kDialogs, design_mode);
    }
    void draw(DialogPageAnimation3dSpot& s) {
        Fw::Graphics g(target.get());
        s.on_draw(&g);
    }

    AnimatedResources resources;
    std::shared_ptr<Fw::MemoryImage> target;
};

TEST_F(DialogPageAnimation3dSpotTest, AMissingAnimationDrawsNothingUntilAKnownNameIsSet) {
    Databases db(R"(<a animation="nobody" position="10; 10"/>)");
    auto s = spot();
    draw(*s);
    EXPECT_FALSE(s->render());
    EXPECT_FALSE(s->inside({25, 15}));
    EXPECT_EQ(resources.requests, (std::vector<std::string>{"animation nobody", "animation nobody"}))
        << "a failed load is tried again";
    db.set("root/a", "animation", "figure");
    EXPECT_FALSE(s->render()) << "loaded at the next draw";
    draw(*s);
    ASSERT_TRUE(s->render());
    EXPECT_EQ(s->render()->get_position().x, 10.0f);
}

TEST_F(DialogPageAnimation3dSpotTest, TheAlphaTintsTheRenderAndZeroDrawsNothing) {
    Databases db(R"(<a animation="figure"/>)");
    auto s = spot();
    struct Case {
        float alpha;
        int expected;
    };
    for (const Case c : {Case{0.5f, 128}, Case{1.0f, 255}, Case{0.25f, 64}}) {
        s->set_alpha(c.alpha);
        draw(*s);
        ASSERT_TRUE(s->render());
        EXPECT_EQ(s->render()->get_color().ToARGB(), (uint32_t(c.expected) << 24) | 0xFFFFFFu) << c.alpha;
    }
    s->set_alpha(0);
    s->render()->set_color(Fw::Color(1, 2, 3, 4));
    draw(*s);
    EXPECT_EQ(s->render()->get_color().mAlpha, 4) << "an invisible spot does not draw";
}

TEST_F(DialogPageAnimation3dSpotTest, InDesignModeTheBoundsRoundedSetTheDimensions) {
    resources.animations["wide"] = half_quad(100.5f, 40.4f);
    Databases db(R"(<a animation="wide" dimensions="5; 5"/>)");
    auto s = spot(true);
    draw(*s);
    const auto bounds = s->render()->animation()->dimensions(0);
    ASSERT_FLOAT_EQ(bounds.right - bounds.left, 100.5f);
    EXPECT_EQ(s->rect().get_dimensions(), (std::pair<int, int>{101, 40}));
    auto plain = std::make_unique<DialogPageAnimation3dSpot>(&resources, nullptr, "root/a", kDialogs, false);
    db.set("root/a", "dimensions", "5; 5");
    draw(*plain);
    EXPECT_EQ(plain->rect().get_dimensions(), (std::pair<int, int>{5, 5}));
}

TEST_F(DialogPageAnimation3dSpotTest, DyingReleasesTheAnimationOnlyWhenAsked) {
    Databases db(R"(<a animation="figure" common_resource="true" unload_resource_on_die="true"/><b animation="figure"/>)");
    auto s = spot();
    s->on_die();
    EXPECT_EQ(resources.released, (std::vector<std::string>{"figure"}));
    DialogPageAnimation3dSpot kept(&resources, nullptr, "root/b", kDialogs, false);
    kept.on_die();
    EXPECT_EQ(resources.released.size(), 1u);
}

TEST_F(DialogPageAnimation3dSpotTest, OnlyOpaquePixelsAreInside) {
    Databases db(R"(<a animation="figure" position="10; 10"/>)");
    auto s = spot();
    EXPECT_FALSE(s->inside({13, 15})) << "the transparent half";
    EXPECT_TRUE(s->inside({25, 15}));
    EXPECT_FALSE(s->inside({45, 15})) << "outside the bounds";
}

}  // namespace
