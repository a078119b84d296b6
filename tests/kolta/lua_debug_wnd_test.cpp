#include "kolta/lua_debug_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kolta/fakes.h"

namespace {

using kolta::lua_debug_wnd::DebugLuaWndCallback;
using kolta::testing::FakeLuaDebugWindow;

TEST(LuaDebugWnd, WithoutTheLibraryEveryCallDoesNothing) {
    DebugLuaWndCallback link;
    link.print("lost");
    link.show();
    EXPECT_FALSE(link.is_shown());
    link.hide();
    link.clear();
    link.print_html("<b>lost</b>");
    EXPECT_FALSE(link.is_shown());
}

TEST(LuaDebugWnd, ForwardsToTheWindowAndAnswersItsCallbacks) {
    DebugLuaWndCallback link;
    FakeLuaDebugWindow window;
    link.use_window(&window);
    EXPECT_EQ(window.callback, &link);
    link.show();
    EXPECT_TRUE(link.is_shown());
    link.print("a");
    link.print_html("<i>b</i>");
    link.clear();
    link.hide();
    EXPECT_FALSE(link.is_shown());
    EXPECT_EQ(window.calls, (std::vector<std::string>{"show", "print a", "html <i>b</i>", "clear", "hide"}));

    auto* state = reinterpret_cast<lua_State*>(&window);
    link.set_lua_state(state);
    EXPECT_EQ(window.callback->lua_state(), state);
    link.set_lua_state(nullptr);
    EXPECT_EQ(window.callback->lua_state(), nullptr);
    link.set_value("rotate_point(", "(center, p, degrees) turns p");
    link.set_value("rotate_point(", "(center, p, degrees)");
    link.set_value("", "ignored");
    EXPECT_EQ(window.callback->values().size(), 1u);
    EXPECT_EQ(window.callback->values()["rotate_point("], "(center, p, degrees)");
}

TEST(LuaDebugWnd, ShownOnlyWhenTheWindowExists) {
    DebugLuaWndCallback link;
    // No tool library here: show and hide do nothing.
    link.show();
    EXPECT_FALSE(link.is_shown());
    link.hide();
    EXPECT_FALSE(link.is_shown());

    FakeLuaDebugWindow window;
    link.use_window(&window);
    link.show();
    EXPECT_TRUE(link.is_shown());
    link.hide();
    EXPECT_FALSE(link.is_shown());
    EXPECT_EQ(window.calls, (std::vector<std::string>{"show", "hide"}));
    // A new window starts hidden; without one nothing shows.
    link.show();
    link.use_window(nullptr);
    EXPECT_FALSE(link.is_shown());
    link.show();
    EXPECT_FALSE(link.is_shown());
    EXPECT_EQ(&kolta::lua_debug_wnd::instance(), &kolta::lua_debug_wnd::instance());
}

TEST(LuaDebugWnd, OneInstanceUntilDestroyed) {
    DebugLuaWndCallback& first = DebugLuaWndCallback::instance();
    EXPECT_EQ(&kolta::lua_debug_wnd::instance(), &first);
    first.set_value("kept(", "x");
    DebugLuaWndCallback::destroy_instance();
    EXPECT_TRUE(DebugLuaWndCallback::instance().values().empty());
}

}  // namespace
