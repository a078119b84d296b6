#include "kolta/lua_debug_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kolta::lua_debug_wnd::DebugLuaWndCallback;

class FakeWindow : public kolta::lua_debug_wnd::LuaDebugWindow {
public:
    void set_callback(kolta::luadebug_wnd::LuaDebugCallback* c) override { callback = c; }
    void show() override { calls.push_back("show"); }
    void hide() override { calls.push_back("hide"); }
    void clear() override { calls.push_back("clear"); }
    void print(const char* text) override { calls.push_back(std::string("print ") + text); }
    void print_html(const char* html) override { calls.push_back(std::string("html ") + html); }

    kolta::luadebug_wnd::LuaDebugCallback* callback = nullptr;
    std::vector<std::string> calls;
};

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
    FakeWindow window;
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

class ShowHideWindow : public kolta::lua_debug_wnd::LuaDebugWindow {
public:
    void show() override { ++shows; }
    void hide() override { ++hides; }
    int shows = 0, hides = 0;
};

TEST(LuaDebugWnd, ShownOnlyWhenTheWindowExists) {
    DebugLuaWndCallback link;
    // No tool library here: show and hide do nothing.
    link.show();
    EXPECT_FALSE(link.is_shown());
    link.hide();
    EXPECT_FALSE(link.is_shown());

    ShowHideWindow window;
    link.use_window(&window);
    link.show();
    EXPECT_TRUE(link.is_shown());
    link.print("a window without text takes none");
    link.hide();
    EXPECT_FALSE(link.is_shown());
    EXPECT_EQ(window.shows, 1);
    EXPECT_EQ(window.hides, 1);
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
