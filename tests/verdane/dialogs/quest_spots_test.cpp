// The quest button and the farm's 3-D animation spot of dialog pages.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/string_button.h"
#include "verdane/dialogs/dialog_page_string_button_spot.h"
#include "verdane/dialogs/dialog_services.h"
#include "verdane/dialogs/fakes.h"
#include "verdane/dialogs/vd_dialog_page_animation3d_spot.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using farm_dialogs_test::record;
using kolta::verdane::DialogPageStringButtonSpot;
using kolta::verdane::VDDialogPageAnimation3dSpot;

constexpr const char* kButtonPath = "root/dlg/page_1/string_button";

// Actions read as records named by each id, a failing one named "vetoed" carrying the
// condition the fake game refuses.
kolta::fw_game::gui::ReadActionsFunction reader() {
    return [](const std::string& value, const std::string&, const std::string&,
              kolta::fw_game::gui::DialogActions& out) {
        out.clear();
        for (const std::string& name : kolta::split_semicolon_list(value))
            if (!name.empty())
                out.push_back(name == "vetoed" ? record(name, {{"conditions", "no"}}) : record(name));
    };
}

class StringButtonSpots : public ::testing::Test {
protected:
    std::unique_ptr<DialogPageStringButtonSpot> spot() {
        return std::make_unique<DialogPageStringButtonSpot>(&resources_, &control_, kButtonPath, kDialogs, reader(),
                                                           &game_, &screen_);
    }
    farm_dialogs_test::Game game_;
    farm_dialogs_test::Screen screen_;
    farm_dialogs_test::Resources resources_;
    kolta::fw::Control control_;
};

TEST_F(StringButtonSpots, AClickRunsTheActionsAndTheSkipFollowsAtTheNextUpdate) {
    Databases db(R"(<dlg><page_1><string_button><actions actions="first; vetoed; third"/></string_button></page_1></dlg>)");
    game_.failing = {"no"};
    auto button = spot();
    button->click();
    EXPECT_EQ(game_.journal, (std::vector<std::string>{"custom_action first", "custom_action third"}));
    EXPECT_EQ(screen_.skips, 0);
    button->update(0.01f);
    EXPECT_EQ(screen_.skips, 1);
    button->update(0.01f);
    EXPECT_EQ(screen_.skips, 1);
}

TEST_F(StringButtonSpots, WithoutSkippingTheActionsRunAndThePageStays) {
    Databases db(R"(<dlg><page_1><string_button can_skip_dialog="false"><actions actions="first"/></string_button></page_1></dlg>)");
    auto button = spot();
    button->click();
    button->update(0.01f);
    EXPECT_EQ(game_.journal, std::vector<std::string>{"custom_action first"});
    EXPECT_EQ(screen_.skips, 0);
}

TEST_F(StringButtonSpots, TheButtonShowsOnlyAtFullAlphaWhileItsConditionsHold) {
    Databases db(R"(<dlg><page_1><string_button dimensions="40; 20"><conditions conditions="open"/></string_button></page_1></dlg>)");
    auto button = spot();
    EXPECT_EQ(button->conditions().parameters.at("conditions_prop_base"), std::string(kButtonPath) + "/conditions");
    EXPECT_EQ(button->conditions().parameters.at("prop_base"), kButtonPath);
    EXPECT_FALSE(button->button().is_visible());
    button->set_alpha(1);
    button->update(0.01f);
    EXPECT_TRUE(button->button().is_visible());
    EXPECT_FALSE(button->picture());
    // Failing conditions hide it, also during a fade.
    game_.failing = {"open"};
    button->fade_alpha(1, 0, 1);
    button->update(0.01f);
    EXPECT_FALSE(button->button().is_visible());
    EXPECT_FALSE(button->picture());
}

TEST_F(StringButtonSpots, DuringAFadeThePictureIsDrawnAtTheSpotsAlpha) {
    Databases db(R"(<dlg><page_1><string_button/></page_1></dlg>)");
    auto button = spot();
    button->button().set_dimensions({40, 20});
    button->button().set_position({10, 5});
    button->set_alpha(0.5f);
    button->update(0);
    EXPECT_FALSE(button->button().is_visible());
    ASSERT_TRUE(button->picture());
    EXPECT_EQ(button->get_position(), kolta::math::Point2<int>(10, 5));
    // An opaque white picture drawn at half alpha.
    auto& picture = *button->picture();
    std::fill_n(picture.GetBits(), picture.GetWidth() * picture.GetHeight(), 0xFFFFFFFFu);
    picture.OnBitsChanged();
    auto target = dialogs_test::solid_image(64, 32, 0);
    Fw::Graphics g(target.get());
    button->on_draw(&g);
    const uint32_t drawn = target->GetBits()[10 * 64 + 20];
    EXPECT_NEAR(int(drawn >> 24), 128, 2);
    EXPECT_EQ(target->GetBits()[0], 0u);
}

TEST_F(StringButtonSpots, TheRightAndBottomEdgesAreOutside) {
    Databases db(R"(<dlg><page_1><string_button/></page_1></dlg>)");
    auto button = spot();
    button->button().set_position({10, 20});
    button->button().set_dimensions({30, 40});
    EXPECT_TRUE(button->inside({10, 20}));
    EXPECT_TRUE(button->inside({39, 59}));
    EXPECT_FALSE(button->inside({40, 30}));
    EXPECT_FALSE(button->inside({20, 60}));
    EXPECT_FALSE(button->inside({9, 30}));
}

TEST_F(StringButtonSpots, WithoutATextKeyTheButtonShowsItsPagesText) {
    Databases db(R"(<dlg><page_1><string_button/></page_1></dlg>)");
    auto button = spot();
    EXPECT_EQ(db.dialogs()->properties(kButtonPath)->property("text_key")->value(), "root/dlg/page_1");
}

// A quad covering (0, 0)..(width, height) for the given seconds, its left half
// transparent and its right half white.
std::shared_ptr<kolta::fw::a3d::Animation> quad_animation(int width, int height, float seconds) {
    auto animation = std::make_shared<kolta::fw::a3d::Animation>();
    auto quad = a3d_test::quad_object("quad", 0, float(-height), float(width), 0, 0,
                                      a3d_test::split_image(4, 4, 0x00000000u, 0xFFFFFFFFu));
    quad->transformation.begin_key_time = 0;
    quad->transformation.end_key_time = seconds;
    quad->transformation.cycle = 0;
    animation->objects.push_back(quad);
    return animation;
}

kolta::verdane::DialogServices recording(std::vector<std::string>& registered) {
    kolta::verdane::DialogServices services;
    services.register_group_resource = [&registered](const std::string& type, const std::string& file) {
        registered.push_back(type + " " + file);
    };
    return services;
}

class AnimationSpots : public ::testing::Test {
protected:
    AnimationSpots() : services_(recording(registered_)) {
        Fw::InitTriangleFillers();
        resources_.animations["figure"] = quad_animation(20, 10, 5);
    }
    std::unique_ptr<VDDialogPageAnimation3dSpot> spot() {
        return std::make_unique<VDDialogPageAnimation3dSpot>(&resources_, nullptr, "root/dlg/page_1/vd_animation",
                                                            kDialogs);
    }
    std::vector<std::string> registered_;
    kolta::verdane::DialogServicesScope services_;
    farm_dialogs_test::Resources resources_;
};

TEST_F(AnimationSpots, SetTimeAppliesAtOnceEvenWhileThePageFadesIn) {
    Databases db(R"(<dlg><page_1><vd_animation animation="figure"/></page_1></dlg>)");
    auto figure = spot();
    kolta::fw_game::NamedProperties early("set_time");
    early.parameters["time"] = "1.00";
    figure->on_page_action(early);
    EXPECT_FALSE(figure->render());
    EXPECT_TRUE(figure->inside({15, 5}));
    figure->fade_alpha(0, 1, 1);
    figure->update(0.1f);
    kolta::fw_game::NamedProperties set_time("set_time");
    set_time.parameters["time"] = "2.50";
    figure->on_page_action(set_time);
    EXPECT_FLOAT_EQ(figure->render()->get_time(), 2.5f);
    EXPECT_FLOAT_EQ(figure->current_time(), 2.5f);
    // Another command, or one without its time, changes nothing.
    figure->on_page_action(kolta::fw_game::NamedProperties("set_time"));
    figure->on_page_action(kolta::fw_game::NamedProperties("start_talk"));
    EXPECT_FLOAT_EQ(figure->render()->get_time(), 2.5f);
}

TEST_F(AnimationSpots, TransparentPixelsMissAndTheSizeIsWrittenOnLoad) {
    Databases db(R"(<dlg><page_1><vd_animation animation="figure" position="100; 50"/></page_1></dlg>)");
    auto figure = spot();
    EXPECT_TRUE(figure->inside({115, 55}));
    EXPECT_FALSE(figure->inside({105, 55})) << "the transparent half";
    EXPECT_FALSE(figure->inside({130, 55})) << "outside the bounds";
    EXPECT_EQ(db.dialogs()->properties("root/dlg/page_1/vd_animation")->property("dimensions")->value(), "20; 10");
}

TEST_F(AnimationSpots, AtAlphaZeroTheClockStands) {
    Databases db(R"(<dlg><page_1><vd_animation animation="figure"/></page_1></dlg>)");
    auto figure = spot();
    auto target = dialogs_test::solid_image(32, 32, 0);
    Fw::Graphics g(target.get());
    figure->on_draw(&g);
    ASSERT_TRUE(figure->render());
    figure->set_alpha(0);
    figure->update(1);
    EXPECT_FLOAT_EQ(figure->render()->get_time(), 0);
    figure->set_alpha(1);
    figure->update(1);
    EXPECT_FLOAT_EQ(figure->current_time(), 1);
}

TEST_F(AnimationSpots, TheAnimationGoesToTheResourceGroupOnlyWhenItIsUnloadedWithIt) {
    {
        Databases db(R"(<dlg><page_1><vd_animation animation="figure" unload_on_die="false"/></page_1></dlg>)");
        auto figure = spot();
        EXPECT_TRUE(figure->inside({15, 5}));
        EXPECT_TRUE(registered_.empty());
    }
    Databases db(R"(<dlg><page_1><vd_animation animation="figure"/></page_1></dlg>)");
    auto figure = spot();
    EXPECT_TRUE(figure->inside({15, 5}));
    EXPECT_EQ(registered_, (std::vector<std::string>{"a3d::animation figure", "a3d::animation figure"}));
    EXPECT_TRUE(resources_.released.empty());
}

TEST_F(AnimationSpots, AnUnknownAnimationDrawsNothingAndIsAskedForAgain) {
    Databases db(R"(<dlg><page_1><vd_animation animation="nowhere"/></page_1></dlg>)");
    auto figure = spot();
    EXPECT_FALSE(figure->inside({0, 0}));
    EXPECT_FALSE(figure->inside({0, 0}));
    EXPECT_EQ(std::count(resources_.requests.begin(), resources_.requests.end(), "animation nowhere"), 2);
}

}  // namespace
