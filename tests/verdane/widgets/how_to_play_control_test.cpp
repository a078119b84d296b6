#include "verdane/widgets/how_to_play_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/widget.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "verdane/widgets/fakes.h"
#include "verdane/widgets/small_widgets.h"

namespace {

using kolta::verdane::HowToPlayControl;

constexpr const char* kPath = "root/screens/how_to_play_screen/how_to_play_control";

// The controls attached to the help, in drawing order.
std::vector<kolta::fw::Control*> children_of(HowToPlayControl& help) {
    std::vector<kolta::fw::Control*> out;
    for (Fw::Widget* widget : help.get_widget()->GetWidgets()) out.push_back(kolta::fw::Control::from_widget(widget));
    return out;
}

class HowToPlay : public ::testing::Test {
protected:
    explicit HowToPlay(const std::string& pages_count = "3")
        : scratch_("widgets_how_to_play"),
          databases_(scratch_),
          skins_(scratch_, "<root/>", "<root><help one='First page' two='Second page'/></root>") {
        const std::string layout =
            "<root><screens><how_to_play_screen><how_to_play_control pages_count='" + pages_count +
            "'><pages><page_1 spots='text; image_1; image_2; a3d; video'><text text_key='root/help/@one'/>"
            "<image_1 image_name='data/help/a'/><image_2 image_name='data/help/missing' dimensions='7; 9'/>"
            "<a3d a3d_name='data/help/anim'/></page_1><page_2 spots='text'><text text_key='root/help/@two'/>"
            "</page_2><page_3 spots=''/></pages></how_to_play_control></how_to_play_screen></screens></root>";
        databases_.selecter().register_property_manager("how_to_play", scratch_.write("how_to_play.xml", layout));
        resources_.images["data/help/a"] = a3d_test::solid_image(12, 8, 0xFF00FF00u);
        resources_.animations["data/help/anim"] = a3d_test::timed_animation("anim", 1.0f);
    }
    ~HowToPlay() override { databases_.selecter().unregister_property_manager("how_to_play"); }

    std::unique_ptr<HowToPlayControl> make() {
        return std::make_unique<HowToPlayControl>(kPath, "how_to_play", resources_.manager());
    }

private:
    widgets_test::Resources resources_;
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST_F(HowToPlay, BuildsEveryPageAndAttachesTheFirstInNameOrder) {
    auto help = make();
    ASSERT_EQ(help->pages_count(), 3) << "page_1 to page_3";
    const auto& first = help->pages().at(0).elements;
    ASSERT_EQ(first.size(), 4u) << "video is no kind of element";
    const auto children = children_of(*help);
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0], first.at("a3d").control.get());
    EXPECT_EQ(children[1], first.at("image_1").control.get());
    EXPECT_EQ(children[2], first.at("image_2").control.get());
    EXPECT_EQ(children[3], first.at("text").control.get());

    auto* text = dynamic_cast<kolta::fw::StaticTextMarkup*>(first.at("text").control.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_text(), L"First page");
    EXPECT_EQ(first.at("image_1").control->get_dimensions(), (kolta::math::Dimensions2<int>{12, 8}));
    EXPECT_EQ(first.at("image_2").control->get_dimensions(), (kolta::math::Dimensions2<int>{7, 9}))
        << "a missing picture keeps the laid-out size";
    auto* a3d = dynamic_cast<kolta::verdane::AnimationRenderControl*>(first.at("a3d").control.get());
    ASSERT_NE(a3d, nullptr);
    ASSERT_TRUE(a3d->get_render());
    EXPECT_TRUE(a3d->get_render()->has_animation());
}

TEST_F(HowToPlay, TurningPagesSwapsTheAttachedElements) {
    auto help = make();
    help->set_page(1);
    EXPECT_EQ(children_of(*help).size(), 4u) << "the change waits for the update";
    help->on_update(0.01f);
    auto children = children_of(*help);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0], help->pages().at(1).elements.at("text").control.get());
    EXPECT_EQ(help->pages().at(0).elements.at("text").control->get_parent(), nullptr);

    help->set_page(1);
    help->on_update(0.01f);
    EXPECT_EQ(children_of(*help).size(), 1u) << "the page already shown changes nothing";

    help->set_page(5);
    help->on_update(0.01f);
    EXPECT_TRUE(children_of(*help).empty()) << "a page past the last shows nothing";
    help->set_page(0);
    help->on_update(0.01f);
    EXPECT_EQ(children_of(*help).size(), 4u);
}

class HowToPlayWithoutPages : public HowToPlay {
protected:
    HowToPlayWithoutPages() : HowToPlay("0") {}
};

TEST_F(HowToPlayWithoutPages, ShowsNothing) {
    auto help = make();
    EXPECT_EQ(help->pages_count(), 0);
    help->on_update(0.01f);
    EXPECT_TRUE(children_of(*help).empty());
}

class HowToPlayWithMillionsOfPages : public HowToPlay {
protected:
    HowToPlayWithMillionsOfPages() : HowToPlay("5000000") {}
};

TEST_F(HowToPlayWithMillionsOfPages, BuildsAtMostAThousand) {
    auto help = make();
    EXPECT_EQ(help->pages_count(), HowToPlayControl::kMaxPages);
    EXPECT_EQ(children_of(*help).size(), 4u);
}

}  // namespace
