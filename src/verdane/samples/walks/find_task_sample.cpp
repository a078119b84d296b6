#include "verdane/samples/walks/find_task_sample.h"

#include <algorithm>
#include <vector>
#include <memory>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/base_renderable.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/actions/click_penalty_scene_object.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/controls/necessary_objects_by_name_control.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/log_channels.h"
#include "verdane/samples/walks/engine_scenario.h"

namespace kolta::verdane {

namespace {

using fw_game::lw_engine::BrevinorGame;
using fw_game::lw_engine::BrevinorGameSession;
using fw_game::lw_engine::NecessaryObjectsByNameSceneObject;

constexpr const char* kPrefix = "Find task sample: ";
constexpr int kMaxFrames = 1000;

// Draws the task's list panel off screen, as the game screen would, and says what it shows.
void draw_list_panel(NecessaryObjectsByNameSceneObject& task) {
    const auto& panel = task.get_control();
    auto* control = panel ? dynamic_cast<fw_game::lw_engine::NecessaryObjectsByNameControl*>(panel->control()) : nullptr;
    if (!control) {
        kolta::channels::information().stream() << kPrefix << "the task runs without a list panel\n";
        return;
    }
    const auto size = control->get_dimensions();
    Fw::MemoryImage canvas;
    canvas.Create(std::max(1, size.width), std::max(1, size.height));
    canvas.ClearBits();
    Fw::Graphics g(&canvas);
    control->on_draw(&g);
    auto line = kolta::channels::information().stream();
    line << kPrefix << "list panel " << size.width << "x" << size.height << " shows " << control->slots_count()
         << " names at x";
    for (size_t i = 0; i < control->slots_count(); ++i)
        line << " " << control->slot_target_at(i).x << " (" << control->slot_size_at(i).width << " wide)";
    line << ", " << (control->delimiter() && control->slots_count() > 1 ? control->slots_count() - 1 : 0)
         << " delimiters\n";
}

// Five quick clicks on nothing in the scene, through its input handler, as a player
// clicking around at random would make them.
void miss_five_times(fw_game::lw_engine::BrevinorScene& scene) {
    auto handler = std::dynamic_pointer_cast<fw_game::lw_engine::BrevinorSceneInputHandler>(scene.input_handler());
    if (!handler) return;
    for (int i = 0; i < 5; ++i) {
        handler->move_cursor(4, 4, false);
        handler->on_lb_down(false);
        handler->on_lb_up(false);
    }
}

bool play(BrevinorGameSession& session) {
    auto user = session.users().load_user(L"Engine sample");
    if (!user) user = session.users().create_user(L"Engine sample");
    if (user) session.set_user(user);
    auto game = std::make_shared<BrevinorGame>();
    if (!game->start_scenario("root/lw_engine/scenario") || !game->scenario()) return false;
    const uint32_t index = game->scenario()->find_scene_index("engine_study");
    if (index == fw_game::lw_engine::BrevinorGameScenario::npos || !game->make_next_scene(int32_t(index))) {
        kolta::channels::information().stream() << kPrefix << "the scenario has no engine_study\n";
        return false;
    }
    bool complete = false;
    fw_game::logic::ActionSubscriptions watch(session.action_dispatcher());
    watch.subscribe(fw_game::lw_engine::take_object_by_name_action(), [](const fw_game::logic::BaseAction& action) {
        const auto& taken = static_cast<const fw_game::lw_engine::ObjectAction&>(action);
        if (auto item = std::dynamic_pointer_cast<fw_game::lw_engine::ItemByNameSceneObject>(taken.object))
            kolta::channels::information().stream() << kPrefix << "found " << item->name() << '\n';
    });
    // The level enables its first item group at start and the second on the first's completion.
    watch.subscribe(fw_game::lw_engine::custom_action_action(), [](const fw_game::logic::BaseAction& action) {
        const auto& block = static_cast<const fw_game::lw_engine::CustomAction&>(action).block;
        std::string group;
        if (block.name == "enable_group" && block.get_string("name", group))
            kolta::channels::information().stream() << kPrefix << "item group " << group << " enabled\n";
    });
    watch.subscribe(fw_game::lw_engine::necessary_objects_by_name_taked_action(), [](const auto&) {
        kolta::channels::information().stream() << kPrefix << "every item found (necessary_objects_by_name_taked)\n";
    });
    watch.subscribe(fw_game::lw_engine::scene_complete_action(), [&](const auto&) {
        complete = true;
        kolta::channels::information().stream() << kPrefix << "scene_complete\n";
    });
    // The renderables the game screen would update: the flights of found items, each with
    // a trail of stars behind it.
    std::vector<std::shared_ptr<fw_game::BaseRenderable>> renderables;
    std::shared_ptr<fw_game::lw_engine::TakeItemParticlesRenderable> stars;
    bool stars_done = false;
    int most_stars = 0;
    watch.subscribe(fw_game::logic::set_cursor_action(), [](const fw_game::logic::BaseAction& action) {
        kolta::channels::information().stream()
            << kPrefix << "cursor \"" << static_cast<const fw_game::logic::SetCursorAction&>(action).cursor << "\"\n";
    });
    std::shared_ptr<fw_game::lw_engine::ClickPenaltySceneObject> penalty;
    bool fog_shown = false;
    watch.subscribe(fw_game::logic::add_renderable_action(), [&](const fw_game::logic::BaseAction& action) {
        const auto& added = static_cast<const fw_game::logic::AddRenderableAction&>(action);
        if (std::dynamic_pointer_cast<fw_game::lw_engine::ClickPenaltyRenderable>(added.renderable)) {
            fog_shown = true;
            kolta::channels::information().stream()
                << kPrefix << "five quick misses: the penalty fog covers the scene and the input is locked\n";
        }
        if (auto flight = std::dynamic_pointer_cast<fw_game::lw_engine::TakeObjectRenderable>(added.renderable)) {
            kolta::channels::information().stream() << kPrefix << "a found item pulses and whirls into its name\n";
            if (!stars && !stars_done) {
                stars = std::make_shared<fw_game::lw_engine::TakeItemParticlesRenderable>(*session.game_resources,
                                                                                          flight->picture(), 0);
                renderables.push_back(stars);
            }
        }
        renderables.push_back(added.renderable);
    });
    session.attach_game(game, false);
    std::string last_list;
    bool penalty_logged = false;
    for (int frame = 0; frame < kMaxFrames && !complete; ++frame) {
        session.update(0.02f);
        for (size_t i = 0; i < renderables.size(); ++i) renderables[i]->update(0.02f);
        std::erase_if(renderables, [](const auto& renderable) { return renderable->is_finished(); });
        if (stars) most_stars = std::max(most_stars, stars->stars());
        if (stars && stars->is_finished()) {
            kolta::channels::information().stream() << kPrefix << "a trail of up to " << most_stars
                                                    << " stars followed the first flight and faded after it landed\n";
            stars.reset();
            stars_done = true;
        }
        const auto scene = game->current_scene();
        const auto task = scene ? find_task(*scene) : nullptr;
        if (!task) continue;
        if (!penalty && task->visible_count() > 0) {
            // The miss-click penalty, as the hidden-object scene builder of the full game adds it.
            penalty = std::make_shared<fw_game::lw_engine::ClickPenaltySceneObject>();
            scene->add_object(penalty);
            if (auto* brevinor = dynamic_cast<fw_game::lw_engine::BrevinorScene*>(scene.get())) miss_five_times(*brevinor);
            if (!penalty->penalty())
                kolta::channels::information().stream() << kPrefix << "five misses started no penalty\n";
        } else if (fog_shown && !penalty->penalty() && !penalty_logged) {
            penalty_logged = true;
            kolta::channels::information().stream() << kPrefix << "the penalty fog has played; the input is free\n";
        }
        const std::string list = listed_names(*task);
        if (list != last_list) {
            kolta::channels::information().stream() << kPrefix << "lists " << list << " (context \"" << task->context()
                                                    << "\")\n";
            last_list = list;
            draw_list_panel(*task);
        }
        if (task->visible_count() == 0 || task->has_in_flight() || task->has_taken()) continue;
        fw_game::NamedProperties take("take_object");
        take.parameters["name"] = task->visible_item(0)->name();
        take.parameters["instantly"] = "false";
        session.action_dispatcher().dispatch(fw_game::lw_engine::CustomAction(take));
    }
    if (!complete) kolta::channels::information().stream() << kPrefix << "the scene did not complete\n";
    if (complete && game->has_global_mark("study_found"))
        kolta::channels::information().stream() << kPrefix << "stored actions set the mark study_found\n";
    session.detach_game();
    return complete;
}

}  // namespace

std::shared_ptr<fw_game::lw_engine::NecessaryObjectsByNameSceneObject> find_task(const fw_game::logic::BaseScene& scene) {
    for (const auto& object : scene.objects())
        if (auto task = std::dynamic_pointer_cast<fw_game::lw_engine::NecessaryObjectsByNameSceneObject>(object)) return task;
    return nullptr;
}

std::string listed_names(const fw_game::lw_engine::NecessaryObjectsByNameSceneObject& task) {
    std::string names;
    for (size_t i = 0; i < task.visible_count(); ++i) names += (i ? ", " : "") + task.visible_item(i)->name();
    return names.empty() ? "nothing" : names;
}

bool play_find_task_sample(const std::string& profiles) { return play_in_engine_session(profiles, kPrefix, play); }

}  // namespace kolta::verdane
