#pragma once
// The host of a mini game in a scene: the game's flags (leave, complete, ready), its
// section of the scene's configuration with the common defaults behind it, the action
// lists run when it begins to close, closes, is solved or is clicked while not ready,
// and the control that shows it, brought on screen and taken off behind fades. The
// scene keeps at most one current mini game and finishes it (brevinor_scene.h). Main
// thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/point2.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game {
class BaseRenderable;
}

namespace kolta::fw_game::lw_engine {

class MiniGameCallback;

class BaseMiniGameSceneObject : public LWSceneObject {
public:
    static constexpr uint32_t version = 4;

    // Puts a renderable on screen as a control: updates and draws it until it finishes,
    // and absorbs every event offered meanwhile.
    class ControlRenderable : public fw::Control {
    public:
        explicit ControlRenderable(std::shared_ptr<BaseRenderable> renderable);
        void on_update(float seconds) override;
        void on_draw(Fw::Graphics* g) override;
        fw::VotingResult catch_event(const fw::events::Event& event) override;
        fw::HandlingResult process_event(const fw::events::Event& event) override;
        const std::shared_ptr<BaseRenderable>& renderable() const { return renderable_; }

    private:
        std::shared_ptr<BaseRenderable> renderable_;
    };

    BaseMiniGameSceneObject();
    explicit BaseMiniGameSceneObject(std::string name);
    ~BaseMiniGameSceneObject() override;

    // u32 4, the scene-object part, name, leave, complete, ready, shown.
    void save(io::OStream& s) const override;
    // Versions 0 to 4; fields of a newer version than the record keep their values.
    void load(io::IStream& s) override;
    // The deferred control, then the leave step.
    void update(float dt) override;
    // The scene joined the running game: configuration and action lists.
    void activate() override;
    // Configuration, holders, transition and control dropped; shown cleared.
    void deactivate() override;

    // Runs once after activation, when the resources are idle; kit hosts make their control.
    virtual void create_control() {}
    // An item brought from the hand onto the game; true: dealt with (it leaves the hand).
    virtual bool offer_item(const std::string& item_name, const math::Point2<int>& point);
    virtual void not_ready();
    // The picture that takes the control off screen; empty keeps the host waiting.
    virtual std::shared_ptr<BaseRenderable> make_leave_renderable(const std::shared_ptr<fw::Control>& control);

    // Shows the control as this game's, with the fade-in on the current game's first show.
    void show_control(const std::shared_ptr<fw::Control>& control);

    bool is_leaving() const { return leave_; }
    void set_leave(bool leave) { leave_ = leave; }
    bool is_complete() const { return complete_; }
    void set_complete(bool complete) { complete_ = complete; }
    bool is_ready() const { return ready_; }
    void set_ready(bool ready) { ready_ = ready; }
    bool is_shown() const { return shown_; }
    float time_to_skip() const { return time_to_skip_; }
    const std::string& attached_mini_game_type() const { return attached_type_; }
    const std::string& attached_mini_game_name() const { return attached_name_; }
    const std::string& overed_objects() const { return overed_objects_; }
    const ActionList& on_complete_actions() const { return on_complete_; }
    const ActionList& on_begin_leave_actions() const { return on_begin_leave_; }
    const ActionList& on_leave_actions() const { return on_leave_; }
    const ActionList& not_ready_actions() const { return not_ready_; }
    fw::FwPropertyHolder* config() const { return config_.get(); }
    const std::shared_ptr<ControlRenderable>& transition() const { return transition_; }
    std::shared_ptr<fw::Control> control() const { return control_.lock(); }
    // This host is its scene's current mini game.
    bool is_current() const;
    // Runs the list in the host's scene.
    void run_actions(const ActionList& actions);

protected:
    // A callback for this host's control; the host cuts it loose when it lets go of the
    // control, so that a control kept alive elsewhere cannot reach a host that is gone.
    std::shared_ptr<MiniGameCallback> create_callback();
    void release_callback();
    // The common offer of kit hosts: accepted items leave the inventory and run the
    // actions at the configuration's sub_path + item name. Always true.
    bool finish_offer(bool accepted, const std::string& item_name, const std::string& sub_path);

private:
    void run_object_action(const char* kind, const char* time_key);
    void drop_finished_transition();
    void attach_to_screen(fw::Control* control, int order);

    bool leave_ = false;
    bool complete_ = false;
    bool ready_ = true;
    float time_to_skip_ = 120.0f;
    std::string attached_type_;
    std::string attached_name_;
    bool shown_ = false;
    std::string overed_objects_;
    ActionList on_complete_;
    ActionList on_begin_leave_;
    ActionList on_leave_;
    ActionList not_ready_;
    std::weak_ptr<fw::Control> control_;
    std::shared_ptr<ControlRenderable> transition_;
    std::shared_ptr<fw::FwPropertyHolder> config_;
    std::shared_ptr<fw::FwPropertyHolder> action_holders_[4];
    std::weak_ptr<MiniGameCallback> callback_;
    bool control_pending_ = false;
};

// The section every game's settings fall back on, in the common configuration.
extern const char* const common_mini_games_path;

}  // namespace kolta::fw_game::lw_engine
