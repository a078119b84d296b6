#include "verdane/game/startup/design_startup.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <optional>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "fw_game/lw_engine/actions/lw_property_events_listener.h"
#include "fw_game/lw_engine/game/design_commands.h"
#include "kolta/config/app_config.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/dialogs/dialog_manager.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/position_on_window_selecter.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/log.h"
#include "kolta/log_channels.h"
#include "platform/tool_library.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/property_view.h"
#include "properties/property_wnd.h"
#include "properties/property_wnd_style.h"
#include "properties/value_selecters.h"
#include "resources/app.h"
#include "resources/visual_holders_manager.h"
#include "fw_game/gui/design_subject_ways_control.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/gui/controls/control.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager.h"
#include "verdane/dialogs/fill_rect_spots.h"
#include "verdane/dialogs/vd_dialog_spot_factory.h"
#include "verdane/editor/bug_select_control.h"
#include "verdane/editor/bugs_property_value_selecter.h"
#include "verdane/editor/button_click_value_selecter.h"
#include "verdane/editor/editor_value_lists.h"
#include "verdane/mini_games/fly_catcher_control.h"
#include "verdane/mini_games/mini_game_callback.h"
#include "verdane/mini_games/mini_game_screen.h"
#include "verdane/quests/perk_bonus.h"
#include "verdane/quests/perk_condition.h"
#include "verdane/samples/test_screen/dialog_panel.h"
#include "verdane/samples/test_screen/test_screen.h"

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

// A point picked on the game window the way the property window's point selecter does:
// the pick lays its control over the window, which takes a click through the input.
void pick_position(Fw::WidgetManager& input) {
    const auto selecter = fw::make_position_on_window_selecter(math::Point2<int>{100, 50}, "", true);
    selecter->start_select("0; 0");
    input.MouseMove(130, 70);
    input.MouseDown(130, 70, 1);
    input.MouseUp(130, 70, 1);
    walk_log() << "a position pick measured from (100, 50) and clicked at (130, 70) "
               << (selecter->is_selected() ? "picked \"" + selecter->selected_value() + "\""
                                           : std::string("picked nothing"))
               << '\n';
    selecter->stop_select();
}

// The bug editor as the property window opens it for location_1's first wave group:
// the first bug offered is added, the list applied and the editor closed again.
void edit_first_wave_group() {
    const std::string path = "root/locations/location_1/bug_arriver/waves_1/range_1/wave_1/group_1";
    std::string value;
    if (properties::PropertyManager* bugs = fw::common_property_manager())
        if (const properties::Properties* group = bugs->properties(path))
            if (const properties::Property* list = group->property("bugs")) value = list->value();
    BugsPropertyValueSelecter selecter("location_1");
    selecter.open_editor(value.c_str());
    BugSelectControl& editor = *selecter.editor();
    editor.on_update(0);
    {
        Fw::MemoryImage canvas;
        canvas.Create(1, 1);
        Fw::Graphics g(&canvas);
        editor.on_draw(&g);
    }
    fw::Input input;
    auto click = [&](int x, int y) {
        input.set_cursor_position({x, y});
        editor.process_event(fw::PositionEvent(input, 0, 0));
        editor.process_event(fw::SelectPressEvent(input));
    };
    auto log = walk_log();
    log << "the bug editor opened on \"" << value << "\" offers " << editor.catalogue().size() << " bugs";
    if (!editor.catalogue().empty()) {
        const BugSelectControl::CatalogueBug& first = editor.catalogue().front();
        click(first.x + 1, first.y + 1);
        // A frame passes between the two clicks, as in the running game: the pick becomes an
        // entry of the list before "Apply" writes the list.
        editor.on_update(0);
        log << ", added " << first.name;
    }
    for (const BugSelectControl::Button& button : editor.buttons())
        if (button.name == "apply") click(button.x + 1, button.y + 1);
    log << "; applied " << (selecter.is_accepted() ? "" : "nothing, ") << "\"" << selecter.value() << "\"\n";
    selecter.close_editor();
}

// What the property window would be told of the sample dialog's set: the kind of each
// value its holders read and the choices offered for it.
void report_window_answers() {
    fw::PropertyWndCallback& callback = fw::property_wnd().callback();
    callback.rebuild();
    const properties::Properties* dialog = nullptr;
    for (size_t i = 0; i < callback.properties_count() && !dialog; ++i) {
        const properties::Properties* set = callback.properties_at(i);
        if (set->path() == DialogPanel::kPath) dialog = set;
    }
    auto log = walk_log();
    log << "the property window is offered " << callback.properties_count() << " sets";
    if (!dialog) {
        log << ", not the sample dialog's\n";
        return;
    }
    log << "; " << DialogPanel::kPath << (callback.has_holders(dialog) ? " (held)" : " (not held)") << ":";
    for (const properties::PropertyPtr& property : dialog->property_order()) {
        const std::string& name = property->name();
        const auto view = callback.property_view(dialog->path(), name);
        log << ' ' << name << '=' << (view ? view->type() : std::string("unread"));
        const auto selecter = callback.value_selecter(dialog->path(), name);
        if (const auto* list = dynamic_cast<const properties::StringsContainerPropertyValueSelecter*>(selecter.get())) {
            log << " [" << list->choices().size() << " choices]";
        } else if (selecter) {
            log << " [chosen in the window]";
        }
    }
    log << '\n';
}

// Takes away every set at the path or below it in the manager.
void remove_sets(properties::PropertyManager& manager, const std::string& base) {
    std::vector<std::string> paths;
    for (const auto& [path, set] : manager.all_properties())
        if (path == base || path.compare(0, base.size() + 1, base + "/") == 0) paths.push_back(path);
    for (const std::string& path : paths) manager.remove_properties(path);
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// A tutorial page's command editor and fader on scratch nodes of the common database,
// taken away again: the next speaker is picked from the listed persons, and the fader
// writes its size into its hole node.
void report_tutorial_tools() {
    properties::PropertyManager* common = fw::common_property_manager();
    properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    if (!common || !selecters) return;
    const std::string base = "for_remove/design_walk";
    VDDialogSpotFactory factory(nullptr, nullptr, nullptr, std::string());
    fw_game::NamedProperties next("next_person");
    {
        fw::FwPropertyHolder command(base + "/next_person", fw::common_property_manager_id);
        factory.read_action_params(next, command);
    }
    const auto* persons = dynamic_cast<const properties::StringsContainerPropertyValueSelecter*>(
        selecters->find(base + "/next_person", "person").get());
    std::string size = "nothing";
    {
        fw::Control owner;
        VDDialogFillRectSpotWhitsHole fader(&owner, base + "/fader", fw::common_property_manager_id, nullptr, base);
        if (const properties::Properties* hole = common->properties(base + "/fader/fader_image"))
            if (const properties::Property* written = hole->own_property("dimensions")) size = written->value();
    }
    remove_sets(*common, base);
    auto log = walk_log();
    log << "a \"next_person\" command offers ";
    if (persons) {
        const std::size_t count = persons->choices().size();
        log << count << (count == 1 ? " person (" : " persons (") << joined(persons->choices()) << ")";
    } else {
        log << "no persons";
    }
    log << " for \"person\"; a tutorial fader writes \"" << size << "\" into its hole node's \"dimensions\"\n";
}

// The list of kinds the window offers for a key, by size; 0 without one.
int offered_kinds(const std::string& path, const std::string& key) {
    properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    const auto list = selecters ? std::dynamic_pointer_cast<properties::StringListPropertyValueSelecter>(
                                      selecters->find(path, key))
                                : nullptr;
    return list ? list->item_count() : 0;
}

std::string caption_of(const std::string& path) {
    const properties::PropertyWndStyle* style = properties::find_wnd_style(path);
    return style ? style->caption : std::string();
}

// The sample trader perk's top level as the property window sees it: its condition's and
// its bonus's kinds and the captions they are listed under.
void report_perk_entries() {
    if (!fw::common_property_manager()) return;
    const std::string level = "root/game/perks/perk.00001/levels/level_3";
    const std::string condition_path = level + "/conditions.00001", bonus_path = level + "/bonus.00001";
    Condition condition(condition_path, nullptr, fw::common_property_manager_id);
    PerkBonus bonus(bonus_path, nullptr);
    walk_log() << "the perk condition " << condition_path << " offers " << offered_kinds(condition_path, "type")
               << " kinds and is listed as \"" << caption_of(condition_path) << "\"; the bonus " << bonus_path
               << " offers " << offered_kinds(bonus_path, "type") << " kinds and is listed as \""
               << caption_of(bonus_path) << "\"\n";
}

// The fly-catcher of the game's data as the designer sets it up: each way's "edit_way"
// button opens the editor of that way's points, Escape closes it, "F" solves the game.
void edit_fly_catcher_ways() {
    properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    fw::PropertyManagerSelecter* databases = fw::PropertyManagerSelecter::instance();
    if (!selecters || !databases) return;
    // The farm's files are registered only on the way to the main menu.
    const bool borrowed = !fw::property_manager(kMiniGamesManagerId);
    if (borrowed) databases->register_property_manager(kMiniGamesManagerId, "xml/mini_games.xml");
    auto log = walk_log();
    {
        const std::string name = "flycathcer";
        fw::FwPropertyHolder config("root/mini_games/" + name, kMiniGamesManagerId);
        auto callback = std::make_shared<MiniGameCallback>(nullptr, &config, name,
                                                           std::make_shared<MiniGameResources>(name));
        const auto control = make_mini_game_control(name);
        control->set_callback(callback);
        auto* fly = dynamic_cast<FlyCathcerMiniGameControl*>(control.get());
        const auto press = [&](int way) {
            const auto button = std::dynamic_pointer_cast<ButtonClickValueSelecter>(
                selecters->find(config.path() + "/bug_way_" + std::to_string(way), "edit_way"));
            if (button) button->start_select("edit_way");
            return button != nullptr;
        };
        const std::size_t ways = fly ? fly->ways().size() : 0;
        log << "the fly-catcher has " << ways << " ways";
        if (fly && ways > 0 && press(1) && fly->way_editor() && fly->way_editor()->network() == fly->ways().front()) {
            std::vector<fw_game::gui::SubjectPointPtr> points;
            fly->ways().front()->all_points(points);
            log << "; the first way's \"edit_way\" button opened the way editor over its " << points.size()
                << " points";
            // The editor is told by the way it edits: a new editor may take the freed one's address.
            if (ways > 1 && press(2) && fly->way_editor() && fly->way_editor()->network() == fly->ways()[1])
                log << ", the second way's replaced it";
            fw::Input input;
            fly->process_event(fw::KeyPressEvent(input, 27));
            log << (fly->way_editor() ? ", Escape left it open" : ", Escape closed it");
            fly->process_event(fw::KeyPressEvent(input, 70));
            log << (callback->is_complete() ? " and \"F\" solved the game" : " and \"F\" did nothing");
        } else {
            log << " and no way editor";
        }
        const bool picked = dynamic_cast<fw::PositionOnWindowPropertyValueSelecter*>(
                                selecters->find(config.path(), "postition_bug_to_eated").get()) != nullptr;
        log << "; the plant's mouth is " << (picked ? "picked on the window" : "typed in") << '\n';
    }
    if (borrowed) databases->unregister_property_manager(kMiniGamesManagerId);
}

int pages_of(properties::PropertyManager& dialogs, const std::string& path) {
    const properties::Properties* set = dialogs.properties(path);
    const properties::Property* count = set ? set->property("pages_count") : nullptr;
    return count ? std::atoi(count->value().c_str()) : -1;
}

// Page editing on a copy of the sample dialog, made through the window's callback and
// taken away again, so that the sample itself never changes.
void edit_dialog_copy(DialogPanel& panel) {
    properties::PropertyManager* dialogs = fw::property_manager(DialogPanel::kManagerId);
    if (!dialogs) return;
    const std::string copy = std::string(DialogPanel::kPath) + "_design_copy";
    fw::PropertyWndCallback& callback = fw::property_wnd().callback();
    // The copy goes to the database that holds a node at its path.
    dialogs->create_properties(copy);
    callback.rebuild();
    callback.copy_properties(DialogPanel::kPath, copy);
    const int before = pages_of(*dialogs, copy);
    fw_game::gui::DialogManager& manager = panel.manager();
    const bool inserted = manager.insert_page({copy, DialogPanel::kManagerId, 0});
    const int after_insert = pages_of(*dialogs, copy);
    const bool deleted = manager.delete_page({copy, DialogPanel::kManagerId, 0});
    const int after_delete = pages_of(*dialogs, copy);
    walk_log() << "a copy of the sample dialog at " << copy << " has " << before << " pages; inserting a page "
               << (inserted ? "made " : "did nothing, ") << after_insert << ", deleting it "
               << (deleted ? "made " : "did nothing, ") << after_delete << '\n';
    for (properties::PropertyManager* manager_of_copy : {dialogs, fw::lang_property_manager()})
        if (manager_of_copy) remove_sets(*manager_of_copy, copy);
}
}  // namespace

void start_design_tools() {
    if (!design_mode()) return;
    static properties::PropertyValueSelecters selecters;
    gSelecters = &selecters;
    properties::set_property_value_selecters(gSelecters);
    properties::PropertyViewHolder::create();
    properties::PropertyWndStyleHolder::create();
    // The design tools' libraries may load from the program's folder from now on.
    platform::allow_tool_libraries(true);
    fw_game::lw_engine::install_actions_design_hook(true);
    fw_game::lw_engine::register_design_commands(true);
    register_farm_scene_action_types();
}

void report_design_tools() {
    if (!design_mode()) return;
    auto log = channels::information().stream();
    log << "Design mode: value selecters and property-window styles on";
    const properties::PropertyWndStyleHolder* styles = properties::PropertyWndStyleHolder::instance();
    log << " (" << (styles ? styles->size() : 0) << " styles)";
    if (const properties::PropertyViewHolder* views = properties::PropertyViewHolder::instance())
        log << "; " << views->size() << " property views";
    if (const fw::App* app = fw::studio_app())
        fw::property_wnd().callback().set_game_size(app->GetWidth(), app->GetHeight());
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
    fw_game::lw_engine::install_actions_design_hook(false);
    fw_game::lw_engine::register_design_commands(false);
    platform::allow_tool_libraries(false);
    properties::set_property_value_selecters(nullptr);
    properties::PropertyWndStyleHolder::destroy();
    properties::PropertyViewHolder::destroy();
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
    if (input) pick_position(*input);
    report_window_answers();
    edit_dialog_copy(*gWalk->dialogs);
    edit_first_wave_group();
    report_tutorial_tools();
    report_perk_entries();
    edit_fly_catcher_ways();
    end_walk();
}

}  // namespace kolta::verdane
