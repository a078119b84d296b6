#include "verdane/samples/walks/task_pieces_sample.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "fw_game/base_renderable.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_contour_control.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/tasks_control.h"
#include "fw_game/lw_engine/game_objects/tasks_game_object.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"
#include "fw_game/lw_engine/variants/quillmere3_hint_control.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/gui/controls/animated_buttons.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "properties/value_selecters.h"
#include "verdane/samples/walks/engine_scenario.h"

namespace kolta::verdane {

namespace {

using fw_game::lw_engine::BrevinorGame;
using fw_game::lw_engine::BrevinorGameSession;
using fw_game::lw_engine::NecessaryObjectsByContourSceneObject;

constexpr const char* kPrefix = "Task pieces sample: ";
constexpr int kMaxFrames = 1500;
constexpr float kFrame = 0.02f;

auto say() { return kolta::channels::information().stream() << kPrefix; }

std::string shown_names(const NecessaryObjectsByContourSceneObject& task) {
    std::string names;
    for (size_t i = 0; i < task.visible_count(); ++i) names += (i ? ", " : "") + task.visible_item(i)->name();
    return names.empty() ? "nothing" : names;
}

void report_tasks(const fw_game::lw_engine::TasksGameObject& tasks) {
    auto* panel = dynamic_cast<fw_game::lw_engine::TasksControl*>(tasks.control().get());
    auto line = say();
    line << "the tasks panel lists";
    if (!panel || panel->lines().empty()) line << " nothing";
    if (panel)
        for (const auto& entry : panel->lines())
            line << " \"" << kolta::to_ansi_string(entry.text) << "\" at " << entry.x << "; " << entry.y;
    line << '\n';
}

void report_panel(const NecessaryObjectsByContourSceneObject& task) {
    const auto& panel = task.control();
    if (!panel) return;
    size_t made = 0;
    for (const auto& entry : panel->contours()) made += entry->image ? 1 : 0;
    say() << "the contour panel has " << panel->contours().size() << " cells of " << panel->cell_dim().width << "x"
          << panel->cell_dim().height << ", " << made << " silhouettes made\n";
}

// What the Quillmere 3 hint panel shows: the hint side or the skip side, charging or ready.
void report_hint_panel(fw_game::lw_engine::Quillmere3HintGameObjectControl* panel, float dt) {
    if (!panel) return;
    panel->on_update(dt);
    auto line = say();
    line << "the hint panel shows";
    if (panel->hint_button().is_visible()) line << " the hint button";
    if (panel->hint_indicator().is_visible())
        line << " the hint charging, " << panel->hint_indicator().time_left() << " s left";
    if (panel->skip_button().is_visible()) line << " the skip button";
    if (panel->skip_indicator().is_visible())
        line << " the skip charging, " << panel->skip_indicator().time_left() << " s left";
    line << '\n';
}

// In design mode the property window offers the game's fonts for the task lines' "font".
void report_font_chooser() {
    const properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    const auto offered = selecters ? selecters->find(fw_game::lw_engine::TasksControl::layout_path, "font") : nullptr;
    const auto* fonts = dynamic_cast<const properties::StringListPropertyValueSelecter*>(offered.get());
    if (!fonts) {
        say() << "the tasks panel offers no font chooser outside design mode\n";
        return;
    }
    auto line = say();
    line << "in design mode the tasks panel's \"font\" is chosen from";
    for (int i = 0; i < fonts->item_count(); ++i) line << (i ? ", " : " ") << fonts->item(i);
    line << '\n';
}

// The 3-D animations the layout gives the panel's buttons, by state; the indicators take
// the disabled state's, which shows the charge.
void report_button_animations(fw_game::lw_engine::Quillmere3HintGameObjectControl* panel) {
    if (!panel) return;
    const auto states = [](const fw::Animation3dButton& button) {
        std::string found;
        int count = 0;
        float charge = 0;
        for (int state = 0; state < 4; ++state)
            if (const auto animation = button.get_state_animation(state)) {
                ++count;
                if (state == 3) charge = animation->play_time();
            }
        found = std::to_string(count) + " of 4 states";
        if (charge > 0) found += ", charging over " + std::to_string(int(charge * 1000)) + " ms of animation";
        return found;
    };
    say() << "the hint button animates " << states(panel->hint_button()) << "; the skip button " << states(panel->skip_button())
          << "; the inactive hint button " << states(panel->inactive_hint_button()) << '\n';
}

// A block of five seconds entered, charged frame by frame and skipped with the skip
// button of the Quillmere 3 hint panel.
void play_skipable_block(BrevinorGameSession& session, BrevinorGame& game, fw_game::lw_engine::BrevinorScene& scene) {
    if (auto plain = fw_game::lw_engine::find_hint_object(&game)) game.remove_object(plain.get());
    auto hint = std::make_shared<fw_game::lw_engine::Quillmere3HintGameObject>();
    game.add_object(hint);
    auto* panel = dynamic_cast<fw_game::lw_engine::Quillmere3HintGameObjectControl*>(hint->control().get());
    report_hint_panel(panel, kFrame);
    report_button_animations(panel);
    auto& blocks = scene.skipable_blocks();
    fw_game::logic::ActionSubscriptions watch(session.action_dispatcher());
    watch.subscribe(fw_game::lw_engine::skipable_block_skipped_action(), [](const fw_game::logic::BaseAction& action) {
        say() << "\"skipable_block_skipped\" for "
              << static_cast<const fw_game::lw_engine::NameAction&>(action).name << '\n';
    });
    fw_game::NamedProperties enter("enter_skipable_block");
    enter.parameters = {{"name", "garden_puzzle"}, {"time", "5"}};
    session.action_dispatcher().dispatch(fw_game::lw_engine::CustomAction(enter));
    say() << "block garden_puzzle entered for " << blocks.time_limit("garden_puzzle") << " s, current \""
          << blocks.current_block() << "\"\n";
    report_hint_panel(panel, kFrame);
    fw_game::NamedProperties skip("skip_block");
    skip.parameters = {{"name", "garden_puzzle"}};
    session.action_dispatcher().dispatch(fw_game::lw_engine::CustomAction(skip));
    if (blocks.is_entered("garden_puzzle")) say() << "an early skip is refused\n";
    int frames = 0;
    while (!blocks.is_ready("garden_puzzle") && frames < 1000) {
        session.update(kFrame);
        ++frames;
    }
    say() << "charged to " << int(blocks.progress("garden_puzzle") * 100.0f) << "% after " << frames << " frames\n";
    report_hint_panel(panel, kFrame);
    if (panel)
        panel->press_skip();
    else
        session.action_dispatcher().dispatch(fw_game::lw_engine::CustomAction(skip));
    say() << "the block is " << (blocks.blocks().count("garden_puzzle") ? "still there" : "skipped and gone") << '\n';
    // The skip indicator drains for half a second, then the hint side comes back.
    for (int i = 0; i < 30; ++i) {
        session.update(kFrame);
        if (panel) panel->on_update(kFrame);
    }
    report_hint_panel(panel, kFrame);
}

bool play(BrevinorGameSession& session) {
    auto game = std::make_shared<BrevinorGame>();
    if (!game->start_scenario("root/lw_engine/scenario") || !game->scenario()) return false;
    const uint32_t index = game->scenario()->find_scene_index("engine_garden");
    if (index == fw_game::lw_engine::BrevinorGameScenario::npos || !game->make_next_scene(int32_t(index))) {
        say() << "the scenario has no engine_garden\n";
        return false;
    }
    bool complete = false;
    fw_game::logic::ActionSubscriptions watch(session.action_dispatcher());
    watch.subscribe(fw_game::lw_engine::take_object_by_contour_action(), [](const fw_game::logic::BaseAction& action) {
        const auto& taken = static_cast<const fw_game::lw_engine::ObjectAction&>(action);
        if (auto item = std::dynamic_pointer_cast<fw_game::lw_engine::ItemByContourSceneObject>(taken.object))
            say() << "found " << item->name() << " by its outline (group " << item->contour_group() << ")\n";
    });
    watch.subscribe(fw_game::lw_engine::custom_action_action(), [](const fw_game::logic::BaseAction& action) {
        const auto& block = static_cast<const fw_game::lw_engine::CustomAction&>(action).block;
        std::string name;
        if (block.name == "activate_task" && block.get_string("name", name)) say() << "task " << name << " activated\n";
        if (block.name == "set_task_complete" && block.get_string("name", name)) say() << "task " << name << " done\n";
        if (block.name == "enable_items_by_contour" && block.get_string("group", name))
            say() << "outlines of group " << name << " enabled\n";
    });
    watch.subscribe(fw_game::lw_engine::necessary_objects_by_contour_taked_action(), [&](const auto&) {
        complete = true;
        say() << "every outline found (necessary_objects_by_contour_taked)\n";
    });
    std::vector<std::shared_ptr<fw_game::BaseRenderable>> renderables;
    int fades = 0;
    watch.subscribe(fw_game::logic::add_renderable_action(), [&](const fw_game::logic::BaseAction& action) {
        const auto& added = static_cast<const fw_game::logic::AddRenderableAction&>(action);
        if (std::dynamic_pointer_cast<fw_game::lw_engine::AlphaFaderImageRenderable>(added.renderable)) ++fades;
        renderables.push_back(added.renderable);
    });
    session.attach_game(game, false);
    std::string last;
    bool tasks_reported = false;
    for (int frame = 0; frame < kMaxFrames && !complete; ++frame) {
        session.update(kFrame);
        for (size_t i = 0; i < renderables.size(); ++i) renderables[i]->update(kFrame);
        std::erase_if(renderables, [](const auto& renderable) { return renderable->is_finished(); });
        const auto scene = std::dynamic_pointer_cast<fw_game::lw_engine::BrevinorScene>(game->current_scene());
        const auto task = scene ? fw_game::lw_engine::find_contour_task(*scene) : nullptr;
        if (!task) continue;
        const auto tasks = fw_game::lw_engine::find_tasks_object(game.get());
        if (tasks && !tasks_reported && tasks->tasks_count() > 0 && tasks->control()) {
            tasks->control()->run_own_update(kFrame);
            report_tasks(*tasks);
            report_font_chooser();
            tasks_reported = true;
        }
        const std::string shown = shown_names(*task);
        if (shown != last) {
            say() << "the contour panel shows " << shown << '\n';
            last = shown;
        }
        if (task->visible_count() == 0) continue;
        const auto& first = task->visible_item(0);
        if (task->is_in_flight(*first)) continue;
        if (task->control() && !task->control()->contours().empty()) report_panel(*task);
        session.action_dispatcher().dispatch(
            fw_game::lw_engine::ObjectAction(fw_game::lw_engine::click_takeable_object_action(), first));
    }
    say() << fades << " found items faded out where they lay\n";
    if (const auto tasks = fw_game::lw_engine::find_tasks_object(game.get())) {
        session.update(kFrame);
        if (tasks->control()) tasks->control()->run_own_update(kFrame);
        report_tasks(*tasks);
    }
    if (!complete) say() << "the garden's outlines were not all found\n";
    if (auto scene = std::dynamic_pointer_cast<fw_game::lw_engine::BrevinorScene>(game->current_scene()))
        play_skipable_block(session, *game, *scene);
    session.detach_game();
    return complete;
}

}  // namespace

bool play_task_pieces_sample(const std::string& profiles) { return play_in_engine_session(profiles, kPrefix, play); }

}  // namespace kolta::verdane
