#pragma once
// Design mode: the engine's listener on its property databases. A scene object switched
// off ("active" not "true") is greyed in the property window, and every changed value
// reaches the loaded action record of that path, so an edit in the window takes effect
// in the running scene. The records are those that actions loaded while the design hook
// was installed. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "properties/property_manager.h"

namespace kolta::fw_game {
class NamedProperties;
}

namespace kolta::fw_game::lw_engine {

class LWPropertyEventsListener : public properties::PropertyManagerEvents {
public:
    // One for the process, never destroyed: databases may outlive any owner of it.
    static LWPropertyEventsListener& instance();
    void on_property_changed(properties::Property* property) override;
};

// The loaded action records by their property base ("prop_base").
std::map<std::string, std::shared_ptr<NamedProperties>>& design_action_records();
// Null when no record was loaded for the path.
std::shared_ptr<NamedProperties> find_design_action_record(const std::string& path);
void remember_design_action_record(const std::string& path, std::shared_ptr<NamedProperties> record);

// In design mode: actions loaded from now on keep their records by path and offer the
// window their choices of scene objects, inventory items, cursors and scripts, and each
// loaded list offers the action types for its "actions". Outside
// design mode, or with off, the hook goes.
void install_actions_design_hook(bool on);

}  // namespace kolta::fw_game::lw_engine
