#pragma once
// Fakes of the game layer for its own suite and the suites above it.
#include <functional>
#include <string>
#include <vector>

#include "fw_game/base_renderable.h"

namespace fw_game_fakes {

// Writes "<name>:<what>" into a shared journal for every update, draw and notification.
class RecordingRenderable : public kolta::fw_game::BaseRenderable {
public:
    RecordingRenderable(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}

    void update(float elapsed_seconds) override {
        journal_.push_back(name_ + ":update");
        if (on_update) on_update();
    }
    void on_finished() override { journal_.push_back(name_ + ":finished"); }
    void on_visibility_changed() override { journal_.push_back(name_ + ":visibility"); }
    void on_draw(Fw::Graphics&) override { journal_.push_back(name_ + ":draw"); }

    // Runs inside update, after the journal entry.
    std::function<void()> on_update;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

}  // namespace fw_game_fakes
