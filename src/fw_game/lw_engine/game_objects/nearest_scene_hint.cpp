#include "fw_game/lw_engine/game_objects/nearest_scene_hint.h"

#include <vector>

#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/actions/conditions.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/hint_data.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/hinter.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "kolta/profiler.h"

namespace kolta::fw_game::lw_engine {

namespace {

CompletableMiniGameQuery& completable_mini_game() {
    static CompletableMiniGameQuery query;
    return query;
}

BrevinorScene* visited_scene(logic::BaseGame* game, const std::string& name) {
    auto* engine_game = dynamic_cast<BrevinorGame*>(game);
    return engine_game ? dynamic_cast<BrevinorScene*>(engine_game->started_scene(name).get()) : nullptr;
}

// The scenes of one game, as the ring walk asks for them.
class GameSceneGraph : public SceneGraph {
public:
    GameSceneGraph(BrevinorScene& current, logic::BaseGame* game, InventoryGameObject* inventory, Hinter& hinter)
        : current_(current), game_(game), inventory_(inventory), hinter_(hinter) {}

    void next_scenes(const std::string& scene, NextScenes& out, const std::set<std::string>& excluded,
                     bool with_exit_hints) override {
        BrevinorScene* found = scene == current_.name() ? &current_ : visited_scene(game_, scene);
        if (found) get_next_scenes(*found, out, game_, excluded, with_exit_hints);
    }
    bool is_visited(const std::string& scene) override {
        return scene == current_.name() || visited_scene(game_, scene) != nullptr;
    }
    std::shared_ptr<BaseHintData> find_hint_in_scene(const std::string& scene) override {
        return lw_engine::find_hint_in_scene(scene, game_, inventory_, hinter_);
    }

private:
    BrevinorScene& current_;
    logic::BaseGame* game_;
    InventoryGameObject* inventory_;
    Hinter& hinter_;
};

void register_next_scene(NextScenes& out, const std::string& target, logic::BaseGame* game, bool with_exit_hints,
                         math::Point2<int> point, const std::string& cursor) {
    auto data = std::make_shared<NextSceneData>();
    data->name = target;
    if (with_exit_hints) data->exit_hint = make_exit_hint_renderable(game, point, cursor);
    out[target] = std::move(data);
}

}  // namespace

void set_completable_mini_game_query(CompletableMiniGameQuery query) { completable_mini_game() = std::move(query); }

void get_next_scenes(BrevinorScene& scene, NextScenes& out, logic::BaseGame* game,
                     const std::set<std::string>& excluded, bool with_exit_hints) {
    kolta::ProfileBlock scope("get_next_scenes");
    std::vector<std::shared_ptr<RenderableSceneObject>> drawn;
    for (size_t i = 0; i < scene.ordered_objects_size(); ++i)
        if (auto object = scene.ordered_object(i).lock()) drawn.push_back(std::move(object));
    const auto open = open_container(scene);
    for (const auto& object : drawn) {
        auto* material = dynamic_cast<MaterialSceneObject*>(object.get());
        if (!material || !material->is_visible()) continue;
        std::string target;
        if (!object_have_change_scene_action(*material, &scene, &target)) continue;
        if (excluded.count(target)) continue;
        if (open && !open->has_item(material->name())) continue;
        if (!is_reachable_in_mini_game(scene, *material) || !is_uncovered(drawn, *material)) continue;
        register_next_scene(out, target, game, with_exit_hints, hint_point(*material), material->cursor());
    }
    if (open || scene.active_mini_game()) return;
    auto& exits = scene.exit_rects();
    std::vector<std::string> names;
    exits.exit_names(names);
    for (const std::string& name : names) {
        const std::string target = exits.exit_to_scene(name);
        if (target.empty() || excluded.count(target) || !exits.conditions_met(name)) continue;
        const auto rect = exits.rect(name);
        const auto offset = exits.hint_offset(name);
        const math::Point2<int> point{(rect.left + rect.right) / 2 + offset.x, (rect.top + rect.bottom) / 2 + offset.y};
        register_next_scene(out, target, game, with_exit_hints, point, exits.cursor(name));
    }
}

std::shared_ptr<HintRenderableHintData> find_hint_in_nearest_scene(SceneGraph& graph, const std::string& current,
                                                                   std::string& scene_out) {
    kolta::ProfileBlock scope("find_hint_in_nearest_scene");
    std::set<std::string> visited{current};
    NextScenes first_ring;
    graph.next_scenes(current, first_ring, visited, true);

    std::shared_ptr<BaseHintData> found;
    std::shared_ptr<NextSceneData> chosen;
    std::map<std::string, std::vector<std::string>> frontiers;
    for (const auto& [name, entry] : first_ring) {
        if ((found = graph.find_hint_in_scene(name))) {
            scene_out = name;
            chosen = entry;
            break;
        }
        frontiers[name] = {name};
    }
    bool any_left = !found;
    while (!found && any_left) {
        any_left = false;
        for (const auto& [name, entry] : first_ring) {
            std::vector<std::string> next;
            for (const std::string& scene : frontiers[name]) {
                // Scenes the player has not seen end their branch.
                if (!graph.is_visited(scene)) continue;
                NextScenes local;
                graph.next_scenes(scene, local, visited, false);
                for (const auto& reached : local) {
                    next.push_back(reached.first);
                    visited.insert(reached.first);
                }
            }
            frontiers[name] = next;
            if (next.empty()) continue;
            any_left = true;
            for (const std::string& scene : next) {
                if ((found = graph.find_hint_in_scene(scene))) {
                    scene_out = scene;
                    chosen = entry;
                    break;
                }
            }
            if (found) break;
        }
    }
    if (!found || !chosen || !chosen->exit_hint) return nullptr;
    auto result = std::make_shared<HintRenderableHintData>();
    result->set_text(found->describe());
    result->add_renderable(chosen->exit_hint);
    return result;
}

std::shared_ptr<BaseHintData> find_hint_in_scene(const std::string& name, logic::BaseGame* game,
                                                 InventoryGameObject* inventory, Hinter& hinter) {
    BrevinorScene* scene = visited_scene(game, name);
    if (!scene) return std::make_shared<EmptyHintData>();
    if (completable_mini_game()) {
        const std::string mini_game = completable_mini_game()(*scene);
        if (!mini_game.empty()) return std::make_shared<ActiveMiniGameInOtherSceneHintData>(mini_game);
    }
    return hinter.find_hint(*scene, inventory);
}

std::shared_ptr<HintRenderableHintData> find_hint_in_nearest_scene(BrevinorScene& current,
                                                                   InventoryGameObject* inventory, Hinter& hinter,
                                                                   std::string& scene_out) {
    GameSceneGraph graph(current, current.game(), inventory, hinter);
    return find_hint_in_nearest_scene(graph, current.name(), scene_out);
}

std::string exit_hint_edge_word(math::Point2<int> point, int width, int height) {
    const int x = point.x, y = point.y;
    if (y > height - 250) return "bottom";
    if (y < 250) {
        if (x < 250) return "left_top";
        if (x > width - 250) return "right_top";
        return "top";
    }
    if (x < 250) return "left";
    if (x > width - 250) return "right";
    return "top";
}

std::shared_ptr<BaseHintRenderable> make_exit_hint_renderable(logic::BaseGame* game, math::Point2<int> point,
                                                              const std::string& cursor) {
    std::string style, text_id, hint_name;
    if (!parse_text_cursor(cursor, style, text_id, hint_name)) hint_name = cursor;
    GameResources* resources = game_resources_of_game(game);
    std::shared_ptr<fw::a3d::Animation> animation;
    if (resources) {
        animation = resources->get_animation("game/exit_hint_" + hint_name);
        if (!animation)
            animation = resources->get_animation(
                "game/exit_hint_" + exit_hint_edge_word(point, application_width(), application_height()));
    }
    std::shared_ptr<BaseHintRenderable> renderable;
    if (animation) {
        renderable = std::make_shared<Animation3DHintRenderable>(animation);
    } else {
        auto ring = std::make_shared<HintRenderable>();
        if (resources) ring->set_image(resources->get_image("game/hint"));
        renderable = ring;
    }
    renderable->set_position(point);
    return renderable;
}

void install_nearest_scene_hint_search() {
    set_nearest_scene_search([](BrevinorScene& scene, InventoryGameObject* inventory, Hinter& hinter,
                                std::string& scene_name) -> std::shared_ptr<BaseHintData> {
        return find_hint_in_nearest_scene(scene, inventory, hinter, scene_name);
    });
}

}  // namespace kolta::fw_game::lw_engine
