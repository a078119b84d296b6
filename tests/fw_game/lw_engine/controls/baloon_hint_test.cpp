#include "fw_game/lw_engine/controls/baloon_hint.h"

#include <gtest/gtest.h>

#include "framework/images/memory_image.h"
#include "fw_game/fakes.h"
#include "fw_game/image_renderable.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game_session.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"

namespace {

using kolta::fw_game::ImageRenderable;
using kolta::fw_game::lw_engine::BaloonHint;

// A balloon at "root/balloon" framed by "root/frame", on a session whose added
// renderables are kept.
class BaloonHintTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        write_file("common.xml", "<root><balloon tooltip_base=\"root/frame\" text_key=\"root/no/text\" width=\"200\""
                                 " position=\"30; 40\"/><frame/></root>");
        kolta::fw::PropertyManagerSelecter::set_instance(&registry);
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        session.action_dispatcher().subscribe(kolta::fw_game::logic::add_renderable_action(),
                                              [this](const kolta::fw_game::logic::BaseAction& action) {
                                                  const auto& added =
                                                      static_cast<const kolta::fw_game::logic::AddRenderableAction&>(action);
                                                  announced.push_back(added.renderable);
                                                  controls.push_back(added.render_control);
                                              });
    }
    void TearDown() override {
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        ScratchFolderTest::TearDown();
    }
    // Steps of an eighth of a second add up exactly.
    static void run(BaloonHint& balloon, int steps) {
        for (int i = 0; i < steps; ++i) balloon.update(step);
    }
    static constexpr float step = 0.125f;
    void edit(const std::string& key, const std::string& value) {
        kolta::fw::FwPropertyHolder holder("root/balloon", kolta::fw::common_property_manager_id);
        holder.properties()->property(key)->set_value(value);
    }

    kolta::fw::PropertyManagerSelecter registry;
    kolta::fw_game::logic::BaseGameSession session;
    std::vector<std::shared_ptr<kolta::fw_game::BaseRenderable>> announced;
    std::vector<int> controls;
};

TEST_F(BaloonHintTest, FadesInStaysAndFadesOutOverItsLifeTime) {
    BaloonHint balloon(&session, "root/balloon");
    EXPECT_FALSE(balloon.is_shown());
    balloon.request_show();
    EXPECT_FALSE(balloon.is_shown()) << "served at the next update";
    balloon.update(step);
    ASSERT_TRUE(balloon.is_shown());
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], balloon.renderable());
    EXPECT_EQ(controls[0], 1) << "above the interface";
    const auto shown = balloon.renderable();
    EXPECT_EQ(shown->position(), (kolta::math::Point2<int>{30, 40}));
    ASSERT_TRUE(shown->image());
    EXPECT_NEAR(shown->alpha(), 0.25f, 0.01f);
    run(balloon, 3);
    EXPECT_NEAR(shown->alpha(), 1.0f, 0.01f) << "full after half a second";
    run(balloon, 152);
    EXPECT_NEAR(shown->alpha(), 1.0f, 0.01f) << "still full 19.375 s after it appeared";
    run(balloon, 1);
    EXPECT_NEAR(shown->alpha(), 0.75f, 0.01f) << "fading out from 19.5 s";
    run(balloon, 2);
    EXPECT_NEAR(shown->alpha(), 0.25f, 0.01f);
    run(balloon, 1);
    EXPECT_NEAR(shown->alpha(), 0.0f, 0.01f);
    EXPECT_TRUE(balloon.is_shown());
    run(balloon, 1);
    EXPECT_FALSE(balloon.is_shown()) << "gone at 20 s";
    EXPECT_TRUE(shown->is_finished());
}

TEST_F(BaloonHintTest, HideSoonFadesFromTheAlphaReached) {
    BaloonHint balloon(&session, "root/balloon");
    balloon.request_show();
    run(balloon, 2);
    const auto shown = balloon.renderable();
    ASSERT_TRUE(shown);
    EXPECT_NEAR(shown->alpha(), 0.5f, 0.01f);
    balloon.hide_soon();
    run(balloon, 1);
    EXPECT_NEAR(shown->alpha(), 0.5f * 2 / 3, 0.01f) << "down from the alpha reached, not from full";
    run(balloon, 2);
    EXPECT_NEAR(shown->alpha(), 0.0f, 0.01f);
    EXPECT_TRUE(balloon.is_shown());
    run(balloon, 1);
    EXPECT_FALSE(balloon.is_shown());
}

TEST_F(BaloonHintTest, ASecondRequestWaitsUntilTheBalloonIsGone) {
    BaloonHint balloon(&session, "root/balloon");
    balloon.request_show();
    run(balloon, 8);
    const auto first = balloon.renderable();
    balloon.request_show();
    run(balloon, 1);
    EXPECT_EQ(balloon.renderable(), first);
    EXPECT_FLOAT_EQ(balloon.remaining(), 19.0f) << "not restarted";
    balloon.hide_soon();
    run(balloon, 4);
    EXPECT_FALSE(balloon.is_shown());
    run(balloon, 1);
    ASSERT_TRUE(balloon.is_shown()) << "the waiting request is served";
    EXPECT_NE(balloon.renderable(), first);
    EXPECT_EQ(announced.size(), 2u);
}

TEST_F(BaloonHintTest, ThePictureIsRebuiltForTextButNotForFont) {
    BaloonHint balloon(&session, "root/balloon");
    balloon.request_show();
    run(balloon, 1);
    const auto picture = balloon.cached_image();
    ASSERT_TRUE(picture);
    edit("font", "other");
    EXPECT_EQ(balloon.cached_image(), picture);
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"text_key", "root/other"},
                                     {"color", "1; 2; 3"}, {"width", "120"}, {"tooltip_base", "root/other_frame"}}) {
        ASSERT_TRUE(balloon.cached_image()) << key;
        edit(key, value);
        EXPECT_FALSE(balloon.cached_image()) << key << " drops the picture";
        balloon.hide_soon();
        run(balloon, 4);
        balloon.request_show();
        run(balloon, 1);
    }
}

TEST_F(BaloonHintTest, WithoutAFrameNothingAppears) {
    edit("tooltip_base", "");
    BaloonHint balloon(&session, "root/balloon");
    balloon.request_show();
    run(balloon, 1);
    EXPECT_FALSE(balloon.is_shown());
    run(balloon, 1);
    EXPECT_TRUE(announced.empty()) << "the request was consumed";
}

TEST_F(BaloonHintTest, ABalloonShownAtDestructionIsFinished) {
    std::shared_ptr<ImageRenderable> shown;
    {
        BaloonHint balloon(&session, "root/balloon");
        balloon.request_show();
        run(balloon, 1);
        shown = balloon.renderable();
    }
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->is_finished());
}

}  // namespace
