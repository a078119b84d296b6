#pragma once
// Stand-ins for a kit game's host: a callback that records what the game reports and
// answers with scripted flags, and resources served from maps filled by the test.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/mini_games/base_mini_game_control.h"

namespace mini_games_fakes {

class MapResources : public kolta::fw::mini_games::BaseMiniGameResources {
public:
    std::shared_ptr<Fw::Font> font(const std::string&) override { return nullptr; }
    std::shared_ptr<Fw::Image> image(const std::string& name) override {
        const auto found = images.find(name);
        return found == images.end() ? nullptr : found->second;
    }
    std::shared_ptr<kolta::fw::a3d::Animation> animation(const std::string& name) override {
        const auto found = animations.find(name);
        return found == animations.end() ? nullptr : found->second;
    }

    std::map<std::string, std::shared_ptr<Fw::Image>> images;
    std::map<std::string, std::shared_ptr<kolta::fw::a3d::Animation>> animations;
};

// Every report as "set_complete(true)", "set_leave(true)", "cursor:<name>", ...
class RecordingCallback : public kolta::fw::mini_games::BaseMiniGameCallback {
public:
    RecordingCallback() : resources_(std::make_shared<MapResources>()) {}

    void set_complete(bool value) override {
        complete = value;
        calls.push_back(std::string("set_complete(") + (value ? "true" : "false") + ")");
    }
    void set_leave(bool value) override {
        leave = value;
        calls.push_back(std::string("set_leave(") + (value ? "true" : "false") + ")");
    }
    void set_ready(bool value) override {
        ready = value;
        calls.push_back(std::string("set_ready(") + (value ? "true" : "false") + ")");
    }
    void set_cursor(const std::string& name) override { calls.push_back("cursor:" + name); }
    void play_sound(const std::string& name) override { calls.push_back("sound:" + name); }
    std::shared_ptr<kolta::fw::mini_games::BaseMiniGameResources>& resources() override { return resources_; }
    kolta::fw::FwPropertyHolder* config() override { return holder; }
    std::string name() const override { return "test"; }
    bool is_complete() const override { return complete; }
    bool is_leaving() const override { return leave; }
    bool is_ready() const override { return ready; }
    bool is_design_mode() const override { return false; }
    kolta::fw::HandlingResult process_event(const kolta::fw::events::Event&) override {
        ++events;
        return answer;
    }

    MapResources& map() { return static_cast<MapResources&>(*resources_); }

    std::vector<std::string> calls;
    bool complete = false;
    bool leave = false;
    bool ready = true;
    bool answer = true;
    int events = 0;
    // The game's configuration, when the test gives one.
    kolta::fw::FwPropertyHolder* holder = nullptr;

private:
    std::shared_ptr<kolta::fw::mini_games::BaseMiniGameResources> resources_;
};

// An animation with one named place per entry, standing still at its screen point, and
// a length of play_time seconds.
inline std::shared_ptr<kolta::fw::a3d::Animation> places_animation(
    const std::map<std::string, kolta::math::Point2<int>>& places, float play_time = 1.0f) {
    auto animation = std::make_shared<kolta::fw::a3d::Animation>();
    for (const auto& [name, at] : places) {
        auto& node = animation->nodes[name];
        // Without a camera the screen's y runs against the scene's.
        node.set_position({float(at.x), -float(at.y), 0});
        node.set_begin_key_time(0);
        node.set_end_key_time(play_time);
    }
    return animation;
}

}  // namespace mini_games_fakes
