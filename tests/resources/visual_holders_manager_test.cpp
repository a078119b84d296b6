#include "resources/visual_holders_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/virtual_keys.h"
#include "properties/property_manager_selecter.h"
#include "properties/property_wnd.h"

namespace {

using namespace kolta::fw;
using kolta::math::Point2;

struct Recorder : FwVisualHoldersEventListener {
    std::vector<std::string> heard;
    void on_selected(RectanglePropertyHolderBase* h) override { heard.push_back("selected " + h->path()); }
    void on_deselected(RectanglePropertyHolderBase* h) override { heard.push_back("deselected " + h->path()); }
    void on_key_down(RectanglePropertyHolderBase*, int key) override { heard.push_back("key " + std::to_string(key)); }
    void on_key_char(RectanglePropertyHolderBase*, int c) override { heard.push_back("char " + std::to_string(c)); }
};

// Three rectangles: a (0,0 40x40) overlapping b (20,20 40x40), c far away (200,0 30x10).
struct VisualHoldersManagerTest : ::testing::Test {
    std::string file = std::string("holders_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml";
    PropertyManagerSelecter selecter;
    FwVisualHoldersManager manager;
    std::set<int> keys;
    std::unique_ptr<RectanglePropertyHolder> a, b, c;

    VisualHoldersManagerTest() {
        std::ofstream(file) << "<root><a position=\"0; 0\" dimensions=\"40; 40\"/>"
                               "<b position=\"20; 20\" dimensions=\"40; 40\"/>"
                               "<c position=\"200; 0\" dimensions=\"30; 10\"/></root>";
        PropertyManagerSelecter::set_instance(&selecter);
        selecter.register_property_manager(lang_property_manager_id, file);
        FwVisualHoldersManager::set_instance(&manager);
        manager.set_key_state([this](int key) { return keys.count(key) > 0; });
        a = std::make_unique<RectanglePropertyHolder>("root/a", false);
        b = std::make_unique<RectanglePropertyHolder>("root/b", false);
        c = std::make_unique<RectanglePropertyHolder>("root/c", false);
    }
    ~VisualHoldersManagerTest() override {
        a.reset();
        b.reset();
        c.reset();
        property_wnd().clear_selection();
        FwVisualHoldersManager::set_instance(nullptr);
        selecter.unregister_property_manager(lang_property_manager_id);
        PropertyManagerSelecter::set_instance(nullptr);
        std::filesystem::remove(file);
    }
    void right_click(int x, int y, bool ctrl = false) {
        if (ctrl) keys.insert(platform::VK_CONTROL);
        manager.mouse_down(x, y, 1);
        keys.erase(platform::VK_CONTROL);
    }
    void press(int key, bool shift = false) {
        if (shift) keys.insert(platform::VK_SHIFT);
        manager.key_down(key);
        manager.key_up(key);
        keys.erase(platform::VK_SHIFT);
    }
};

TEST_F(VisualHoldersManagerTest, HoldersRegisterAndTheWheelWalksThroughOverlaps) {
    ASSERT_EQ(manager.holders().size(), 3u);
    manager.mouse_move(30, 30);
    EXPECT_EQ(manager.hovered(), a.get()) << "the first registered is hovered";
    manager.mouse_wheel(-1);
    EXPECT_EQ(manager.hovered(), b.get());
    manager.mouse_wheel(1);
    EXPECT_EQ(manager.hovered(), a.get()) << "the last under the point comes to the front";
    manager.mouse_move(100, 100);
    EXPECT_EQ(manager.hovered(), nullptr);
    EXPECT_EQ(manager.hit_test(229, 9), c.get());
    EXPECT_EQ(manager.hit_test(230, 9), nullptr) << "the right edge is outside";
    c.reset();
    EXPECT_EQ(manager.holders().size(), 2u);
}

TEST_F(VisualHoldersManagerTest, DragUndoAndRedo) {
    manager.mouse_down(5, 5, 0);
    EXPECT_EQ(manager.grabbed(), a.get());
    manager.mouse_drag(10, 3);
    manager.mouse_drag(20, 1);
    manager.mouse_up(20, 1, 0);
    EXPECT_EQ(a->position(), Point2<int>(15, -4));
    EXPECT_EQ(manager.undo_count(), 1u);
    manager.key_char(26);
    EXPECT_EQ(a->position(), Point2<int>(0, 0));
    keys.insert(platform::VK_SHIFT);
    manager.key_char(26);
    keys.clear();
    EXPECT_EQ(a->position(), Point2<int>(15, -4));

    // A press and release without movement enters nothing.
    manager.mouse_down(220, 5, 0);
    manager.mouse_up(220, 5, 0);
    EXPECT_EQ(manager.undo_count(), 1u);
    EXPECT_EQ(manager.grabbed(), nullptr);

    // A holder destroyed while grabbed ends the drag.
    manager.mouse_down(220, 5, 0);
    c.reset();
    EXPECT_EQ(manager.grabbed(), nullptr);
    manager.mouse_drag(230, 5);
    manager.mouse_up(230, 5, 0);
}

TEST_F(VisualHoldersManagerTest, RightClicksSelectAndTellTheListeners) {
    auto listener = std::make_shared<Recorder>();
    manager.add_listener(a.get(), listener);
    manager.add_listener(c.get(), listener);
    right_click(5, 5);
    right_click(210, 5, true);
    EXPECT_EQ(manager.selected_holders(), (std::vector<RectanglePropertyHolderBase*>{a.get(), c.get()}));
    manager.key_down('Q');
    manager.key_char('q');
    right_click(500, 500);
    EXPECT_TRUE(manager.selected_holders().empty());
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"selected root/a", "deselected root/a", "selected root/a",
                                                         "selected root/c", "key 81", "key 81", "char 113",
                                                         "char 113", "deselected root/a", "deselected root/c"}));
    manager.remove_listener(a.get());
    right_click(5, 5);
    EXPECT_EQ(listener->heard.back(), "deselected root/c");
}

TEST_F(VisualHoldersManagerTest, ShiftStepsMakeOneUndoStepPerRelease) {
    right_click(5, 5);
    right_click(210, 5, true);
    keys.insert(platform::VK_SHIFT);
    for (int i = 0; i < 10; ++i) manager.key_down(platform::VK_RIGHT);
    manager.key_up(platform::VK_RIGHT);
    keys.clear();
    EXPECT_EQ(a->position(), Point2<int>(10, 0));
    EXPECT_EQ(c->position(), Point2<int>(210, 0));
    EXPECT_EQ(manager.undo_count(), 1u);
    for (int i = 0; i < 10; ++i) press(platform::VK_LEFT, true);
    EXPECT_EQ(manager.undo_count(), 11u);
    EXPECT_EQ(a->position(), Point2<int>(0, 0));
    manager.key_char(26);
    EXPECT_EQ(a->position(), Point2<int>(1, 0));
}

TEST_F(VisualHoldersManagerTest, CtrlArrowsAlignToTheFirstSelected) {
    right_click(45, 45);
    right_click(5, 5, true);
    right_click(210, 5, true);
    manager.key_down(platform::VK_CONTROL);
    manager.key_down(platform::VK_RIGHT);
    manager.key_up(platform::VK_RIGHT);
    manager.key_down(platform::VK_DOWN);
    manager.key_up(platform::VK_DOWN);
    manager.key_up(platform::VK_CONTROL);
    EXPECT_EQ(a->position(), Point2<int>(20, 20));
    EXPECT_EQ(c->position(), Point2<int>(30, 50));
    EXPECT_EQ(manager.undo_count(), 0u) << "an alignment alone is never undone";
}

}  // namespace
