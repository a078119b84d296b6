#pragma once
// The page-based dialog engine lives in the studio's dialogs library but keeps the
// namespace kolta::fw_game::gui that the game's code and saved files name it by.
//
// What connects the engine to the game that uses it: the spot factory for the game's
// own spot kinds, the resources the spots take images and fonts from, the dispatcher
// of page actions, and the two function objects the dialog manager's creator gives
// (reading action lists, playing page sounds). Main thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "kolta/io/object.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::fw::a3d {
class Animation;
}

namespace kolta::properties {
class PropertyHolder;
}

namespace kolta::fw_game {
class NamedProperties;
}

namespace kolta::fw_game::gui {

class DialogControl;
class DialogPageSpot;
class DialogResources;

using DialogAction = std::shared_ptr<NamedProperties>;
using DialogActions = std::list<DialogAction>;
// (actions list value, properties path, property manager id, destination list): refills
// the destination.
using ReadActionsFunction =
    std::function<void(const std::string&, const std::string&, const std::string&, DialogActions&)>;
// (sound resource id, common) -> sound handle, 0 when nothing plays.
using PlaySoundFunction = std::function<int32_t(const std::string&, bool)>;

class DialogSpotFactory {
public:
    virtual ~DialogSpotFactory() = default;
    // Empty for a kind the factory does not make.
    virtual std::shared_ptr<DialogPageSpot> create(const std::string& kind, const std::string& path,
                                                   std::string manager_id, DialogControl* owner,
                                                   DialogResources* resources, bool design_mode) = 0;
    // The factory's kinds as a ";"-list, or empty.
    virtual std::string kinds() = 0;
    // The extra spot-action names of a kind as a ";"-list, or empty.
    virtual std::string action_names(const std::string& kind) = 0;
    // Reads the parameters of an action kind other than "show" and "hide".
    virtual void read_action_params(NamedProperties& action, properties::PropertyHolder& holder) {}
};

// Saved by shared reference with the dialog requests that use it.
class DialogResources : public io::Object {
public:
    virtual std::shared_ptr<Fw::Image> image(const std::string& name, bool common) = 0;
    virtual std::shared_ptr<fw::a3d::Animation> animation(const std::string& name, bool common) = 0;
    virtual std::shared_ptr<Fw::Font> font(const std::string& name, bool common) = 0;
    // A spot that dies lets go of the image or animation it no longer needs.
    virtual void release_resource(const std::string& name, bool common) = 0;
};

// Saved by shared reference with the dialog requests that use it.
class DialogPageActionDispatcher : public io::Object {
public:
    virtual void dispatch(const DialogActions& actions) = 0;
    // Every condition passes unless a game says otherwise.
    virtual bool check_conditions(const std::string& path) { return true; }

    // True while a dialog control hands it a page's actions.
    bool dispatching = false;
};

}  // namespace kolta::fw_game::gui
