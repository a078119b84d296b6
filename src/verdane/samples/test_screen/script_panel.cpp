#include "verdane/samples/test_screen/script_panel.h"

#include "framework/images/graphics.h"
#include "kolta/config/app_config.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/log_channels.h"
#include "scripting/lua_control_wrapper.h"
#include "scripting/lua_state.h"
#include "scripting/luabind_support.h"

namespace kolta::verdane {

namespace {

class ScriptedBox final : public kolta::fw::Control {
public:
    void on_draw(Fw::Graphics* g) override {
        if (!g) return;
        const auto size = get_dimensions();
        g->SetColor(Fw::Color(0xFF40C080u));
        g->FillRect(0, 0, size.width, size.height);
        g->SetColor(Fw::Color(0xFFF0F0F0u));
        g->DrawRect(0, 0, size.width, size.height);
    }
};

// The global function, read raw so that no metamethod runs outside a protected call;
// nil when there is none.
luabind::object global_function(lua_State* state, const char* name) {
    lua_pushglobaltable(state);
    lua_pushstring(state, name);
    lua_rawget(state, -2);
    luabind::object value(luabind::from_stack(state, -1));
    lua_pop(state, 2);
    return luabind::type(value) == LUA_TFUNCTION ? value : luabind::object();
}

}  // namespace

ScriptPanel::ScriptPanel() {
    root_ = std::make_unique<kolta::fw::Control>();
    root_->set_dimensions({TestScreen::kCellWidth, TestScreen::kCellHeight});
    AddWidget(root_->get_widget());
    box_ = std::make_unique<ScriptedBox>();
    box_->set_dimensions({kBoxWidth, kBoxHeight});
    box_->set_position({(TestScreen::kCellWidth - kBoxWidth) / 2, (TestScreen::kCellHeight - kBoxHeight) / 2});
    root_->add_child(*box_);
}

ScriptPanel::~ScriptPanel() {
    box_.reset();
    RemoveWidget(root_->get_widget());
    root_.reset();
}

void ScriptPanel::Update() {
    TestPanel::Update();
    drive(kolta::fw::app_dt());
}

void ScriptPanel::drive(float seconds) {
    driven_ = false;
    lua_State* state = scripting::lua_state();
    if (failed_ || !state) return;
    const luabind::object driver = global_function(state, kDriverFunction);
    if (!driver) {
        if (!reported_missing_)
            channels::warning().stream() << "Script panel: no script function " << kDriverFunction
                                         << "; the box stands still\n";
        reported_missing_ = true;
        return;
    }
    const auto result =
        scripting::call_script(driver, fw_game::LuaControlWrapper(box_.get()), seconds);
    if (!result) {
        // The error is shown and logged already; a broken script is not called every frame.
        failed_ = true;
        channels::warning().stream() << "Script panel: " << kDriverFunction << " failed; the box stands still\n";
        return;
    }
    driven_ = true;
    MarkDirty();
}

}  // namespace kolta::verdane
