#pragma once
// The scene's marks: named flags that action lists set and reset ("set_mark",
// "reset_mark", whose "name" may list several marks separated by ";") and that conditions,
// scripts and items test. They are saved with the scene and never expire. The object
// listens to the dispatcher only while its scene is live in an attached game. Main thread
// only.
#include <memory>
#include <set>
#include <string>

#include "fw_game/logic/game_objects.h"

namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class KeyHolderSceneObject : public logic::BaseSceneObject {
public:
    KeyHolderSceneObject();
    ~KeyHolderSceneObject() override;

    // u32 0, then the marks as a name set.
    void save(io::OStream& s) const override;
    // Any version; the marks replace the current ones.
    void load(io::IStream& s) override;
    void activate() override;
    void deactivate() override;
    void on_detached() override;

    bool has_mark(const std::string& name) const { return marks_.count(name) != 0; }
    void set_mark(const std::string& name) { marks_.insert(name); }
    void reset_mark(const std::string& name) { marks_.erase(name); }
    // The older names of the two, kept for the callers written before them.
    void add_mark(const std::string& name) { set_mark(name); }
    void remove_mark(const std::string& name) { reset_mark(name); }
    const std::set<std::string>& marks() const { return marks_; }
    bool listening() const { return subscriptions_ != nullptr; }

private:
    void handle_action(const logic::BaseAction& action);

    std::set<std::string> marks_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

}  // namespace kolta::fw_game::lw_engine
