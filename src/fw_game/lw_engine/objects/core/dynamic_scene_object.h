#pragma once
// Shows a sequence of scene objects one at a time: only the current one is in the scene,
// and a click on it puts the next one in its place; the last one stays. Made only by the
// class registry when a saved game holds one, its list filled by its reader. Main thread
// only.
#include <cstdint>
#include <memory>
#include <vector>

#include "fw_game/logic/game_objects.h"

namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class DynamicSceneObject : public logic::BaseSceneObject {
public:
    DynamicSceneObject();
    ~DynamicSceneObject() override;

    // u32 0, u32 count and the objects as references, u32 current.
    void save(io::OStream& s) const override;
    // Version 0; a newer version or a count beyond the bytes left fails the stream.
    void load(io::IStream& s) override;
    // The current object joins the scene (nothing for an index outside the list or an
    // empty reference); the click handler is subscribed.
    void activate() override;
    void deactivate() override;
    void on_detached() override;

    // Tools and tests; the reader fills the list in play.
    void set_objects(std::vector<std::shared_ptr<logic::BaseSceneObject>> objects, uint32_t current = 0);
    const std::vector<std::shared_ptr<logic::BaseSceneObject>>& objects() const { return objects_; }
    uint32_t current() const { return current_; }

private:
    void on_click(const logic::BaseAction& action);
    void add_current();

    std::vector<std::shared_ptr<logic::BaseSceneObject>> objects_;
    uint32_t current_ = 0;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

}  // namespace kolta::fw_game::lw_engine
