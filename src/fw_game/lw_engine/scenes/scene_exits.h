#pragma once
// The scene's exits: named rectangles with a target scene, a change effect, a cursor,
// actions and conditions, read from the scene's "exit_rects" properties over shared
// defaults under "root/common/exit_rects" and kept bound to them while the scene is
// attached. Rectangles follow the wide-screen rule of "widescreen_mode". Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/actions/action_basics.h"
#include "kolta/math/point2.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io
namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game::logic {
class ActionSubscriptions;
class BaseSceneObject;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

class SceneExitRectsHolder {
public:
    struct ExitRectData {
        std::string exit_to_scene;
        std::string change_scene_effect;
        std::string cursor;
        bool over_container = false;
        int32_t x = 0, y = 0, width = 0, height = 0;
        math::Point2<int> hint_offset{0, 0};
        ActionList actions;
        NamedProperties conditions{"condition"};
        std::shared_ptr<kolta::fw::FwPropertyHolder> holder;
    };
    struct Rect {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Rect&) const = default;
    };

    explicit SceneExitRectsHolder(BrevinorScene* scene);
    ~SceneExitRectsHolder();
    SceneExitRectsHolder(const SceneExitRectsHolder&) = delete;
    SceneExitRectsHolder& operator=(const SceneExitRectsHolder&) = delete;

    // path: the scene's property path + "/exit_rects"; builds the exits from it. Without the
    // scene's property manager or the common one it does nothing.
    void attach(const std::string& path, const std::string& manager_id);
    // Unbinds everything; the exits stay.
    void detach();

    void on_rects_changed(const std::string& rects);
    // Rebuilds the exits from the properties.
    void prepare_exit_rects_data();

    // The exit under the point, the first in name order whose conditions hold; "" when none.
    std::string exit_rect_inside(math::Point2<int> point);

    std::string exit_to_scene(const std::string& name) const;
    std::string change_scene_effect(const std::string& name) const;
    std::string cursor(const std::string& name) const;
    Rect rect(const std::string& name) const;
    math::Point2<int> hint_offset(const std::string& name) const;
    bool conditions_met(const std::string& name) const;
    ActionList actions(const std::string& name) const;
    void exit_names(std::vector<std::string>& names) const;

    const std::string& widescreen_mode() const { return widescreen_mode_; }
    const std::map<std::string, std::shared_ptr<ExitRectData>>& exits() const { return exits_; }

    void save(io::OStream& s) const;
    // A newer block fails the stream; reading stops at the first failure.
    void load(io::IStream& s);

    // The "move" rule: on a 4:3 screen an exit left of the game area's offset moves right
    // by it, one reaching past the game width moves left by it.
    static int32_t moved_x(int32_t x, int32_t width, int32_t offset, int32_t game_width);

private:
    void on_position_changed(const std::weak_ptr<ExitRectData>& exit, math::Point2<int> position);
    const ExitRectData* find(const std::string& name) const;

    BrevinorScene* scene_;
    std::weak_ptr<logic::BaseSceneObject> find_list_;
    std::string rects_;
    std::string widescreen_mode_ = "none";
    std::map<std::string, std::shared_ptr<ExitRectData>> exits_;
    std::shared_ptr<kolta::fw::FwPropertyHolder> holder_;
    std::string last_exit_;
    bool last_result_ = true;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

}  // namespace kolta::fw_game::lw_engine
