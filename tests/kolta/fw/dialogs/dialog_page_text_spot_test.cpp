#include "kolta/fw/dialogs/dialog_page_text_spot.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "kolta/fw/dialogs/fakes.h"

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

}  // namespace
