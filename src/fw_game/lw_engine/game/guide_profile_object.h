#pragma once
// The user's record of every scene entered ("guide_unlocked_scenes"), so that the
// walkthrough guide opens only the pages of visited scenes. Saved in the profile file.
#include <memory>
#include <set>
#include <string>

#include "fw_game/logic/user.h"

namespace kolta::fw_game::logic {
class ActionSubscriptions;
}

namespace kolta::fw_game::lw_engine {

class GuideUnlockedScenesProfileObject : public logic::BaseProfileObject {
public:
    GuideUnlockedScenesProfileObject();
    ~GuideUnlockedScenesProfileObject() override;

    // Version 0, the names in ascending order.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // Listens for "attach_scene" on the session's dispatcher while attached.
    void on_session_attached() override;
    void on_session_detached() override;

    bool is_unlocked(const std::string& scene) const { return unlocked_scenes_.count(scene) != 0; }
    const std::set<std::string>& unlocked_scenes() const { return unlocked_scenes_; }

private:
    std::set<std::string> unlocked_scenes_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

}  // namespace kolta::fw_game::lw_engine
