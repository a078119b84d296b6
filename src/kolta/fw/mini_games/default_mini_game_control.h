#pragma once
// The kit game without a puzzle: a dimmed screen, a square with the game's name and two
// buttons that finish it as solved or left, so that a scene whose mini game is not in
// the program can still be played through.
#include <string>

#include "kolta/fw/gui/controls/animated_buttons.h"
#include "kolta/fw/mini_games/base_mini_game_control.h"

namespace kolta::fw::mini_games {

class DefaultMiniGameControl : public BaseMiniGameControl {
public:
    explicit DefaultMiniGameControl(std::string name);

    void on_draw(Fw::Graphics* g) override;
    void build() override;

    const std::string& name() const { return name_; }
    WinPushButton& complete_button() { return complete_; }
    WinPushButton& leave_button() { return leave_; }
    std::string caption() const { return "MiniGame: " + name_; }

private:
    std::string name_;
    WinPushButton complete_;
    WinPushButton leave_;
};

}  // namespace kolta::fw::mini_games
