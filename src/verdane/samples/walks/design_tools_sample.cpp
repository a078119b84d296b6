#include "verdane/samples/walks/design_tools_sample.h"

#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/actions/actions_debugger.h"
#include "fw_game/lw_engine/actions/input_mask_tools.h"
#include "fw_game/lw_engine/actions/object_selecter.h"
#include "fw_game/lw_engine/actions/scene_selecters.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/design_commands.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/log.h"
#include "kolta/log_channels.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"

namespace kolta::verdane {

namespace {

using fw_game::lw_engine::BrevinorScene;
namespace logic = fw_game::logic;

LogEntry walk_log() {
    LogEntry entry = channels::information().stream();
    entry << "Design tools walk: ";
    return entry;
}

void log_commands(const std::string& path, BrevinorScene& scene) {
    std::vector<std::string> commands;
    fw_game::lw_engine::list_design_commands(path, &scene, commands);
    auto log = walk_log();
    log << path << " offers";
    if (commands.empty()) log << " nothing";
    for (size_t i = 0; i < commands.size(); ++i) log << (i ? ", \"" : " \"") << commands[i] << '"';
    log << '\n';
}

// The first visible material object of the scene, the one highest in depth.
std::shared_ptr<fw_game::lw_engine::MaterialSceneObject> top_object(const BrevinorScene& scene) {
    for (size_t i = scene.ordered_objects_size(); i-- > 0;)
        if (auto object = scene.ordered_object(i).lock(); object && object->is_visible()) return object;
    return nullptr;
}

// The path of the scene's first trigger in its database; empty without one.
std::string first_trigger(const std::string& scene) {
    auto* registry = fw::PropertyManagerSelecter::instance();
    const properties::PropertyManager* level = registry ? registry->manager(scene) : nullptr;
    if (!level) return std::string();
    const std::string below = fw_game::lw_engine::scene_triggers_key(scene) + "/";
    const auto& sets = level->all_properties();
    const auto next = sets.lower_bound(below);
    if (next == sets.end() || next->first.compare(0, below.size(), below) != 0) return std::string();
    const std::string rest = next->first.substr(below.size());
    return below + rest.substr(0, rest.find('/'));
}

// What the designer's tools send to the game screen, as it would see it.
struct ScreenWatch {
    explicit ScreenWatch(logic::ActionDispatcher& dispatcher) : watch(dispatcher) {
        for (const char* name : {"attach_control", "set_cursor", "pause", "resume", "add_renderable"})
            watch.subscribe(logic::ActionType(name), [this](const logic::BaseAction& action) {
                seen.push_back(action.type.str());
            });
    }
    std::string take() {
        std::string text;
        for (const std::string& name : seen) text += (text.empty() ? "" : ", ") + name;
        seen.clear();
        return text.empty() ? std::string("nothing") : text;
    }
    logic::ActionSubscriptions watch;
    std::vector<std::string> seen;
};

void pick_object(BrevinorScene& scene, const fw_game::lw_engine::MaterialSceneObject& object) {
    const auto picker = fw_game::lw_engine::make_select_material_object_selecter(false);
    picker->start_select(scene, "");
    auto* control = picker->control();
    if (!control) return;
    fw::Input input;
    const math::Point2<int> at = object.position();
    const math::Dimensions2<int> size = object.dimensions();
    input.set_cursor_position({at.x + size.width / 2, at.y + size.height / 2});
    control->process_event(fw::PositionEvent(input, 0, 0));
    const auto hovered = control->hovered();
    control->process_event(fw::SelectPressEvent(input));
    walk_log() << "the object picker over " << object.name() << " hovers "
               << (hovered ? hovered->name() : std::string("nothing")) << " and picks \"" << picker->selected_value()
               << "\"" << (picker->is_selected() ? "" : " (not accepted)") << '\n';
    picker->stop_select();
}

}  // namespace

void play_design_tools_sample(fw_game::lw_engine::BrevinorGameSession& session, fw_game::lw_engine::BrevinorGame& game) {
    using namespace fw_game::lw_engine;
    if (!is_design_mode()) return;
    const std::shared_ptr<BrevinorScene> scene = current_scene_of(&game);
    if (!scene) return;
    logic::ActionDispatcher& dispatcher = session.action_dispatcher();
    const std::string name = scene->name();
    const auto object = top_object(*scene);
    log_commands(scene_objects_key(name, ""), *scene);
    if (object) log_commands(scene_objects_key(name, "") + "/" + object->name(), *scene);
    if (const std::string trigger = first_trigger(name); !trigger.empty()) {
        log_commands(trigger, *scene);
        log_commands(trigger + "/conditions", *scene);
        // The report goes to an information box, which the log stands in for without a window.
        run_design_command(test_trigger_command, trigger, scene.get());
    }
    walk_log() << "the property window offers " << ScenesPropertyValueSelecter::instance()->item_count()
               << " scenes to change to and " << TaskContextsPropertyValueSelecter([&] { return scene; }).item_count()
               << " task contexts here\n";

    ScreenWatch screen(dispatcher);
    dispatcher.dispatch(logic::BaseAction(draw_deep_level_map_action()));
    walk_log() << "Ctrl+I sends " << screen.take() << '\n';
    dispatcher.dispatch(logic::BaseAction(draw_deep_level_map_action()));
    walk_log() << "Ctrl+I again sends " << screen.take() << '\n';
    dispatcher.dispatch(logic::BaseAction(draw_input_masks_action()));
    walk_log() << "I shows the click masks (" << screen.take() << ")\n";
    dispatcher.dispatch(logic::BaseAction(draw_input_masks_action()));
    screen.take();
    dispatcher.dispatch(logic::BaseAction(make_psd_from_scene_action()));
    dispatcher.dispatch(logic::BaseAction(make_scene_objects_name_html_action()));
    // Nobody answers the question here: the pictures stay as they are.
    dispatcher.dispatch(FlagAction(glue_scene_objects_action(), false));
    dispatcher.dispatch(logic::BaseAction(draw_marks_action()));
    dispatcher.dispatch(logic::BaseAction(draw_marks_action()));
    screen.take();
    walk_log() << "F10 " << (actions_debugger_link() ? "shows the actions debugger" : "finds no actions debugger library")
               << "; the actions run are logged instead\n";
    if (!object) return;
    pick_object(*scene, *object);
    CreateInputMaskControl editor(object);
    editor.add_point(object->position());
    editor.cancel();
    walk_log() << "the mask editor over " << object->name() << " closes on Escape "
               << (editor.written_file().empty() ? "without a file" : "with " + editor.written_file()) << '\n';
}

}  // namespace kolta::verdane
