#pragma once
// The scene engine's side of the mini-game kit: the callback that turns a kit game's
// reports into its host's flags and takes the first look at every event (cursor, exit
// rectangle, items brought in the hand, clicks while not ready). Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/mini_games/base_mini_game_control.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace kolta::fw_game::lw_engine {

class BaseMiniGameSceneObject;
class BrevinorSceneInputHandler;

class MiniGameCallback : public fw::mini_games::BaseMiniGameCallback {
public:
    // Reads the exit rectangle and its cursor from the host's configuration.
    explicit MiniGameCallback(BaseMiniGameSceneObject& host);
    ~MiniGameCallback() override;

    void set_complete(bool complete) override;
    void set_leave(bool leave) override;
    void set_ready(bool ready) override;
    // Dispatches "set_cursor" only when the name changes.
    void set_cursor(const std::string& name) override;
    void play_sound(const std::string& name) override;
    std::shared_ptr<fw::mini_games::BaseMiniGameResources>& resources() override { return resources_; }
    fw::FwPropertyHolder* config() override;
    std::string name() const override;
    bool is_complete() const override;
    bool is_leaving() const override;
    bool is_ready() const override;
    bool is_design_mode() const override;
    // Always processed; see the class comment for what it does first.
    fw::HandlingResult process_event(const fw::events::Event& event) override;

    // The host lets go of its control: from now on the callback answers and does nothing.
    void release_host() { host_ = nullptr; }
    BaseMiniGameSceneObject* host() const { return host_; }
    math::Point2<int> exit_position() const;
    math::Dimensions2<int> exit_size() const;
    std::string exit_cursor() const;
    const std::string& current_cursor() const { return current_cursor_; }

private:
    struct Exit {
        math::Point2<int> position{0, 0};
        math::Dimensions2<int> size{0, 0};
        std::string cursor = "leave_mini_game";
    };

    // x <= px < x + w and y <= py < y + h, with the exit switched on.
    bool in_exit(const math::Point2<int>& point) const;

    BaseMiniGameSceneObject* host_;
    // The scene's input handler, whose hand may bring an item onto the game.
    std::weak_ptr<BrevinorSceneInputHandler> input_handler_;
    std::shared_ptr<fw::mini_games::BaseMiniGameResources> resources_;
    // Shared with the configuration's updaters, which may outlive the callback.
    std::shared_ptr<Exit> exit_;
    std::string current_cursor_;
};

}  // namespace kolta::fw_game::lw_engine
