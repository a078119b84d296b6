#include "verdane/find_task_sample.h"

#include <memory>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/brevinor_game.h"
#include "fw_game/lw_engine/engine_actions.h"
#include "fw_game/lw_engine/game_session.h"
#include "fw_game/lw_engine/necessary_objects_by_name.h"
#include "fw_game/lw_engine/scenario.h"
#include "fw_game/lw_engine/scene_objects.h"
#include "kolta/log_channels.h"
#include "verdane/engine_scenario.h"

namespace kolta::verdane {

namespace {

using fw_game::lw_engine::BrevinorGame;
using fw_game::lw_engine::BrevinorGameSession;
using fw_game::lw_engine::NecessaryObjectsByNameSceneObject;

constexpr const char* kPrefix = "Find task sample: ";
constexpr int kMaxFrames = 400;

std::shared_ptr<NecessaryObjectsByNameSceneObject> find_task(const fw_game::logic::BaseScene& scene) {
    for (const auto& object : scene.objects())
        if (auto task = std::dynamic_pointer_cast<NecessaryObjectsByNameSceneObject>(object)) return task;
    return nullptr;
}

std::string listed_names(const NecessaryObjectsByNameSceneObject& task) {
    std::string names;
    for (size_t i = 0; i < task.visible_count(); ++i) names += (i ? ", " : "") + task.visible_item(i)->name();
    return names.empty() ? "nothing" : names;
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
    watch.subscribe(fw_game::lw_engine::necessary_objects_by_name_taked_action(), [](const auto&) {
        kolta::channels::information().stream() << kPrefix << "every item found (necessary_objects_by_name_taked)\n";
    });
    watch.subscribe(fw_game::lw_engine::scene_complete_action(), [&](const auto&) {
        complete = true;
        kolta::channels::information().stream() << kPrefix << "scene_complete\n";
    });
    session.attach_game(game, false);
    std::string last_list;
    for (int frame = 0; frame < kMaxFrames && !complete; ++frame) {
        session.update(0.02f);
        const auto scene = game->current_scene();
        const auto task = scene ? find_task(*scene) : nullptr;
        if (!task) continue;
        const std::string list = listed_names(*task);
        if (list != last_list) {
            kolta::channels::information().stream() << kPrefix << "lists " << list << " (context \"" << task->context()
                                                    << "\")\n";
            last_list = list;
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

bool play_find_task_sample(const std::string& profiles) { return play_in_engine_session(profiles, kPrefix, play); }

}  // namespace kolta::verdane
