#pragma once
// Monolith plates: a memory puzzle on objects of an ordinary scene. Each phase lights
// plates one after another through their "_shine" objects, with each plate's sound, then
// waits for the player to click the same plates in the same order; a wrong click plays
// "miss_plate" and shows the phase again. After the last phase the scene's action group
// "monolith_mini_game_complete" runs and the object leaves the scene.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/actions/action_basics.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

class MonolithMiniGameSceneObject : public logic::BaseSceneObject {
public:
    // "phases_count" above this is read as this.
    static constexpr uint32_t max_phases = 10;

    struct Phase {
        float show_time = 0.5f;
        float shine_time = 0.5f;
        float hide_time = 0.5f;
        float wait_next_time = 0.5f;
        std::vector<std::string> plates;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };

    MonolithMiniGameSceneObject();
    explicit MonolithMiniGameSceneObject(std::string name);
    ~MonolithMiniGameSceneObject() override;

    // u32 0, name, phase index, show time left, plates clicked, shown shines, phase end countdown.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void update(float dt) override;
    // Reads the phases from the saved index on, starts a fresh game, listens to clicks.
    void activate() override;
    void deactivate() override;

    static float phase_duration(const Phase& phase);
    void on_click_material_object(const logic::BaseAction& action);

    const std::string& name() const { return name_; }
    int32_t phase_index() const { return phase_index_; }
    float show_time_left() const { return show_time_left_; }
    uint32_t plates_clicked() const { return plates_clicked_; }
    float phase_end_countdown() const { return phase_end_countdown_; }
    const std::vector<std::string>& shown_shines() const { return shown_shines_; }
    const std::vector<Phase>& phases() const { return phases_; }

private:
    BrevinorScene* owner() const;
    void hide_shines(ActionList& actions);
    void start_phase(const Phase& phase);
    void run(const ActionList& actions);
    void play(const std::string& sound);

    std::string name_;
    int32_t phase_index_ = -1;
    std::vector<std::string> shown_shines_;
    float show_time_left_ = 0;
    uint32_t plates_clicked_ = 0;
    float phase_end_countdown_ = 0;
    std::vector<Phase> phases_;
    std::vector<std::pair<std::string, float>> pending_sounds_;
    std::shared_ptr<fw::FwPropertyHolder> config_;
    std::shared_ptr<logic::ActionSubscriptions> subscriptions_;
};

}  // namespace kolta::fw_game::lw_engine
