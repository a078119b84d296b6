#include "platform/tool_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ToolWindowLink;

// A tool window that records what it was asked.
class FakeToolWindow {
public:
    void show() { calls.push_back("show"); }
    void hide() { calls.push_back("hide"); }
    std::vector<std::string> calls;
};

class ToolWindowLinkTest : public ::testing::Test {
protected:
    std::vector<FakeToolWindow*> attached;
    ToolWindowLink<FakeToolWindow> link{"NoSuchVerdaneTool", "no_such_interface",
                                        [this](FakeToolWindow& w) { attached.push_back(&w); }};
};

TEST_F(ToolWindowLinkTest, WithoutTheLibraryNothingShows) {
    EXPECT_FALSE(platform::ToolLibrary("NoSuchVerdaneTool").loaded());
    link.show();
    EXPECT_FALSE(link.is_shown());
    link.hide();
    EXPECT_EQ(link.window(), nullptr);
    EXPECT_FALSE(link.library_loaded());
    EXPECT_TRUE(attached.empty());
}

TEST_F(ToolWindowLinkTest, AGivenWindowIsAttachedShownAndHidden) {
    FakeToolWindow window;
    link.use_window(&window);
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(attached[0], &window);
    EXPECT_EQ(link.window(), &window);
    link.show();
    EXPECT_TRUE(link.is_shown());
    link.hide();
    EXPECT_FALSE(link.is_shown());
    link.show();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"show", "hide", "show"}));

    // Taking another window (or none) starts hidden; the library is not looked for.
    FakeToolWindow second;
    link.use_window(&second);
    EXPECT_FALSE(link.is_shown());
    EXPECT_EQ(attached.size(), 2u);
    link.use_window(nullptr);
    link.show();
    EXPECT_FALSE(link.is_shown());
    EXPECT_EQ(attached.size(), 2u);
    EXPECT_FALSE(link.library_loaded());
    EXPECT_TRUE(second.calls.empty());
}

}  // namespace
