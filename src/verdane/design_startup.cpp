#include "verdane/design_startup.h"

#include "kolta/config/app_config.h"
#include "kolta/config/config_keys.h"
#include "kolta/log.h"
#include "kolta/log_channels.h"
#include "properties/property_wnd.h"
#include "properties/property_wnd_style.h"
#include "properties/value_selecters.h"
#include "resources/visual_holders_manager.h"

namespace kolta::verdane {

namespace {
properties::PropertyValueSelecters* gSelecters = nullptr;

bool design_mode() { return fw::settings::config_keys().debug_design_mode.get(); }
}  // namespace

void start_design_tools() {
    if (!design_mode()) return;
    static properties::PropertyValueSelecters selecters;
    gSelecters = &selecters;
    properties::set_property_value_selecters(gSelecters);
    properties::PropertyWndStyleHolder::create();
}

void report_design_tools() {
    if (!design_mode()) return;
    auto log = channels::information().stream();
    log << "Design mode: value selecters and property-window styles on";
    const properties::PropertyWndStyleHolder* styles = properties::PropertyWndStyleHolder::instance();
    log << " (" << (styles ? styles->size() : 0) << " styles)";
    if (const fw::FwVisualHoldersManager* overlay = fw::FwVisualHoldersManager::instance()) {
        log << "; design overlay on Ctrl+H over " << overlay->holders().size() << " rectangles";
    } else {
        log << "; no design overlay (app/@use_visual_property_holders is off)";
    }
    log << "; in-place text editing " << (fw::settings::config_keys().debug_can_edit_text.get() ? "on" : "off");
    log << "; property window " << (fw::property_wnd().is_available() ? "loaded" : "absent, selection kept in the game")
        << '\n';
}

void stop_design_tools() {
    properties::set_property_value_selecters(nullptr);
    properties::PropertyWndStyleHolder::destroy();
    gSelecters = nullptr;
}

}  // namespace kolta::verdane
