#pragma once
// The hint-button tutorial of the farm's hidden-object mini games, kept in the player's
// profile under "tutorial": once the hint button of a running mini game is fully charged
// and the player has neither taken anything nor asked for a hint for "time_to_show_tt"
// seconds (5), the scene shows the dialog "tutorial_hint_button". It does so at most
// "times_to_show_hint_button_tt" times (3) per profile; a negative setting counts as 0.
// Settings at "root/tutorials/hidden_mini_game/hint_tutorial" (common properties).
//
// Saved as u32 0 and the times left (u32); a newer version fails the stream and keeps the
// count. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/logic/user.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic
namespace kolta::fw_game::lw_engine {
class BrevinorScene;
}

namespace kolta::verdane {

class HiddenMiniGameTutorialHintObject : public fw_game::logic::BaseProfileObject {
public:
    static constexpr uint32_t version = 0;
    static constexpr const char* settings_path = "root/tutorials/hidden_mini_game/hint_tutorial";
    static constexpr const char* dialog_name = "tutorial_hint_button";

    HiddenMiniGameTutorialHintObject();
    ~HiddenMiniGameTutorialHintObject() override;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // Counts the idle time down while the running mini game's hint is fully charged and
    // nothing covers its scene; shows the dialog when it runs out.
    void update(float dt) override;
    // Listens to the player's actions on the session.
    void on_session_attached() override;
    void on_session_detached() override;

    // A take, an inventory use, a hint asked for or a hint-marked custom action restarts
    // the countdown.
    void on_player_action(const fw_game::logic::BaseAction& action);
    // Runs "show_dialog" (common) of the name on the scene, the delay written "%0.2f".
    static void show_dialog_action(fw_game::lw_engine::BrevinorScene& scene, const std::string& name, float delay);

    uint32_t times_left() const { return times_left_; }
    // Negative counts are 0.
    void set_times_left(int times) { times_left_ = times < 0 ? 0u : static_cast<uint32_t>(times); }
    float time_to_show() const { return time_to_show_; }
    float countdown() const { return countdown_; }

private:
    std::unique_ptr<fw_game::logic::ActionSubscriptions> subscriptions_;
    std::unique_ptr<fw::FwPropertyHolder> settings_;
    float time_to_show_ = 5.0f;
    float countdown_ = 5.0f;
    uint32_t times_left_ = 3;
};

}  // namespace kolta::verdane
