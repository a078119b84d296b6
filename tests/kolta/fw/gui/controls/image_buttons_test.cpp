#include "kolta/fw/gui/controls/image_buttons.h"

#include <gtest/gtest.h>

#include "framework/images/memory_image.h"

namespace {

using kolta::fw::ImageCheckButton;
using kolta::fw::ImagePushButton;
using kolta::fw::Input;

std::shared_ptr<Fw::Image> image() {
    auto made = std::make_shared<Fw::MemoryImage>(nullptr);
    made->Create(4, 4);
    return made;
}

template <class Button>
struct Pointer {
    explicit Pointer(Button& button) : button(button) { button.set_dimensions({20, 10}); }
    void move(int x) {
        input.set_cursor_position({x, 5});
        button.process_event(kolta::fw::PositionEvent(input, 0, 0));
    }
    void press() { button.process_event(kolta::fw::SelectPressEvent(input)); }
    void release() { button.process_event(kolta::fw::SelectReleaseEvent(input)); }
    Input input;
    Button& button;
};

TEST(ImagePushButtonTest, TheCurrentImageFollowsTheState) {
    ImagePushButton button;
    EXPECT_FALSE(button.get_current_image());
    const auto normal = image(), active = image(), selected = image();
    button.set_normal_image(normal);
    Pointer pointer(button);
    pointer.move(5);
    EXPECT_FALSE(button.get_current_image()) << "no active image: nothing while hovered";
    button.set_active_image(active);
    button.set_selected_image(selected);
    pointer.press();
    EXPECT_EQ(button.get_current_image(), selected);
    pointer.move(50);
    EXPECT_EQ(button.get_current_image(), normal);
    pointer.move(5);
    EXPECT_EQ(button.get_current_image(), selected) << "back inside while pressed";
    pointer.release();
    EXPECT_EQ(button.get_current_image(), active);
    const auto other = image();
    button.set_normal_image(other);
    EXPECT_EQ(button.get_current_image(), other) << "replaces the hovered look at once";
}

TEST(ImageCheckButtonTest, AClickTogglesBeforeItsCallbackAndADragOutDoesNot) {
    ImageCheckButton button;
    const auto normal = image(), checked_active = image(), checked_normal = image();
    button.set_normal_image(normal);
    button.set_checked_active_image(checked_active);
    button.set_checked_normal_image(checked_normal);
    std::vector<std::string> order;
    button.set_on_check_changed([&](bool on) { order.push_back(on ? "checked" : "unchecked"); });
    button.set_on_click([&] { order.push_back(button.is_checked() ? "click checked" : "click unchecked"); });
    Pointer pointer(button);
    pointer.move(5);
    pointer.press();
    pointer.release();
    EXPECT_EQ(order, (std::vector<std::string>{"checked", "click checked"}));
    EXPECT_EQ(button.get_current_image(), checked_active);
    pointer.press();
    pointer.move(50);
    pointer.release();
    EXPECT_TRUE(button.is_checked()) << "the move out cleared active before the release";
    EXPECT_EQ(button.get_current_image(), checked_normal);
    button.set_checked(true);
    EXPECT_EQ(order.size(), 2u) << "the current value calls nothing";
    button.set_normal_image(image());
    EXPECT_EQ(button.get_current_image(), checked_normal) << "an image already shown stays";
}

}  // namespace
