#pragma once
// The farm's general button, its whole look described in the layout: the ";"-list
// "spots" names the spots of the normal state and "spots_checked" those of the checked
// state, each read from its own node under "/spots/" or "/spots_checked/"; the kind is
// the name less a number suffix ("image", "text", "a3d"; other names build nothing and
// are left to code). A check button toggles on the press. GlobalMapActionButton runs the
// game actions listed under its node in the "global_map" manager when its conditions
// hold. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/named_properties.h"
#include "kolta/fw/dialogs/button_with_spots.h"
#include "verdane/quests/action_list.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Game;
class VDResourceManager;
struct NamedAction;

class VDUniversalSpotButton : public fw_game::gui::ButtonWithSpots {
public:
    // Without resources the farm's shared resource manager loads images, animations
    // and fonts.
    VDUniversalSpotButton(fw::Control& parent, const std::string& path, const std::string& manager_id,
                          bool fit_to_spots, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~VDUniversalSpotButton() override;

    // Spots from code survive every rebuild; each shows only in its own state.
    void add_spot(const std::shared_ptr<BaseSpot>& spot);
    void add_checked_spot(const std::shared_ptr<BaseSpot>& spot);
    // Rebuilds the state's spots even when the state does not change.
    void set_checked(bool checked);
    bool is_checked() const { return checked_; }
    bool is_check_button() const { return check_button_; }
    const std::string& path() const { return path_; }

    void on_selected() override;

private:
    void on_spots_changed(const std::string& value, bool checked_list);
    void rebuild_spots(const std::string& list, bool checked_list);
    std::shared_ptr<BaseSpot> make_spot(const std::string& name, const std::string& spot_path);

    std::string path_;
    std::string spots_checked_;
    std::string spots_;
    std::string property_manager_id_;
    bool check_button_ = false;
    bool checked_ = false;
    bool fit_to_spots_;
    std::vector<std::shared_ptr<BaseSpot>> extra_spots_;
    std::vector<std::shared_ptr<BaseSpot>> extra_checked_spots_;
    std::shared_ptr<VDResourceManager> resources_;
    std::shared_ptr<fw::PropertyControlHolder> rect_holder_;
};

class GlobalMapActionButton : public VDUniversalSpotButton {
public:
    // Whether a record's conditions hold for the game: the record carries "conditions",
    // "conditions_prop_base", "prop_base" and "property_manager_id".
    using ConditionTest = std::function<bool(const fw_game::NamedProperties& record, Game* game)>;

    GlobalMapActionButton(Game* game, fw::Control& parent, const std::string& path, bool fit_to_spots,
                          std::shared_ptr<VDResourceManager> resources = nullptr);
    ~GlobalMapActionButton() override;

    // The game's condition test; until one is installed, a record holds only when it
    // lists no conditions. An empty function restores that.
    static void set_condition_test(ConditionTest test);

    bool conditions_hold();
    const fw::ActionList& actions() const { return actions_; }
    const fw_game::NamedProperties& conditions() const { return conditions_; }

    void on_selected() override;

protected:
    virtual bool try_condition(const fw_game::NamedProperties& record);
    // Through the game's dispatcher; nothing without a game.
    virtual void dispatch(const NamedAction& action);

private:
    void on_conditions_changed(const std::string& value);
    void on_actions_changed(const std::string& value);

    fw::ActionList actions_;
    fw_game::NamedProperties conditions_;
    std::string button_path_;
    std::shared_ptr<fw::FwPropertyHolder> actions_holder_;
    std::shared_ptr<fw::FwPropertyHolder> conditions_holder_;
    Game* game_;
};

}  // namespace kolta::verdane
