#include "verdane/widgets/animation3d_progress_button.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/skins/loaders.h"

namespace {

using kolta::verdane::Animation3dProgressButton;
using kolta::verdane::Animation3dProgressButtonProp;

TEST(ProgressButton, TheDisabledLookCountsDown) {
    Animation3dProgressButton button;
    button.set_animation(3, a3d_test::timed_animation("countdown", 4.0f));
    EXPECT_EQ(button.animation_count(), 4u);
    button.set_enabled(false);
    EXPECT_LT(button.draw_time(), 0.0f) << "total 0 draws nothing";
    button.set_total_time(10.0f);
    EXPECT_FLOAT_EQ(button.draw_time(), 0.0f) << "10 of 10 left";
    button.set_remaining_time(0.0f);
    EXPECT_FLOAT_EQ(button.draw_time(), 4.0f) << "none left: the full play time";
    button.set_remaining_time(5.0f);
    EXPECT_FLOAT_EQ(button.draw_time(), 2.0f);
}

TEST(ProgressButton, FewerAnimationsThanTheStateDrawNothing) {
    Animation3dProgressButton button;
    button.set_animation(0, a3d_test::timed_animation("normal", 1.0f));
    button.set_time(0.5f);
    EXPECT_FLOAT_EQ(button.draw_time(), 0.5f);
    button.set_enabled(false);
    button.set_total_time(10.0f);
    EXPECT_LT(button.draw_time(), 0.0f);
}

TEST(ProgressButton, ASelectPressRestartsTheCountdownAndHoverDoesNot) {
    Animation3dProgressButton button;
    button.set_total_time(10.0f);
    button.set_remaining_time(3.0f);
    button.set_time(2.0f);
    button.on_activated();
    EXPECT_FLOAT_EQ(button.remaining_time(), 3.0f);
    EXPECT_FLOAT_EQ(button.time(), 0.0f);
    button.set_time(2.0f);
    button.on_deactivated();
    EXPECT_FLOAT_EQ(button.remaining_time(), 3.0f);
    button.on_selected();
    EXPECT_FLOAT_EQ(button.remaining_time(), 10.0f);
    EXPECT_FLOAT_EQ(button.time(), 0.0f);
}

class NamedAnimations : public kolta::fw::AnimationLoader {
public:
    std::shared_ptr<kolta::fw::a3d::Animation> load(const std::string& name) override {
        const auto found = animations.find(name);
        return found == animations.end() ? nullptr : found->second;
    }
    std::map<std::string, std::shared_ptr<kolta::fw::a3d::Animation>> animations;
};

TEST(ProgressButton, ThePropVariantReadsItsAnimationsFromTheLayout) {
    gui_test::Scratch scratch("widgets_progress_button");
    gui_test::PropertyDatabases databases(
        scratch, "<root><pb position='4; 5' dimensions='30; 20' animation_normal='n' animation_disabled='d'/></root>");
    auto loader = std::make_shared<NamedAnimations>();
    loader->animations["n"] = a3d_test::timed_animation("n", 1.0f);
    loader->animations["d"] = a3d_test::timed_animation("d", 8.0f);
    Animation3dProgressButtonProp button("root/pb", loader, kolta::fw::common_property_manager_id);
    EXPECT_EQ(button.get_position(), (kolta::math::Point2<int>{4, 5}));
    EXPECT_EQ(button.animation_count(), 4u);
    EXPECT_TRUE(button.is_editable());
    button.set_enabled(false);
    button.set_total_time(2.0f);
    button.set_remaining_time(1.0f);
    EXPECT_FLOAT_EQ(button.draw_time(), 4.0f);
}

}  // namespace
