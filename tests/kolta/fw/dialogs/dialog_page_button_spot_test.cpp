#include "kolta/fw/dialogs/dialog_page_button_spot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/images/graphics.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/input.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using kolta::fw_game::gui::DialogPageButtonSpot;
using kolta::fw_game::gui::ImageButtonSpot;
using kolta::fw_game::gui::TextButtonSpot;

// A 40 by 20 button at (30, 10) of a text and a white image, clicked to "go".
constexpr const char* kButton =
    R"(<b position="30; 10" dimensions="40; 20" button_spots="text; image_1; label">
         <spots><text text_key="Go"/><image_1 normal_image="white" common_resource="false"/></spots>
         <actions actions="go"/>
       </b>)";

class DialogPageButtonSpotTest : public ::testing::Test {
protected:
    DialogPageButtonSpotTest() {
        resources.images["white"] = dialogs_test::solid_image(40, 20, 0xFFFFFFFFu);
        parent.set_position({100, 200});
        parent.set_dimensions({400, 300});
    }
    std::unique_ptr<DialogPageButtonSpot> button() {
        return std::make_unique<DialogPageButtonSpot>(&resources, &dispatcher, dialogs_test::names_as_actions(),
                                                      &parent, "root/b", kDialogs);
    }
    // A press and release at the screen point.
    void click(kolta::fw::BasicButton& target, int x, int y) {
        input.set_cursor_position({x, y});
        target.process_event(kolta::fw::SelectPressEvent(input));
        target.process_event(kolta::fw::SelectReleaseEvent(input));
    }

    dialogs_test::Resources resources;
    dialogs_test::Dispatcher dispatcher;
    kolta::fw::Control parent;
    kolta::fw::Input input;
};

TEST_F(DialogPageButtonSpotTest, TheButtonIsMadeOfItsTextAndImageSpotsAndOtherKindsAreSkipped) {
    Databases db(kButton);
    auto spot = button();
    auto& live = spot->button();
    ASSERT_EQ(live.spot_count(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<TextButtonSpot>(live.spot(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<ImageButtonSpot>(live.spot(1)));
    // Images from the owner's resources as the image spot asks; fonts always from the common ones.
    EXPECT_NE(std::find(resources.requests.begin(), resources.requests.end(), "white"), resources.requests.end());
    for (const std::string& request : resources.requests) {
        const bool common = request.size() >= 7 && request.compare(request.size() - 7, 7, " common") == 0;
        EXPECT_EQ(common, request.rfind("font", 0) == 0) << request;
    }
    EXPECT_EQ(live.get_parent(), &parent) << "attached at once";
    EXPECT_EQ(live.get_dimensions(), (kolta::math::Dimensions2<int>{40, 20}));
}

TEST_F(DialogPageButtonSpotTest, EachClickOnTheLiveButtonRunsTheActionsOnce) {
    Databases db(kButton);
    auto spot = button();
    spot->update(0.1f);
    ASSERT_EQ(spot->button().get_parent(), &parent);
    click(spot->button(), 135, 215);
    click(spot->button(), 135, 215);
    EXPECT_EQ(dispatcher.dispatched, (std::vector<std::string>{"idle", "go", "idle", "go"}));
    EXPECT_TRUE(spot->inside({35, 15})) << "relative to the dialog control";
    EXPECT_FALSE(spot->inside({25, 15}));
}

TEST_F(DialogPageButtonSpotTest, AFadingSpotDrawsItsPictureAndTheButtonReturnsWhenShown) {
    Databases db(kButton);
    auto spot = button();
    spot->set_alpha(0);
    spot->update(0.1f);
    EXPECT_EQ(spot->button().get_parent(), nullptr) << "a new spot is hidden until shown";
    spot->fade_alpha(0, 0.5f, 0);
    auto target = dialogs_test::solid_image(100, 50, 0xFF000000u);
    Fw::Graphics g(target.get());
    spot->on_draw(&g);
    ASSERT_TRUE(spot->image());
    EXPECT_EQ(spot->button().get_parent(), nullptr) << "the picture is drawn with the button out of the tree";
    const uint32_t pixel = target->GetBits()[15 * 100 + 60];
    EXPECT_NEAR(int((pixel >> 16) & 0xFF), 128, 2) << std::hex << pixel;
    EXPECT_EQ(target->GetBits()[5 * 100 + 60], 0xFF000000u) << "nothing above the picture";

    spot->fade_alpha(0.5f, 1, 0.2f);
    spot->update(0.1f);
    EXPECT_EQ(spot->button().get_parent(), nullptr);
    spot->update(0.2f);
    EXPECT_EQ(spot->button().get_parent(), &parent);
    click(spot->button(), 135, 215);
    EXPECT_EQ(dispatcher.dispatched, (std::vector<std::string>{"idle", "go"}));
}

TEST_F(DialogPageButtonSpotTest, APositionChangeMovesTheButtonAndThePicture) {
    Databases db(kButton);
    auto spot = button();
    db.set("root/b", "position", "50; 25");
    EXPECT_EQ(spot->get_position(), (kolta::math::Point2<int>{50, 25}));
    EXPECT_EQ(spot->button().get_position(), (kolta::math::Point2<int>{50, 25}));
}

TEST_F(DialogPageButtonSpotTest, AClickWhoseActionsDropTheSpotTouchesNothingAfterwards) {
    Databases db(kButton);
    auto spot = button();
    spot->update(0.1f);
    kolta::fw::BasicButton& live = spot->button();
    dispatcher.on_dispatch = [&] { spot.reset(); };
    click(live, 135, 215);
    EXPECT_EQ(spot, nullptr);
    EXPECT_EQ(dispatcher.dispatched, (std::vector<std::string>{"idle", "go"}));
}

TEST_F(DialogPageButtonSpotTest, WithoutADispatcherAClickDoesNothing) {
    Databases db(kButton);
    DialogPageButtonSpot spot(&resources, nullptr, dialogs_test::names_as_actions(), &parent, "root/b", kDialogs);
    spot.update(0.1f);
    click(spot.button(), 135, 215);
    EXPECT_EQ(spot.actions().size(), 1u);
}

}  // namespace
