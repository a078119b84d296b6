#pragma once
// A clickable object that wants a list of other objects of its scene, its items, found
// by name. Clicking an item (or naming it in "take_object") opens the object's panel of
// circles and flies the item's picture into its circle; the item leaves the scene at the
// object's next update. Once every item is in its circle the object runs its on-complete
// actions at its next update, closes the panel and is off for good. Clicking the object
// itself opens or closes the panel; clicking the circle of an item not yet found runs
// that item's hint actions. Main thread only.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw_game/lw_engine/game/owner_link.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "kolta/math/vector2.h"

namespace Fw {
class MemoryImage;
}
namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class CirclesControl;

class CirclesSceneObject : public MaterialSceneObject {
public:
    static constexpr uint32_t version = 1;

    struct ItemData {
        ActionList on_take;
        std::shared_ptr<fw::FwPropertyHolder> on_take_holder;
        ActionList on_hint;
        std::shared_ptr<fw::FwPropertyHolder> on_hint_holder;
    };

    CirclesSceneObject();
    explicit CirclesSceneObject(std::string name, int32_t deep_level = 0);
    ~CirclesSceneObject() override;

    // u32 1, the material object, the taken items (count, then name and reference each),
    // the removals and the objects in flight (count, then references), then the enabled,
    // all-taken and completed bytes.
    void save(io::OStream& s) const override;
    // Versions 0 (no completed byte) and 1; counts are checked against the bytes left and
    // a newer block fails the stream.
    void load(io::IStream& s) override;
    // Taken items leave the scene here, never inside the take; completion follows.
    void update(float dt) override;
    void on_attached() override;
    void on_detached() override;
    // The scene's dispatcher exists from here on: handlers, the panel and, after a load,
    // the takes of objects that were in flight.
    void activate() override;
    void deactivate() override;
    void init_properties() override;
    // Toggles the panel: open when closed or closing, close when opening or open.
    void on_click(math::Point2<int> where) override;

    bool is_enabled() const { return enabled_; }
    bool is_complete() const { return completed_; }
    bool all_taken() const { return all_taken_; }
    const math::Vector2<int>& position_offset() const { return position_offset_; }
    const std::shared_ptr<fw::FwPropertyHolder>& circles_holder() const { return circles_holder_; }
    // The object's holder path and "/circles".
    std::string circles_path() const;
    size_t items_count() const { return item_names_.size(); }
    // Throws std::out_of_range past the end.
    const std::string& item_name(size_t index) const { return item_names_.at(index); }
    bool has_item(const std::string& name) const;
    // The object taken for the name; empty while it is not taken.
    std::shared_ptr<logic::BaseSceneObject> taken_item(const std::string& name) const;
    std::shared_ptr<logic::BaseSceneObject> received_object(const std::string& name) const { return taken_item(name); }
    size_t in_flight_count() const { return in_flight_.size(); }
    size_t removals_count() const { return removals_.size(); }
    const ItemData* item_data(const std::string& name) const;

    // The panel is fully open.
    bool is_open() const;
    bool is_circles_opened() const { return is_open(); }
    // Both only while enabled.
    void open();
    void close();
    // Nothing unless enabled, not all taken and not completed. Not instantly, the picture
    // flies into its circle first (refused without a panel); instantly, the object is
    // taken now and leaves the scene at the next update.
    void take_into_circles(const std::shared_ptr<MaterialSceneObject>& object, bool instantly);
    // As a flying take, with the given picture from the given screen point (an inventory
    // item given to the circles). False when refused: disabled, finished, not listed,
    // taken already or without a panel.
    bool fly_into_circles(const std::shared_ptr<MaterialSceneObject>& object, std::shared_ptr<Fw::MemoryImage> picture,
                          math::Point2<int> from);
    // A listed name not taken yet runs its hint actions.
    void run_on_hint(const std::string& name);
    void item_clicked(const std::string& name) { run_on_hint(name); }

    // Tools and tests: the items as a ";"-list, as configuration gives them at attach.
    void set_items(const std::string& list) { rebuild_items(list); }
    // Tools and tests: the panel of an object outside a scene.
    const std::shared_ptr<CirclesControl>& make_panel();
    const std::shared_ptr<CirclesControl>& control() const { return control_; }
    OwnerLink<CirclesSceneObject> link() { return links_.link(); }
    void handle_action(const logic::BaseAction& action);

private:
    void rebuild_items(const std::string& list);
    void make_control();
    void release_control();
    // The completion of a flight: the in-flight entry goes, the take is made.
    void on_flight_landed(const std::shared_ptr<MaterialSceneObject>& object);
    void start_flight(const std::shared_ptr<MaterialSceneObject>& object);
    void open_for_take();
    void handle_custom_action(const NamedProperties& block);
    void run(const ActionList& actions);

    std::shared_ptr<CirclesControl> control_;
    std::vector<std::string> item_names_;
    std::map<std::string, std::shared_ptr<logic::BaseSceneObject>> taken_;
    std::list<std::shared_ptr<logic::BaseSceneObject>> removals_;
    std::set<std::shared_ptr<logic::BaseSceneObject>> in_flight_;
    math::Vector2<int> position_offset_{0, 0};
    bool enabled_ = true;
    bool all_taken_ = false;
    bool completed_ = false;
    ActionList on_complete_actions_;
    std::shared_ptr<fw::FwPropertyHolder> on_complete_holder_;
    std::shared_ptr<fw::FwPropertyHolder> circles_holder_;
    std::map<std::string, std::shared_ptr<ItemData>> item_data_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
    bool control_attached_ = false;
    OwnerLinks<CirclesSceneObject> links_{this};
};

}  // namespace kolta::fw_game::lw_engine
