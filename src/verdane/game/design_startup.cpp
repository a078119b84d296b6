#include "verdane/game/design_startup.h"

#include <algorithm>
#include <optional>

#include "framework/widgets/widget_manager.h"
#include "kolta/config/app_config.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/control_property_holders.h"
#include "kolta/fw/gui/text_spot_prop.h"
#include "kolta/log.h"
#include "kolta/log_channels.h"
#include "properties/property_wnd.h"
#include "properties/property_wnd_style.h"
#include "properties/value_selecters.h"
#include "resources/app.h"
#include "resources/visual_holders_manager.h"
#include "verdane/samples/dialog_panel.h"
#include "verdane/samples/test_screen.h"

namespace kolta::verdane {

namespace {
properties::PropertyValueSelecters* gSelecters = nullptr;

bool design_mode() { return fw::settings::config_keys().debug_design_mode.get(); }

struct DesignWalk {
    TestScreen* screen = nullptr;
    DialogPanel* dialogs = nullptr;
    int previous_page = 0;
    int frames = 0;
};
std::optional<DesignWalk> gWalk;
// Ten seconds at the fixed step: the dialog's first page has long been drawn by then.
constexpr int kWalkFrames = 1000;

LogEntry walk_log() {
    LogEntry entry = channels::information().stream();
    entry << "Design walk: ";
    return entry;
}

void end_walk() {
    if (gWalk->screen->Page() != gWalk->previous_page) gWalk->screen->ShowPage(gWalk->previous_page);
    gWalk.reset();
}

// Through the widget manager, as the window's messages give them: the overlay on top
// takes the input while it is shown.
void select_by_right_click(fw::App& app, Fw::WidgetManager& input, fw::FwVisualHoldersManager& overlay,
                           fw::TextSpotProp& editor) {
    fw::PropertySpotHolder& holder = editor.get_rect_holder();
    const math::Point2<int> at = holder.screen_position();
    const math::Dimensions2<int> size = holder.dimensions();
    const int x = at.x + size.width / 2, y = at.y + size.height / 2;
    input.MouseMove(x, y);
    // The spot's own rectangle lies over its editor's: the wheel brings the rectangles
    // under the cursor up one by one.
    for (size_t turns = overlay.holders().size(); overlay.hovered() != &holder && turns > 0; --turns)
        input.MouseWheel(1);
    input.MouseDown(x, y, -1);
    input.MouseUp(x, y, -1);
    const std::vector<fw::RectanglePropertyHolderBase*> selected = overlay.selected_holders();
    const bool chosen = std::find(selected.begin(), selected.end(), &holder) != selected.end();
    walk_log() << "right click at (" << x << ", " << y << ") on the dialog text "
               << (chosen ? "selected its editor " : "missed its editor ") << holder.path() << ", which "
               << (editor.is_editing() ? "edits" : "does not edit") << " \"" << editor.get_text_path()
               << "\" in place\n";
    app.toggle_design_overlay();
}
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
    gWalk.reset();
    properties::set_property_value_selecters(nullptr);
    properties::PropertyWndStyleHolder::destroy();
    gSelecters = nullptr;
}

void start_design_walk(TestScreen& screen, DialogPanel* dialogs) {
    const auto& keys = fw::settings::config_keys();
    if (!design_mode() || !fw::FwVisualHoldersManager::instance() || !keys.debug_can_edit_text.get()) return;
    const int page = screen.PageOf(dialogs);
    if (!dialogs || page < 0) {
        walk_log() << "no dialog panel to walk\n";
        return;
    }
    gWalk = DesignWalk{&screen, dialogs, screen.Page(), 0};
    if (page != screen.Page()) screen.ShowPage(page);
}

void update_design_walk() {
    if (!gWalk) return;
    fw::TextSpotProp* editor = gWalk->dialogs->text_editor();
    // The editor is offered once its text has been drawn.
    if (!editor || !editor->get_rect_holder().is_visible()) {
        if (++gWalk->frames < kWalkFrames) return;
        walk_log() << "the dialog's text did not come on screen\n";
        end_walk();
        return;
    }
    fw::App* app = fw::studio_app();
    Fw::WidgetManager* input = app ? app->GetWidgetManager() : nullptr;
    fw::FwVisualHoldersManager* overlay = fw::FwVisualHoldersManager::instance();
    if (!input || !overlay || overlay->active() || !app->toggle_design_overlay()) {
        walk_log() << "the design overlay does not open\n";
    } else {
        select_by_right_click(*app, *input, *overlay, *editor);
    }
    end_walk();
}

}  // namespace kolta::verdane
