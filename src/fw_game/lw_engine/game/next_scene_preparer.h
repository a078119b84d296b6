#pragma once
// Builds a scene the player is likely to enter next, and walks its resource list, on a
// worker thread while the current scene is played; the game takes the prepared scene when
// the player changes scene.
//
// Threads: every operation runs on the main thread. The worker shares only the scene it
// makes and three flags with it: it publishes the scene before it sets started, and the
// main thread reads the scene only after it saw started or joined the worker. The level
// file of the scene is registered on the main thread before the worker starts. A worker
// that fails logs why and finishes without a scene.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace kolta::fw_game::logic {
class BaseScene;
}

namespace kolta::fw_game::lw_engine {

class BrevinorGameScenario;

class NextScenePreparer {
public:
    NextScenePreparer() = default;
    // Stops and joins the worker.
    ~NextScenePreparer();
    NextScenePreparer(const NextScenePreparer&) = delete;
    NextScenePreparer& operator=(const NextScenePreparer&) = delete;

    void prepare(std::shared_ptr<BrevinorGameScenario> scenario, int32_t index);
    // A scene made already: the worker only walks its resources.
    void prepare_scene(std::shared_ptr<logic::BaseScene> scene);
    // The worker has a scene and every one of its resources is loaded.
    bool is_ready() const;
    // Stops the worker; the scene when the worker had one, else empty; then resets.
    std::shared_ptr<logic::BaseScene> take();
    void reset();

    bool is_running() const { return thread_.joinable(); }

private:
    void start_worker();
    void stop_worker();
    void run();

    std::shared_ptr<BrevinorGameScenario> scenario_;
    int32_t scene_index_ = -1;
    std::thread thread_;
    std::shared_ptr<logic::BaseScene> scene_;
    std::atomic<bool> started_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> failed_{false};
};

}  // namespace kolta::fw_game::lw_engine
