#include "verdane/widgets/a3d_button_spot.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/skins/loaders.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace {

using a3d_test::quad_object;
using kolta::fw::BasicButton;
using kolta::fw::a3d::Animation;
using kolta::verdane::VDA3DButtonSpot;
using kolta::verdane::VDProgressA3DButtonSpot;
using kolta::verdane::VDResourceManager;
using Point = kolta::math::Point2<int>;
using Size = kolta::math::Dimensions2<int>;

// An animation of one quad covering (0, 0)..(width, height) on screen, textured "name.png".
std::shared_ptr<Animation> quad_animation(const std::string& name, int width, int height,
                                          std::shared_ptr<Fw::Image> image, float seconds = 1.0f) {
    auto animation = std::make_shared<Animation>();
    auto quad = quad_object(name, 0.5f, -height - 0.5f, width + 0.5f, -0.5f, 0, std::move(image));
    quad->transformation.begin_key_time = 0;
    quad->transformation.end_key_time = seconds;
    quad->transformation.cycle = 0;
    animation->objects.push_back(quad);
    return animation;
}

class Animations : public kolta::fw::AnimationLoader {
public:
    std::shared_ptr<Animation> load(const std::string& name) override {
        auto found = known.find(name);
        return found == known.end() ? nullptr : found->second;
    }
    std::map<std::string, std::shared_ptr<Animation>> known;
};

std::shared_ptr<VDResourceManager> farm_fonts(std::shared_ptr<Fw::Font> font) {
    VDResourceManager::Backend b;
    b.image = [](const std::string&) { return nullptr; };
    b.font = [font](const std::string& path) -> std::shared_ptr<Fw::Font> {
        return path == "data/fonts/default.txt" ? font : nullptr;
    };
    b.animation = [](const std::string&) { return nullptr; };
    b.find_files = [](const std::string& pattern) {
        return pattern == "data/fonts/*.txt" ? std::vector<std::string>{"default.txt"} : std::vector<std::string>{};
    };
    b.loading_anim_count = [] { return 1; };
    b.queue_loading_animation = [](const std::string&) {};
    return std::make_shared<VDResourceManager>(b);
}

class A3dSpots : public ::testing::Test {
protected:
    A3dSpots()
        : scratch_("a3d_button_spots"),
          databases_(scratch_,
                     "<root><b>"
                     "<wide normal_image='wide' normal_position='50; 20' h_align='center'/>"
                     "<half normal_image='half' active_image='half2'/>"
                     "<keep normal_image='half' active_image='half2' reset_time_on_change='false' "
                     "active_need_update='false'/>"
                     "<timed normal_image='timed'/>"
                     "<label normal_image='half' active_image='half2' disabled_image='none' text_path='root/texts/go' "
                     "texture_name='half.png' font_name='caption' normal_text_color='255; 0; 0'/>"
                     "</b></root>"),
          skins_(scratch_, "<root/>", "<root><texts><go>Go</go></texts></root>") {
        Fw::InitTriangleFillers();
        animations->known["wide"] = quad_animation("wide", 101, 10, a3d_test::solid_image(4, 4, 0xFFFFFFFFu));
        animations->known["half"] =
            quad_animation("half", 20, 10, a3d_test::split_image(16, 16, 0xFFFF0000u, 0x00000000u));
        animations->known["half2"] =
            quad_animation("half", 20, 10, a3d_test::split_image(16, 16, 0xFFFF0000u, 0x00000000u));
        animations->known["timed"] = quad_animation("timed", 8, 8, a3d_test::solid_image(4, 4, 0xFFFFFFFFu), 2.0f);
    }

    std::shared_ptr<VDA3DButtonSpot> spot(const std::string& name) {
        return std::make_shared<VDA3DButtonSpot>(nullptr, nullptr, nullptr, nullptr, "root/b/" + name, common_id,
                                                 animations, false, resources);
    }
    std::shared_ptr<VDProgressA3DButtonSpot> progress(const std::string& name, bool countdown) {
        return std::make_shared<VDProgressA3DButtonSpot>(nullptr, nullptr, nullptr, nullptr, "root/b/" + name,
                                                         common_id, animations, false, countdown, resources);
    }
    void draw(VDA3DButtonSpot& s, BasicButton::State state = BasicButton::normal) {
        Fw::MemoryImage target;
        target.Create(8, 8);
        Fw::Graphics g(&target);
        s.draw(g, state);
    }

    const std::string common_id = kolta::fw::common_property_manager_id;
    std::shared_ptr<Animations> animations = std::make_shared<Animations>();
    std::shared_ptr<gui_test::BoxFont> font = std::make_shared<gui_test::BoxFont>(4, 6, 5);
    std::shared_ptr<VDResourceManager> resources = farm_fonts(font);

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST_F(A3dSpots, ASpotWithoutKeysDrawsNothingMeasuresNothingAndIsNeverHit) {
    auto bare = spot("bare");
    EXPECT_EQ(bare->render(BasicButton::normal), nullptr);
    EXPECT_EQ(bare->dimensions(BasicButton::normal), (Size{0, 0}));
    EXPECT_FALSE(bare->inside({0, 0}, BasicButton::normal));
    draw(*bare);
}

TEST_F(A3dSpots, ACentredSpotOneHundredAndOneWideAtAnchorFiftyStartsAtZero) {
    auto wide = spot("wide");
    EXPECT_EQ(wide->dimensions(BasicButton::normal), (Size{101, 10}));
    EXPECT_EQ(wide->position(BasicButton::normal), (Point{0, 20}));
    EXPECT_EQ(wide->dimensions(BasicButton::active), (Size{0, 0})) << "states do not borrow";
}

TEST_F(A3dSpots, OnlyVisiblePixelsAreHit) {
    auto half = spot("half");
    EXPECT_TRUE(half->inside({3, 5}, BasicButton::normal));
    EXPECT_FALSE(half->inside({16, 5}, BasicButton::normal)) << "transparent half";
    EXPECT_FALSE(half->inside({25, 5}, BasicButton::normal)) << "outside the animation";
    half->set_visible(false);
    EXPECT_FALSE(half->inside({3, 5}, BasicButton::normal));
}

TEST_F(A3dSpots, AChangeOfStateRestartsOrCarriesTheTime) {
    auto reset = spot("half");
    reset->update(0.3f, BasicButton::normal);
    EXPECT_FLOAT_EQ(reset->render(BasicButton::normal)->get_time(), 0.3f) << "the first update starts at 0";
    reset->update(0.2f, BasicButton::active);
    EXPECT_FLOAT_EQ(reset->render(BasicButton::active)->get_time(), 0.2f);
    EXPECT_FLOAT_EQ(reset->render(BasicButton::normal)->get_time(), 0.0f);

    auto keep = spot("keep");
    keep->update(0.3f, BasicButton::normal);
    keep->update(0.2f, BasicButton::active);
    EXPECT_FLOAT_EQ(keep->render(BasicButton::active)->get_time(), 0.3f) << "carried over, then frozen";
}

TEST_F(A3dSpots, ReplacingAnImageMeasuresEveryStateAgain) {
    auto wide = spot("wide");
    EXPECT_EQ(wide->position(BasicButton::normal), (Point{0, 20}));
    wide->set_image("timed", BasicButton::normal);
    EXPECT_EQ(wide->position(BasicButton::normal), (Point{46, 20}));
    wide->set_image("unknown", BasicButton::normal);
    EXPECT_EQ(wide->render(BasicButton::normal), nullptr);
    EXPECT_EQ(wide->position(BasicButton::normal), (Point{50, 20}));
}

TEST_F(A3dSpots, AProgressSpotDrawsItsFraction) {
    auto shown = progress("timed", false);
    shown->set_progress(0.5f);
    draw(*shown);
    EXPECT_FLOAT_EQ(shown->render(BasicButton::normal)->get_time(), 1.0f);
    EXPECT_FALSE(shown->is_finished());
    shown->set_progress(1.0f);
    EXPECT_TRUE(shown->is_finished());
}

// A slow charge draws the same frame until it has grown by a hundredth, so that the screen
// it stands on comes to rest between its steps.
TEST_F(A3dSpots, AProgressSpotMovesInWholeHundredths) {
    auto shown = progress("timed", false);
    shown->set_progress(0.503f);
    draw(*shown);
    const float first = shown->render(BasicButton::normal)->get_time();
    shown->set_progress(0.509f);
    draw(*shown);
    EXPECT_FLOAT_EQ(shown->render(BasicButton::normal)->get_time(), first);
    shown->set_progress(0.511f);
    draw(*shown);
    EXPECT_GT(shown->render(BasicButton::normal)->get_time(), first);
}

TEST_F(A3dSpots, ACountdownDrawsWhatHasPassedAndNothingAtItsEnd) {
    auto countdown = progress("timed", true);
    countdown->start_countdown(4.0f);
    countdown->update(0.5f, BasicButton::normal);
    countdown->update(0.5f, BasicButton::normal);
    draw(*countdown);
    EXPECT_FLOAT_EQ(countdown->render(BasicButton::normal)->get_time(), 0.5f) << "a quarter of 2 s";
    EXPECT_FALSE(countdown->is_finished());
    countdown->update(5.0f, BasicButton::normal);
    EXPECT_EQ(countdown->remaining(), 0.0f);
    EXPECT_TRUE(countdown->is_finished());
    draw(*countdown);
    EXPECT_FLOAT_EQ(countdown->render(BasicButton::normal)->get_time(), 0.5f) << "not drawn";
}

TEST_F(A3dSpots, ASkinTextIsWrittenIntoTheNamedTextureOfEveryStateWithAnAnimation) {
    auto label = spot("label");
    ASSERT_TRUE(label->text_image(BasicButton::normal));
    EXPECT_EQ(label->text_image(BasicButton::normal)->GetWidth(), 16);
    EXPECT_TRUE(label->text_image(BasicButton::active));
    EXPECT_FALSE(label->text_image(BasicButton::disabled)) << "no animation";
    ASSERT_FALSE(font->calls.empty());
    EXPECT_EQ(font->calls.back().text, L"Go");

    // A texture name the animation lacks leaves the images as they were.
    const auto before = label->text_image(BasicButton::normal);
    label->set_texture_name("other.png");
    EXPECT_EQ(label->text_image(BasicButton::normal), before);
}

}  // namespace
