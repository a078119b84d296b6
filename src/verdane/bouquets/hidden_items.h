#pragma once
// The objects a town hides for the player to find. A HiddenItem is a 3-D animation placed
// in the town ("data/game/towns/hidden_items/<location>/<name>.a3d"), drawn with its own
// alpha among the town's drawable objects; a click on it (by its geometry, or within its
// click radius) finds it for good: it is no longer drawn nor hit, "hidden_item&name=<name>
// &count=<count>" is posted, the result screen shows it and its actions run. The
// HiddenItemsControl is a town's set of items and the control that takes the clicks; its
// configuration is "root/locations/<location>/town/hidden_items" of the database
// "hidden_items_<location>", its default list and places the layer positions of the
// items' folder. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/io/object.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "verdane/farm/visual_object.h"
#include "verdane/quests/action_list.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw::a3d {
class AnimationRender;
}
namespace kolta::screens {
class Screen;
}

namespace kolta::verdane {

class Game;
class HiddenItemsControl;

class HiddenItem : public io::Object, public VisualObject {
public:
    // Where an item starts before its own configuration is read.
    struct Placement {
        std::int32_t deep_level = 0;
        float alpha = 1.0f;
        math::Dimensions2<std::int32_t> dimensions{0, 0};
        math::Point2<std::int32_t> position{0, 0};
        bool visible = true;
    };

    // Empty, before a saved item is read into it.
    HiddenItem();
    // Reads the item's configuration, which overrides the placement where it has values.
    HiddenItem(std::string path, std::string name, std::string location, std::string manager_id,
               const Placement& placement, fw::ActionsReader reader, Game* game, HiddenItemsControl* control);
    ~HiddenItem() override;

    const std::string& name() const { return name_; }
    const std::string& location() const { return location_; }
    bool is_found() const { return found_; }
    bool visible() const { return visible_; }
    bool by_mask() const { return by_mask_; }
    float click_radius() const { return click_radius_; }
    float alpha() const { return alpha_; }
    const math::Point2<std::int32_t>& position() const { return position_; }
    const fw::ActionList& actions() const { return actions_; }
    std::string animation_path() const;

    void set_game(Game* game) { game_ = game; }
    void set_control(HiddenItemsControl* control) { control_ = control; }
    void set_actions_reader(fw::ActionsReader reader) { reader_ = std::move(reader); }
    // Reads by_mask, click_radius, blinking, deep_level, alpha, dimensions, position,
    // visible, point_name and the actions.
    void init_properties();

    int depth_key() const override { return deep_level_; }
    void draw(Fw::Graphics& g) override;
    // Neither an invisible nor a found item is hit. By geometry without an animation
    // never; by radius when the radius is above the whole distance.
    bool hit_test(const math::Point2<int>& point);
    // A hit finds the item; true then.
    bool find(const math::Point2<int>& point);

    // u32 version 0, name, path, manager id, location, found, deep_level, alpha,
    // dimensions, position and visible. A name, location or id that is not plain, or a
    // path that climbs, fails the stream.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    void load_animation();
    void on_found();
    void on_actions_changed(const std::string& text);

    fw::ActionList actions_;
    HiddenItemsControl* control_ = nullptr;
    bool by_mask_ = true;
    float click_radius_ = 0.0f;
    bool blinking_ = true;
    std::int32_t deep_level_ = 0;
    float alpha_ = 1.0f;
    math::Dimensions2<std::int32_t> dimensions_{0, 0};
    math::Point2<std::int32_t> position_{0, 0};
    bool visible_ = true;
    std::string name_;
    std::string path_;
    std::string manager_id_;
    bool found_ = false;
    std::shared_ptr<fw::a3d::AnimationRender> render_;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
    std::shared_ptr<fw::FwPropertyHolder> actions_holder_;
    Game* game_ = nullptr;
    fw::ActionsReader reader_;
    std::string location_;
    std::string point_name_;
};

class HiddenItemsControl : public fw::Control {
public:
    // With a location, builds the configured items at once; without one (a town made for
    // loading) it holds nothing until it is loaded.
    HiddenItemsControl(std::string location, fw::ActionsReader reader, Game* game);
    ~HiddenItemsControl() override;

    const std::string& location() const { return location_; }
    const std::vector<std::shared_ptr<HiddenItem>>& items() const { return items_; }

    // u32 version 0, the location, a u32 count and a shared reference per item.
    void save(io::OStream& s) const;
    // Builds the configured items of the location read, then replaces them by the saved
    // ones; the items not yet found read their configuration again.
    void load(io::IStream& s);

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    // A select press finds the first item hit in list order.
    fw::HandlingResult process_event(const fw::events::Event& event) override;

    std::string folder() const { return "data/game/towns/hidden_items/" + location_ + "/"; }

private:
    void init_properties();
    void on_object_names_changed(const std::string& list);

    std::shared_ptr<fw::FwPropertyHolder> holder_;
    std::string location_;
    std::vector<std::shared_ptr<HiddenItem>> items_;
    fw::ActionsReader reader_;
    Game* game_ = nullptr;
};

// The result screen of a found item: (game, item name, count, folder of big pictures).
using HiddenItemResultFactory = std::function<std::shared_ptr<screens::Screen>(
    Game& game, const std::string& name, int count, const std::string& big_pictures)>;
// Empty: no screen.
void set_hidden_item_result_factory(HiddenItemResultFactory factory);

}  // namespace kolta::verdane
