#include "kolta/fw/dialogs/dialog_page_text_spot.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "properties/property_wnd.h"
#include "resources/visual_holders_manager.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using kolta::fw_game::gui::DialogPageTextSpot;

class DialogPageTextSpotTest : public ::testing::Test {
protected:
    std::unique_ptr<DialogPageTextSpot> spot(const std::string& path = "root/t") {
        return std::make_unique<DialogPageTextSpot>(&resources, nullptr, path, kDialogs, false);
    }
    static uint32_t alpha_at(Fw::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x] >> 24; }

    dialogs_test::Resources resources;
};

TEST_F(DialogPageTextSpotTest, AOneLineTextIsCentredInItsBoxAndHitOnlyWhereDrawn) {
    Databases db(R"(<t text_key="abcdefghijkl" dimensions="300; 100" position="10; 20"/>)");
    resources.fonts["box"] = std::make_shared<gui_test::BoxFont>();
    auto text = spot();
    text->set_font("box");
    auto rendered = text->render_text();
    ASSERT_TRUE(rendered);
    EXPECT_EQ(rendered->GetWidth(), 300);
    EXPECT_EQ(alpha_at(*rendered, 89, 50), 0u);
    EXPECT_NE(alpha_at(*rendered, 90, 50), 0u);
    EXPECT_NE(alpha_at(*rendered, 209, 50), 0u);
    EXPECT_EQ(alpha_at(*rendered, 210, 50), 0u);
    EXPECT_TRUE(text->inside({10 + 100, 20 + 50}));
    EXPECT_FALSE(text->inside({10 + 50, 20 + 50}));
    // Fonts are the common resources' unless the spot says otherwise.
    EXPECT_EQ(resources.requests.front(), "font  common");
}

TEST_F(DialogPageTextSpotTest, ABoxWithoutDimensionsDrawsNothingAndTakesNoInput) {
    Databases db(R"(<t text_key="hello"/>)");
    auto text = spot();
    EXPECT_FALSE(text->render_text());
    EXPECT_FALSE(text->inside({0, 0}));
    auto target = dialogs_test::solid_image(50, 50, 0);
    Fw::Graphics g(target.get());
    text->set_alpha(1);
    text->on_draw(&g);
    EXPECT_FALSE(text->rendered());
}

TEST_F(DialogPageTextSpotTest, StyleChangesDropTheRenderingAndTheAngleDoesNot) {
    Databases db(R"(<t text_key="ab" dimensions="40; 30"/>)");
    auto text = spot();
    auto target = dialogs_test::solid_image(50, 50, 0);
    Fw::Graphics g(target.get());
    text->on_draw(&g);
    ASSERT_TRUE(text->rendered());
    db.set("root/t", "angle", "0.5");
    EXPECT_TRUE(text->rendered());
    EXPECT_EQ(text->angle(), 0.5f);
    db.set("root/t", "text_key", "cd");
    EXPECT_FALSE(text->rendered());
    text->on_draw(&g);
    db.set("root/t", "dimensions", "20; 30");
    EXPECT_FALSE(text->rendered());
}

// Design mode with the overlay published and text editing on.
struct DesignOverlay {
    gui_test::TextEditing editing;
    kolta::fw::FwVisualHoldersManager manager;
    DesignOverlay() {
        kolta::fw::FwVisualHoldersManager::set_instance(&manager);
        manager.set_key_state([](int) { return false; });
    }
    ~DesignOverlay() {
        kolta::fw::property_wnd().clear_selection();
        kolta::fw::FwVisualHoldersManager::set_instance(nullptr);
    }
};

TEST_F(DialogPageTextSpotTest, InDesignModeTheTextIsEditedInPlaceAndReRendered) {
    Databases db(R"(<t text_key="root/greet/@text" dimensions="300; 100" position="10; 20"/>
                    <p text_key="just words" dimensions="300; 100"/>)");
    gui_test::Scratch scratch("dialog_text_editor");
    gui_test::Skins skins(scratch, "<root/>", R"(<root><greet text="Hi"/></root>)");
    DesignOverlay design;
    {
        auto text = std::make_unique<DialogPageTextSpot>(&resources, nullptr, "root/t", kDialogs, true);
        kolta::fw::TextSpotProp* editor = text->text_editor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->get_text_path(), "root/greet/@text");
        EXPECT_EQ(editor->get_rect_holder().path(), "for_remove/root/t/text_fake");
        EXPECT_TRUE(editor->get_rect_holder().properties()->is_transient());
        EXPECT_TRUE(editor->get_property_holder().properties()->is_transient());
        EXPECT_NE(design.manager.hit_test(50, 50), &editor->get_rect_holder()) << "not offered before it is drawn";

        auto target = dialogs_test::solid_image(400, 200, 0);
        Fw::Graphics g(target.get());
        text->on_draw(&g);
        ASSERT_TRUE(text->rendered());
        // The editor covers the box, behind the spot's own rectangle: the wheel brings it forward.
        design.manager.mouse_move(50, 50);
        EXPECT_NE(design.manager.hovered(), &editor->get_rect_holder());
        design.manager.mouse_wheel(1);
        EXPECT_EQ(design.manager.hovered(), &editor->get_rect_holder());

        design.manager.mouse_down(50, 50, 1);
        EXPECT_TRUE(editor->is_editing());
        EXPECT_FALSE(text->rendered()) << "the cursor mark shows at once";
        design.manager.key_char('!');
        EXPECT_EQ(skins.main().get_text("root/greet/@text"), L"Hi!_");

        // A plain text given as the key is shown as it is and never becomes a skin text.
        auto plain = std::make_unique<DialogPageTextSpot>(&resources, nullptr, "root/p", kDialogs, true);
        EXPECT_EQ(plain->text_editor()->get_text_path(), "");
        EXPECT_FALSE(skins.main().exists("just words"));
    }
    EXPECT_EQ(skins.main().get_text("root/greet/@text"), L"Hi!");
    EXPECT_TRUE(design.manager.holders().empty());

    // Outside design mode there is no editor.
    EXPECT_EQ(spot()->text_editor(), nullptr);
}

}  // namespace
