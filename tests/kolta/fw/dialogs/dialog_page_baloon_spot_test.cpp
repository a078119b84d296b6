#include "kolta/fw/dialogs/dialog_page_baloon_spot.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "properties/property_wnd.h"
#include "resources/visual_holders_manager.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using kolta::fw_game::gui::DialogPageBaloonSpot;

class DialogPageBaloonSpotTest : public ::testing::Test {
protected:
    std::unique_ptr<DialogPageBaloonSpot> balloon() {
        return std::make_unique<DialogPageBaloonSpot>(&resources, nullptr, "root/b", kDialogs, false);
    }
    dialogs_test::Resources resources;
};

TEST_F(DialogPageBaloonSpotTest, TheTipLandsOnTheRectanglesCentreWhicheverWayTheBalloonIsFlipped) {
    Databases db(R"(<b position="495; 295" dimensions="10; 10" pointer_offset="20; 90"/>)");
    auto spot = balloon();
    spot->set_image_size(200, 100);
    struct Case {
        bool horizontal, vertical;
        int x, y;
    };
    for (const Case& c : {Case{false, false, 480, 210}, Case{true, false, 320, 210}, Case{false, true, 480, 290},
                          Case{true, true, 320, 290}}) {
        spot->set_flip_horizontal(c.horizontal);
        spot->set_flip_vertical(c.vertical);
        spot->update_position();
        EXPECT_EQ(spot->get_position(), kolta::math::Point2<int>(c.x, c.y)) << c.horizontal << c.vertical;
    }
    // Moving the anchor re-anchors the balloon without dropping its picture.
    db.set("root/b", "position", "595; 295");
    EXPECT_EQ(spot->get_position(), kolta::math::Point2<int>(420, 290));
}

TEST_F(DialogPageBaloonSpotTest, WithoutATooltipBaseNothingIsDrawnOrHit) {
    Databases db(R"(<b position="0; 0" dimensions="100; 100" text_key="hello"/>)");
    auto spot = balloon();
    auto target = dialogs_test::solid_image(50, 50, 0);
    Fw::Graphics g(target.get());
    spot->on_draw(&g);
    EXPECT_FALSE(spot->image());
    for (int x : {0, 10, 50, 99}) EXPECT_FALSE(spot->inside({x, x}));
}

TEST_F(DialogPageBaloonSpotTest, ARenderedBalloonIsAtLeastItsMinimumWidthAndHitWhereItIsOpaque) {
    Databases db(R"(<b position="300; 300" dimensions="0; 0" text_key="hi" tooltip_base="root/frame" min_width="120"/>)");
    resources.images["frame"] = dialogs_test::solid_image(30, 30, 0xFFFFFFFFu);
    resources.fonts["box"] = std::make_shared<gui_test::BoxFont>();
    db.dialogs();
    auto spot = balloon();
    spot->set_font("box");
    auto picture = spot->render_image();
    ASSERT_TRUE(picture);
    EXPECT_GE(picture->GetWidth(), 120);
    EXPECT_GT(picture->GetHeight(), 0);
    spot->set_alpha(1);
    EXPECT_TRUE(spot->inside({spot->get_position().x + picture->GetWidth() / 2,
                              spot->get_position().y + picture->GetHeight() / 2}));
    EXPECT_FALSE(spot->inside({spot->get_position().x - 1, spot->get_position().y}));
    // A look change drops the picture; the pointer offset keeps it.
    db.set("root/b", "pointer_offset", "3; 4");
    EXPECT_TRUE(spot->image());
    db.set("root/b", "max_width", "150");
    EXPECT_FALSE(spot->image());
}

TEST_F(DialogPageBaloonSpotTest, InDesignModeTheEditableTextLiesOverTheRenderedText) {
    Databases db(R"(<b position="300; 300" dimensions="0; 0" text_key="root/hint/@text" tooltip_base="root/frame"
                       min_width="120"/>)");
    resources.images["frame"] = dialogs_test::solid_image(30, 30, 0xFFFFFFFFu);
    resources.fonts["box"] = std::make_shared<gui_test::BoxFont>();
    gui_test::Scratch scratch("balloon_text_editor");
    gui_test::Skins skins(scratch, "<root/>", R"(<root><hint text="Look"/></root>)");
    gui_test::TextEditing editing;
    kolta::fw::FwVisualHoldersManager manager;
    kolta::fw::FwVisualHoldersManager::set_instance(&manager);
    manager.set_key_state([](int) { return false; });
    {
        auto spot = std::make_unique<DialogPageBaloonSpot>(&resources, nullptr, "root/b", kDialogs, true);
        kolta::fw::TextSpotProp* editor = spot->text_editor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->get_text_path(), "root/hint/@text");
        spot->set_font("box");
        EXPECT_EQ(editor->spot()->get_font(), resources.fonts["box"]) << "the editable text takes the balloon's font";
        ASSERT_TRUE(spot->image() == nullptr);
        spot->inside({0, 0});
        ASSERT_TRUE(spot->image());
        const kolta::fw::SpotRect& over = editor->spot()->get_rect();
        EXPECT_EQ(over.left, spot->get_position().x + spot->text_offset().x);
        EXPECT_EQ(over.top, spot->get_position().y + spot->text_offset().y);

        manager.mouse_down(over.left + 1, over.top + 1, 1);
        EXPECT_TRUE(editor->is_editing());
        EXPECT_FALSE(spot->image()) << "editing drops the picture";
        manager.key_char('!');
        EXPECT_EQ(editor->spot()->get_text(), L"Look!_");
        manager.mouse_down(2000, 2000, 1);
        EXPECT_EQ(skins.main().get_text("root/hint/@text"), L"Look!");
    }
    EXPECT_TRUE(manager.holders().empty());
    kolta::fw::property_wnd().clear_selection();
    kolta::fw::FwVisualHoldersManager::set_instance(nullptr);
}

}  // namespace
