#include "kolta/fw/dialogs/dialog_objects.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/controls/input.h"

namespace {

namespace dialogs = kolta::fw::dialogs;
using control_dialogs_test::Game;
using Journal = std::vector<std::string>;

constexpr uint32_t kRed = 0xFFFF0000u;

std::string image_dialog(const std::string& image_keys) {
    return "<dlg object=\"image\"><objects><image image=\"pic\" " + image_keys + "/></objects></dlg>";
}

// The box of the red pixels, however faint on a 64 by 64 black screen after drawing the object at (10, 10),
// with the clip given; empty (left > right) when none.
struct Box {
    int left = 64, top = 64, right = -1, bottom = -1;
    bool operator==(const Box&) const = default;
};

Box draw(dialogs::BaseDialogObject& object, const Fw::Rect& clip = {0, 0, 64, 64}) {
    Fw::InitTriangleFillers();
    Fw::MemoryImage screen;
    screen.Create(64, 64);
    Fw::Graphics g(&screen);
    g.SetColor(Fw::Color(0, 0, 0));
    g.FillRect(0, 0, 64, 64);
    g.SetClip(clip);
    // Nearest texels: the quad's edges stay crisp.
    g.mLinearBlend = false;
    g.mTransX = 10;
    g.mTransY = 10;
    object.on_draw(&g);
    EXPECT_TRUE(g.GetColorizeImages() == false) << "the flag comes back";
    EXPECT_EQ(g.GetClipRect().mWidth, clip.mWidth) << "the clip comes back";
    Box box;
    const uint32_t* bits = screen.GetBits();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (((bits[y * 64 + x] >> 16) & 0xFFu) > 0 && (bits[y * 64 + x] & 0xFFFFu) == 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

class DialogObjectsTest : public ::testing::Test {
protected:
    void add_picture(Game& game) { game.resources().images["pic"] = dialogs_test::solid_image(8, 6, kRed); }
};

TEST_F(DialogObjectsTest, AnImageIsDrawnByItsScaleKeys) {
    struct Case {
        const char* keys;
        Box box;
    };
    const Case cases[] = {
        {"", Box{}},
        {"scale_x=\"1\" scale_y=\"1\"", Box{10, 10, 17, 15}},
        {"scale_x=\"2\" scale_y=\"1\"", Box{10, 10, 25, 15}},
        {"scale_x=\"1\" scale_y=\"1\" offset_x=\"4\" offset_y=\"-2\"", Box{14, 8, 21, 13}},
    };
    for (const Case& c : cases) {
        Game game(image_dialog(c.keys));
        add_picture(game);
        auto& image = static_cast<dialogs::ImageDialogObject&>(*game.object("image"));
        image.load_image("pic");
        EXPECT_EQ(draw(image), c.box) << c.keys;
    }
}

TEST_F(DialogObjectsTest, AFadedOutImageLeavesTheScreenAsItWas) {
    Game game(image_dialog("scale_x=\"1\" scale_y=\"1\" color=\"255; 255; 255; 0\""));
    add_picture(game);
    auto& image = static_cast<dialogs::ImageDialogObject&>(*game.object("image"));
    image.load_image("pic");
    Fw::InitTriangleFillers();
    Fw::MemoryImage screen;
    screen.Create(16, 16);
    for (int i = 0; i < 16 * 16; ++i) screen.GetBits()[i] = 0xFF203040u;
    Fw::Graphics g(&screen);
    image.on_draw(&g);
    for (int i = 0; i < 16 * 16; ++i) ASSERT_EQ(screen.GetBits()[i], 0xFF203040u) << i;
}

TEST_F(DialogObjectsTest, TheOffsetMovesATurnedImageWithoutTurningItAgain) {
    Game game(image_dialog("scale_x=\"1\" scale_y=\"1\" angle=\"1.5707964\""));
    add_picture(game);
    auto& image = static_cast<dialogs::ImageDialogObject&>(*game.object("image"));
    image.load_image("pic");
    const Box turned = draw(image);
    EXPECT_EQ(turned.right - turned.left, 5) << "a quarter turn: six wide";
    EXPECT_EQ(turned.bottom - turned.top, 7);
    game.databases().set("root/dlg/objects/image", "offset_x", "5");
    const Box moved = draw(image);
    EXPECT_EQ(moved, (Box{turned.left + 5, turned.top, turned.right + 5, turned.bottom}));
}

TEST_F(DialogObjectsTest, OnlyAnImageThatUsesTheClipIsCutByIt) {
    for (const bool clip : {false, true}) {
        Game game(image_dialog(std::string("scale_x=\"1\" scale_y=\"1\" use_clip_rect=\"") + (clip ? "true" : "false") +
                               "\""));
        add_picture(game);
        auto& image = static_cast<dialogs::ImageDialogObject&>(*game.object("image"));
        image.load_image("pic");
        const int right = draw(image, Fw::Rect{0, 0, 13, 64}).right;
        if (clip) EXPECT_LT(right, 13);
        else EXPECT_EQ(right, 17) << "drawn in full past the clip";
    }
}

TEST_F(DialogObjectsTest, AnUnsetGroupNamesNoGroup) {
    Game game(image_dialog(""));
    EXPECT_EQ(game.resources().requests, (Journal{"|pic"}));
    EXPECT_EQ(game.databases().dialogs()->properties("root/dlg/objects/image")->property("resource_group")->value(), "");
    game.databases().set("root/dlg/objects/image", "resource_group", "farm");
    EXPECT_EQ(game.resources().requests.size(), 1u) << "a new group alone loads nothing";
    game.databases().set("root/dlg/objects/image", "image", "other");
    EXPECT_EQ(game.resources().requests.back(), "farm|other");
}

TEST_F(DialogObjectsTest, AColourRectangleTakesOnlyUnprocessedPressesInsideIt) {
    Game game("<dlg object=\"color_rect; image\"><objects><color_rect position=\"10; 10\" dimensions=\"20; 20\" "
              "color=\"1; 2; 3; 4\"/></objects><events><on_attached><actions actions=\"change_page\">"
              "<change_page page_name=\"first\"/></actions></on_attached></events></dlg>");
    game.attach();
    auto& rect = static_cast<dialogs::ColorRectDialogObject&>(*game.object("color_rect"));
    EXPECT_EQ(rect.color().mAlpha, 4);
    game.journal().clear();
    kolta::fw::Input input;
    struct Case {
        kolta::math::Point2<int> at;
        bool processed_before;
        bool taken;
    };
    for (const Case& c : {Case{{15, 15}, true, false}, Case{{35, 35}, false, false}, Case{{15, 15}, false, true}}) {
        input.set_cursor_position(c.at);
        kolta::fw::SelectPressEvent press(input);
        EXPECT_TRUE(rect.vote(press));
        if (c.processed_before) press.set_processed_by(game.object("image").get());
        EXPECT_EQ(bool(rect.handle(press)), c.taken);
    }
    const kolta::fw::SelectReleaseEvent release(input);
    EXPECT_FALSE(rect.handle(release));
    EXPECT_EQ(game.journal(), (Journal{"pages/first/objects/color_rect/events/on_click"})) << "fired once";
}

TEST_F(DialogObjectsTest, MovingToAnotherPageReadsThePriorityThereFromZero) {
    Game game("<dlg object=\"image\"><pages><first><objects><image priority=\"5\"/></objects></first></pages></dlg>");
    game.marks().on = false;
    auto image = game.object("image");
    game.control().change_page("first");
    EXPECT_EQ(image->priority(), 5);
    EXPECT_TRUE(image->is_editable());
    image->leave_page();
    EXPECT_EQ(image->priority(), 0);
    EXPECT_FALSE(image->is_editable());
    EXPECT_EQ(image->page(), nullptr);
    EXPECT_EQ(image->events_manager(), nullptr);
    game.control().change_page("second");
    EXPECT_EQ(image->priority(), 0);
    EXPECT_EQ(image->page_name(), "second");
    game.databases().set("root/dlg/pages/second/objects/image", "priority", "-2");
    EXPECT_EQ(image->priority(), -2) << "followed while on the page";
}

TEST_F(DialogObjectsTest, TheFactoryMakesTheEnginesTwoKinds) {
    Game game("<dlg/>");
    dialogs::DialogObjectsFactory factory;
    EXPECT_EQ(factory.kinds(), "image; color_rect");
    EXPECT_TRUE(factory.create_object("image", "image_3", "root/dlg", dialogs_test::kDialogs, nullptr, false));
    EXPECT_FALSE(factory.create_object("image_3", "image_3", "root/dlg", dialogs_test::kDialogs, nullptr, false));
    EXPECT_FALSE(factory.create_object("Image", "x", "root/dlg", dialogs_test::kDialogs, nullptr, false));
}

}  // namespace
