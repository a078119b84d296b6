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

namespace {

// A library on the loader's search path (the system's zlib) is never taken for a design
// tool: only the program's own folder counts, and only once design mode allows tools.
TEST(ToolLibrary, LoadsOnlyFromTheProgramsFolderOnceAllowed) {
    platform::allow_tool_libraries(false);
    EXPECT_FALSE(platform::ToolLibrary("z").loaded()) << "nothing loads before design mode allows it";
    platform::allow_tool_libraries(true);
    EXPECT_FALSE(platform::ToolLibrary("z").loaded()) << "the search path is not asked";
    const std::string path = platform::tool_library_path("PropertyWnd");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "libPropertyWnd.so");
    for (const char* name : {"", ".", "..", "../z", "/usr/lib/x86_64-linux-gnu/z", "a/b"})
        EXPECT_EQ(platform::tool_library_path(name), "") << name;
    platform::allow_tool_libraries(false);
}

}  // namespace
