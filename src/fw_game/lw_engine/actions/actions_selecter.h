#pragma once
// Design mode: what the property window offers for an action list's "actions": the
// catalogue's action types in its order, then the types other libraries list through
// add_action_types_lister (the farm's hidden-object actions among them). Beside it the
// designer's index of action lists, which loads every list of a property database once so
// that each action's record is at hand for the window. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "properties/value_selecters.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

class ActionsPropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    // The one the loading of action lists registers; tests make their own.
    static const std::shared_ptr<ActionsPropertyValueSelecter>& instance();

    // Fills the choices at the first call: listers added later are not asked. A type a
    // lister names again (a library that registered twice) is offered once.
    int item_count() const override;
    // Null past the end.
    const char* item(int index) const override;
    bool option1() const { return false; }
    bool option2() const { return true; }
    bool option3() const { return true; }
    // A changed "actions" under "root/scenes/<scene>" is loaded again from the scene's
    // database, so that the records the running objects keep follow the edit. Any other
    // name, a path outside a scene or a scene without its database does nothing.
    void on_value_changed(const std::string& path, const std::string& name) override;

private:
    mutable std::vector<std::string> choices_;
};

// Old-style "enable_blink" actions carry the blinking object's settings themselves: in
// design mode they move into the object's "blink" set (created only when missing) and
// are no longer written with the action. holder is the action's own set; scene the one
// to find the object in ("blink_name"), null for the scene being played.
void move_blink_parameters(kolta::fw::FwPropertyHolder& holder, const std::string& object_name,
                           BrevinorScene* scene = nullptr);

// Loads, and drops, the action list of every property set of the database that has an
// "actions" value (those under a "dialogs" path excepted): with the design hook installed
// every action of the database then has its record by path. Nothing without a registry, for
// an unknown id or outside design mode.
void enum_manager_actions(const std::string& property_manager_id);

}  // namespace kolta::fw_game::lw_engine
