#include "scripting/lua_control_wrapper.h"

#include <gtest/gtest.h>

#include <memory>

#include "kolta/fw/gui/controls/control.h"
#include "scripting/fakes.h"
#include "scripting/luabind_support.h"

namespace {

using kolta::fw::Control;
using kolta::fw_game::LuaControlWrapper;

class ControlHandle : public scripting_fakes::LuaTest {
protected:
    // Calls the script function with the handle; the script error or "".
    std::string call(const char* function, const LuaControlWrapper& handle) {
        auto result = kolta::scripting::call_script(luabind::globals(state)[function], handle);
        return result.ok ? std::string() : result.error;
    }
};

TEST_F(ControlHandle, ScriptsMoveShowAndHideTheControl) {
    Control parent;
    auto child = std::make_unique<Control>();
    parent.add_child(*child);
    parent.set_position({100, 50});
    child->set_dimensions({40, 30});
    ASSERT_EQ(run(R"(
        function drive(control)
            assert(control:valid() and control:visible())
            control:set_position(Position(10.5, -2.5))
            assert(control:position() == Position(11, -3))
            assert(control:absolute_position() == Position(111, 47))
            assert(tostring(control:dimensions()) == "40; 30")
            control:hide()
            assert(not control:visible())
            kept = control
        end
        function show_kept() kept:show() return kept:visible() end
        function ask_kept()
            assert(not kept:valid() and not kept:visible())
            assert(kept:position() == Position(0, 0) and kept:absolute_position() == Position(0, 0))
            assert(tostring(kept:dimensions()) == "0; 0")
            kept:set_position(Position(5, 5)) kept:show() kept:hide()
        end)"),
              "");
    const LuaControlWrapper handle(child.get());
    EXPECT_EQ(call("drive", handle), "");
    EXPECT_EQ(child->get_position().x, 11);
    EXPECT_EQ(child->get_position().y, -3);
    EXPECT_FALSE(child->is_visible());
    EXPECT_EQ(run("assert(show_kept())"), "");
    EXPECT_TRUE(child->is_visible());

    // The script's handle outlives the control and answers its defaults.
    child.reset();
    EXPECT_EQ(handle.control(), nullptr);
    EXPECT_EQ(run("ask_kept()"), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ControlHandle, EmptyHandleAndNoConstructor) {
    EXPECT_EQ(call("tostring", LuaControlWrapper()), "");
    EXPECT_EQ(run("function ask(c) assert(not c:valid()) end"), "");
    EXPECT_EQ(call("ask", LuaControlWrapper()), "");
    // Scripts never make controls.
    EXPECT_NE(run("local c = Control()"), "");
}

}  // namespace
