#pragma once
// The scene engine's sample scenario, played through once at start-up without a screen:
// a session of its own with the profile "Engine sample", the first scene entered, a
// change to the garden, the game saved to "game.sav" in the profile's folder and loaded
// back. Each step goes to the log. Main thread only.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/base_renderable.h"
#include "fw_game/logic/action_dispatcher.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw_game::lw_engine {
class BrevinorGameSession;
}

namespace kolta::verdane {

// False (logged) when a step fails; the game runs on either way. profiles empty: the
// samples' own profiles folder (sample_profiles_folder).
bool play_engine_scenario(const std::string& profiles = std::string());

// The profiles folder of the start-up samples, "samples/profiles" in the user's data
// folder: the samples save games, and a player's profiles must never receive them.
std::string sample_profiles_folder();

// Plays a start-up sample in a session of its own over the profiles folder (empty: the
// samples' own), with the
// game's resources from "data"; a failure to open the session or an exception from the
// play ends it, logged after the prefix.
bool play_in_engine_session(const std::string& profiles, const char* prefix,
                            bool (*play)(fw_game::lw_engine::BrevinorGameSession&));

// Updates the session 0.02 s at a time until done() holds; each_frame (may be empty) runs
// before every update. Scenes and pictures load on worker threads in real time: past the
// given frames the frames are a millisecond apart, and the wait ends (false) only once
// the frames have run and the wall time has passed too, so a busy machine is waited for.
bool update_session_until(fw_game::lw_engine::BrevinorGameSession& session, const std::function<bool()>& done,
                          int frames = 0, std::chrono::milliseconds wall = std::chrono::seconds(10),
                          const std::function<void()>& each_frame = {});

// The renderables announced on the dispatcher while it lives, updated and drawn a frame
// at a time as the game screen's layers would, since the samples run without a screen;
// finished ones are dropped.
class SampleRenderables {
public:
    explicit SampleRenderables(fw_game::logic::ActionDispatcher& dispatcher);
    ~SampleRenderables();

    void advance(float dt = 0.02f);
    // The first living renderable of the kind; null when none.
    template <class T>
    std::shared_ptr<T> find() const {
        for (const auto& renderable : added_)
            if (auto typed = std::dynamic_pointer_cast<T>(renderable)) return typed;
        return nullptr;
    }

private:
    fw_game::logic::ActionSubscriptions watch_;
    std::shared_ptr<Fw::MemoryImage> canvas_;
    std::vector<std::shared_ptr<fw_game::BaseRenderable>> added_;
};

}  // namespace kolta::verdane
