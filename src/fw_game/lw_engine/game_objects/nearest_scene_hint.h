#pragma once
// The hint request's fall-back when the current scene has nothing to do: the scenes are
// linked by their exits (objects whose actions change the scene, and exit rects), the
// search walks them ring by ring from the current scene, and the first scene with
// something to do (not visited yet, a mini game that can now be completed, or a hint of
// the hinter) is reached through one exit of the current scene, which gets the mark.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "kolta/math/point2.h"

namespace kolta::fw_game::logic {
class BaseGame;
}

namespace kolta::fw_game::lw_engine {

class BaseHintData;
class BaseHintRenderable;
class BrevinorScene;
class HintRenderableHintData;
class Hinter;
class InventoryGameObject;

// A scene reachable through an exit, with the mark made for that exit (first ring only).
struct NextSceneData {
    std::string name;
    std::shared_ptr<BaseHintRenderable> exit_hint;
};
// By scene name; registering a name again replaces its entry.
using NextScenes = std::map<std::string, std::shared_ptr<NextSceneData>>;

// What the ring walk asks of the scenes; the game's scenes answer it, tests and the
// benchmark give their own graph.
class SceneGraph {
public:
    virtual ~SceneGraph() = default;
    virtual void next_scenes(const std::string& scene, NextScenes& out, const std::set<std::string>& excluded,
                             bool with_exit_hints) = 0;
    virtual bool is_visited(const std::string& scene) = 0;
    virtual std::shared_ptr<BaseHintData> find_hint_in_scene(const std::string& scene) = 0;
};

// The ring walk from the current scene: the hint (the exit mark of the first-ring scene
// the found scene is reached through, with the found hint's text) or empty; scene_out
// gets the found scene's name.
std::shared_ptr<HintRenderableHintData> find_hint_in_nearest_scene(SceneGraph& graph, const std::string& current,
                                                                   std::string& scene_out);

// The scenes reachable from the scene: its visible uncovered objects whose current
// actions change the scene (container and mini-game filters as for hints), then, with no
// container open and no mini game active, its enabled exit rects in name order. Later
// registrations of one target win.
void get_next_scenes(BrevinorScene& scene, NextScenes& out, logic::BaseGame* game,
                     const std::set<std::string>& excluded, bool with_exit_hints);
// Not visited: "not_visited_scene"; a mini game there that can now be completed; else
// the hinter's hint in that scene.
std::shared_ptr<BaseHintData> find_hint_in_scene(const std::string& name, logic::BaseGame* game,
                                                 InventoryGameObject* inventory, Hinter& hinter);
// The same walk over the game's scenes.
std::shared_ptr<HintRenderableHintData> find_hint_in_nearest_scene(BrevinorScene& current,
                                                                   InventoryGameObject* inventory, Hinter& hinter,
                                                                   std::string& scene_out);

// The edge word of an exit point on a width x height screen ("left_top", "bottom", ...).
std::string exit_hint_edge_word(math::Point2<int> point, int width, int height);
// The mark of an exit: the animation "game/exit_hint_" + the cursor's hint name, else
// + the edge word, else the ring of "game/hint"; at the point.
std::shared_ptr<BaseHintRenderable> make_exit_hint_renderable(logic::BaseGame* game, math::Point2<int> point,
                                                              const std::string& cursor);

// The name of a mini game of the scene that is not complete and may be completed now;
// "" when none. Answered by the script objects' library; without it no scene has one.
using CompletableMiniGameQuery = std::function<std::string(BrevinorScene& scene)>;
void set_completable_mini_game_query(CompletableMiniGameQuery query);

// Makes this search the hint request's fall-back.
void install_nearest_scene_hint_search();

}  // namespace kolta::fw_game::lw_engine
