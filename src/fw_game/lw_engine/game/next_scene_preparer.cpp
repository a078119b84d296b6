#include "fw_game/lw_engine/game/next_scene_preparer.h"

#include <exception>

#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/log_channels.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::shared_ptr<SceneResourcesObject> resources_of(const std::shared_ptr<logic::BaseScene>& scene) {
    auto* brevinor = dynamic_cast<BrevinorScene*>(scene.get());
    return brevinor ? brevinor->scene_resources() : nullptr;
}

}  // namespace

NextScenePreparer::~NextScenePreparer() { reset(); }

void NextScenePreparer::prepare(std::shared_ptr<BrevinorGameScenario> scenario, int32_t index) {
    reset();
    scenario_ = std::move(scenario);
    scene_index_ = index;
    // The property registry is the main thread's: the worker finds the file registered.
    if (scenario_ && index >= 0 && static_cast<uint32_t>(index) < scenario_->scenes_count()) {
        const auto& entry = scenario_->scene_entry(static_cast<uint32_t>(index));
        if (entry.find_attribute("type")) register_scene_level_file(entry.name());
    }
    start_worker();
}

void NextScenePreparer::prepare_scene(std::shared_ptr<logic::BaseScene> scene) {
    reset();
    scene_ = std::move(scene);
    start_worker();
}

bool NextScenePreparer::is_ready() const {
    if (!started_.load(std::memory_order_acquire) || failed_.load()) return false;
    const auto resources = resources_of(scene_);
    return resources && resources->loaded_count() == resources->total_count();
}

std::shared_ptr<logic::BaseScene> NextScenePreparer::take() {
    stop_worker();
    std::shared_ptr<logic::BaseScene> result;
    if (started_.load() && !failed_.load()) result = scene_;
    reset();
    return result;
}

void NextScenePreparer::reset() {
    stop_worker();
    scenario_.reset();
    scene_index_ = -1;
    scene_.reset();
    started_ = false;
    cancel_ = false;
    failed_ = false;
}

void NextScenePreparer::start_worker() {
    cancel_ = false;
    thread_ = std::thread([this] { run(); });
}

void NextScenePreparer::stop_worker() {
    if (!thread_.joinable()) return;
    cancel_ = true;
    thread_.join();
}

void NextScenePreparer::run() {
    try {
        if (!scene_) {
            std::shared_ptr<logic::BaseScene> made;
            if (scenario_) made = scenario_->create_scene(static_cast<uint32_t>(scene_index_));
            if (!made) return;
            scene_ = std::move(made);
        }
        started_.store(true, std::memory_order_release);
        const auto resources = resources_of(scene_);
        while (resources && !cancel_.load() && resources->load_step()) {
        }
    } catch (const std::exception& error) {
        failed_ = true;
        kolta::channels::error().stream() << "Next scene preparer: " << error.what() << '\n';
    } catch (...) {
        failed_ = true;
        kolta::channels::error().stream() << "Next scene preparer: unknown failure\n";
    }
}

}  // namespace kolta::fw_game::lw_engine
