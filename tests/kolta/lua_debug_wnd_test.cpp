#include "kolta/lua_debug_wnd.h"

#include <gtest/gtest.h>

namespace {

class FakeWindow : public kolta::lua_debug_wnd::LuaDebugWindow {
public:
    void show() override { ++shows; }
    void hide() override { ++hides; }
    int shows = 0, hides = 0;
};

TEST(LuaDebugWnd, ShownOnlyWhenTheWindowExists) {
    kolta::lua_debug_wnd::DebugLuaWndCallback link;
    // No tool library here: show and hide do nothing.
    link.show();
    EXPECT_FALSE(link.is_shown());
    link.hide();
    EXPECT_FALSE(link.is_shown());

    FakeWindow window;
    link.use_window(&window);
    link.show();
    EXPECT_TRUE(link.is_shown());
    link.hide();
    EXPECT_FALSE(link.is_shown());
    EXPECT_EQ(window.shows, 1);
    EXPECT_EQ(window.hides, 1);
    EXPECT_EQ(&kolta::lua_debug_wnd::instance(), &kolta::lua_debug_wnd::instance());
}

}  // namespace
