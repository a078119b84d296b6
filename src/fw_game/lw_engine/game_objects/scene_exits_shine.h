#pragma once
// The shine over the scene exit under the pointer: while the pointer rests on an exit of
// the current scene, that exit's picture "game/scene_exits_shine/" + name fades in at a
// configured place; moving off the exit, or onto another one, removes it at once. The
// place and picture are configured per exit and screen mode under
// "root/common/exit_rects/" + exit + "/shine/mode_" + ("wide" or "3_4"). Nothing but the
// version is saved. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "fw_game/logic/game_objects.h"
#include "kolta/math/point2.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game {
class BaseRenderable;
}
namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class BrevinorSceneInputHandler;

// Where and which picture shines over one exit in one screen mode.
struct ShineSettings {
    math::Point2<int> offset{0, 0};
    // "left", "center" or "right": the picture's edge that sits on the point.
    std::string h_align = "left";
    // "top", "center" or "bottom".
    std::string v_align = "top";
    // The picture's name; the exit's name by default.
    std::string name;
    std::shared_ptr<fw::FwPropertyHolder> holder;
};

class SceneExitsShineGameObject : public logic::BaseGameObject {
public:
    static constexpr uint32_t version = 0;

    SceneExitsShineGameObject();
    ~SceneExitsShineGameObject() override;

    void save(io::OStream& s) const override;
    // Reads the version and ignores it.
    void load(io::IStream& s) override;

    // Subscribes "attach_scene" and "detach_scene" and takes the current scene's handler.
    void activate() override;
    // Ends a shown shine, drops the subscription and the settings.
    void deactivate() override;
    void update(float dt) override;

    const std::string& current_exit() const { return current_exit_; }
    const std::shared_ptr<BaseRenderable>& shine() const { return shine_; }
    // The record of the exit in the current screen mode, made and kept on first use.
    const ShineSettings& settings(const std::string& exit);

    // Where the picture's top left goes: the point moved by the alignments (exact words).
    static math::Point2<int> aligned_point(math::Point2<int> point, int width, int height,
                                           const std::string& h_align, const std::string& v_align);

private:
    void handle_action(const logic::BaseAction& action);
    void take_input_handler(const logic::BaseScene* scene);
    void end_shine();
    std::shared_ptr<BaseRenderable> make_shine(const std::string& exit);

    std::string current_exit_;
    std::shared_ptr<BaseRenderable> shine_;
    std::weak_ptr<BrevinorSceneInputHandler> input_handler_;
    std::unique_ptr<logic::ActionSubscriptions> subscription_;
    std::map<std::string, std::map<std::string, std::shared_ptr<ShineSettings>>> settings_;
};

}  // namespace kolta::fw_game::lw_engine
