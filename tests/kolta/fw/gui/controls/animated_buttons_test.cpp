#include "kolta/fw/gui/controls/animated_buttons.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/skins/loaders.h"

namespace {

Fw::MemoryImage* created(Fw::MemoryImage* image, int width, int height) {
    image->Create(width, height);
    return image;
}

using kolta::fw::Animation3dButton;
using kolta::fw::StaticAnimation3D;
using kolta::fw::WinPushButton;

TEST(Animation3dButtonTest, AnimationsByStateAndOneClock) {
    Animation3dButton button;
    auto normal = std::make_shared<kolta::fw::a3d::Animation>();
    button.set_state_animation(0, normal);
    EXPECT_EQ(button.get_state_animation(0), normal);
    EXPECT_FALSE(button.get_state_animation(2)) << "empty past the end";
    button.on_update(0.5f);
    EXPECT_FLOAT_EQ(button.get_time(), 0) << "the clock runs only when animated";
    button.advance_time(0.25f);
    button.set_animate(true);
    button.on_update(0.5f);
    EXPECT_FLOAT_EQ(button.get_time(), 0.75f);
    button.set_reset_time_on_state_change(true);
    button.set_selected(true);
    EXPECT_FLOAT_EQ(button.get_time(), 0);
    EXPECT_FLOAT_EQ(button.get_current_play_time(), 0) << "no animation for the selected state";
}

// Animations by name, each asked name recorded.
class RecordingAnimations : public kolta::fw::Animation3dLoader {
public:
    std::shared_ptr<kolta::fw::a3d::Animation> load(const std::string& name) override {
        asked.push_back(name);
        return name.empty() ? nullptr : std::make_shared<kolta::fw::a3d::Animation>();
    }
    std::vector<std::string> asked;
};

TEST(Animation3dButtonPropTest, StateAnimationsComeFromThePropertiesThroughTheLoader) {
    gui_test::Scratch scratch("animation_button_prop");
    gui_test::PropertyDatabases databases(
        scratch, "<root/>",
        "<root><hint animation_normal=\"idle\" animation_selected=\"pressed\" "
        "reset_time_on_state_change=\"true\"/></root>");
    auto loader = std::make_shared<RecordingAnimations>();
    kolta::fw::Animation3dButtonProp button("root/hint", loader, kolta::fw::lang_property_manager_id);
    EXPECT_EQ(loader->asked, (std::vector<std::string>{"idle", "", "pressed", ""}));
    EXPECT_TRUE(button.get_state_animation(0));
    EXPECT_FALSE(button.get_state_animation(1));
    EXPECT_TRUE(button.get_state_animation(2));
    button.advance_time(1);
    button.set_selected(true);
    EXPECT_FLOAT_EQ(button.get_time(), 0) << "the stored reset flag applies";

    kolta::fw::Animation3dButtonProp without("root/hint", nullptr, kolta::fw::lang_property_manager_id);
    EXPECT_FALSE(without.get_state_animation(0)) << "no loader: the properties are ignored";
}

struct WinPushButtonDraw : ::testing::Test {
    WinPushButtonDraw() {
        button.set_dimensions({40, 20});
    }
    Fw::Color at(int x, int y) { return target.get_pixel(x, y); }
    Fw::MemoryImage target{nullptr};
    Fw::Graphics g{created(&target, 40, 20)};
    WinPushButton button;
};

TEST_F(WinPushButtonDraw, RaisedAndPressedBevels) {
    button.on_draw(&g);
    EXPECT_EQ(at(0, 0), Fw::Color(255, 255, 255));
    EXPECT_EQ(at(39, 10), Fw::Color(64, 64, 64));
    EXPECT_EQ(at(38, 10), Fw::Color(128, 128, 128));
    EXPECT_EQ(at(10, 10), Fw::Color(212, 208, 200));
    button.set_selected(true);
    button.on_draw(&g);
    EXPECT_EQ(at(0, 5), Fw::Color(64, 64, 64)) << "pressed: dark top and left";
    EXPECT_EQ(at(38, 10), Fw::Color(212, 208, 200));
}

TEST(StaticAnimation3DTest, WithoutARenderNothingHappensAndWithOneTheClockRuns) {
    StaticAnimation3D empty;
    Fw::MemoryImage target(nullptr);
    target.Create(4, 4);
    Fw::Graphics g(&target);
    empty.on_update(1);
    empty.on_draw(&g);
    auto render = std::make_shared<kolta::fw::a3d::AnimationRender>();
    StaticAnimation3D shown(render);
    shown.on_update(0.5f);
    EXPECT_FLOAT_EQ(render->get_time(), 0.5f);
}

}  // namespace
