#pragma once
// The on-screen panel of a circles object: opened, it fans one circle per listed item out
// of the object's centre along the paths of the "interface/circle_animation" animation,
// each circle turned by its own angle, growing and fading in as it goes; closing plays it
// back and empties the panel. Each circle shows its item's icon, in colour once the owner
// has received the item's object, grey otherwise unless the cursor is over it. A found
// object's picture flies into its circle and the owner hears of it when it lands; a close
// asked for during a flight waits until every flight has landed. A click on a circle
// tells the owner which item it was. The panel covers the application area and has no
// parent; it holds its owner through a link the owner cuts, and its flights hold the
// panel the same way, so neither reaches the other once gone. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/controls/circle_controllers.h"
#include "fw_game/lw_engine/game/owner_link.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Image;
class MemoryImage;
}  // namespace Fw
namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw::a3d {
class Animation;
}

namespace kolta::fw_game::lw_engine {

class CirclesSceneObject;
class MaterialSceneObject;
class RenderablesHolder;
class SceneResourcesObject;

class BaseCirclesControl : public fw::Control {
public:
    using Done = std::function<void(std::shared_ptr<MaterialSceneObject>)>;

    BaseCirclesControl();
    ~BaseCirclesControl() override;

    // The base lands every picture at once.
    virtual void fly_object(std::shared_ptr<MaterialSceneObject> object, std::shared_ptr<Fw::MemoryImage> picture,
                            math::Point2<int> from, Done done);
    virtual void put_object(std::shared_ptr<MaterialSceneObject> object, Done done);
    virtual void load_layout() = 0;
    virtual void on_open() = 0;
    virtual void on_close() = 0;

    // Nothing while opening or opened.
    void open();
    // Nothing while closed or closing.
    void close();
    CirclesState state() const { return state_; }
    void set_state(CirclesState state) { state_ = state; }

private:
    CirclesState state_ = CirclesState::closed;
};

class CirclesControl : public BaseCirclesControl {
public:
    static constexpr const char* layout_path = "root/gui/circles";
    static constexpr const char* animation_name = "interface/circle_animation";

    struct ItemData {
        std::string name;
        std::shared_ptr<Fw::Image> icon;
        std::shared_ptr<Fw::Image> hover_icon;
        std::shared_ptr<Fw::Image> grey_icon;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };

    // One picture of a frame: its top-left point, alpha and scale.
    struct Draw {
        Fw::Image* image;
        math::Point2<int> at;
        float alpha;
        float scale;
    };

    explicit CirclesControl(CirclesSceneObject& owner);
    ~CirclesControl() override;

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    void fly_object(std::shared_ptr<MaterialSceneObject> object, std::shared_ptr<Fw::MemoryImage> picture,
                    math::Point2<int> from, Done done) override;
    void put_object(std::shared_ptr<MaterialSceneObject> object, Done done) override;
    // Reads the layout keys and makes the position controller from the game's animation.
    void load_layout() override;
    void on_open() override;
    void on_close() override;

    void set_angle(float angle);
    void set_angle_between_circles(float angle);
    void set_open_time(float seconds);
    void set_close_time(float seconds);
    // Images of the game's resources; a missing one leaves its pictures empty.
    void set_circle_image(const std::string& name);
    void set_circle_shadow_image(const std::string& name);
    void set_item_resource(const std::string& resource_id, const std::weak_ptr<ItemData>& item);

    // Tools and tests: the opening animation (the controller is made again) and the
    // circle pictures, without the game's resources.
    void use_animation(std::shared_ptr<fw::a3d::Animation> animation);
    void use_circle_pictures(std::shared_ptr<Fw::Image> circle, std::shared_ptr<Fw::Image> shadow);

    // What a frame draws, in order: the shadows, the circles, the icons. The circles'
    // positions are computed once for the three passes.
    std::vector<Draw> draw_list() const;
    // The fan's centre in control coordinates; follows the owner.
    math::Point2<int> centre() const;
    // The item under a point in control coordinates, in the opened layout; -1 for none.
    int item_at(math::Point2<int> point) const;
    // Where a picture flown to that item lands (its top-left); 0, 0 for no such item.
    math::Point2<int> item_target_position(const std::string& name) const;
    // Where circle index's centre stands now.
    math::Point2<int> circle_centre(size_t index) const;

    const std::shared_ptr<CirclesPositionController>& position_controller() const { return controller_; }
    const std::vector<std::shared_ptr<ItemData>>& items() const { return items_; }
    int32_t flights_in_progress() const { return flights_; }
    bool close_requested() const { return close_requested_; }
    const std::string& hovered_item() const { return hovered_; }
    math::Dimensions2<int> icon_dim() const { return icon_dim_; }
    math::Vector2<int> icon_offset() const { return icon_offset_; }
    math::Vector2<int> shadow_offset() const { return shadow_offset_; }
    float angle() const { return angle_; }
    float angle_between_circles() const { return angle_between_; }
    float open_time() const { return open_time_; }
    float close_time() const { return close_time_; }
    const std::shared_ptr<Fw::Image>& circle_image() const { return circle_; }
    const std::shared_ptr<Fw::Image>& circle_grey_image() const { return circle_grey_; }
    const std::shared_ptr<Fw::Image>& circle_shadow_image() const { return shadow_; }

private:
    void on_object_arrived(const std::weak_ptr<MaterialSceneObject>& object, const Done& done);
    void configure_controller();
    // The picture drawn for item i in each pass.
    bool received(const ItemData& item) const;

    OwnerLink<CirclesSceneObject> owner_;
    std::shared_ptr<CirclesPositionController> controller_;
    math::Dimensions2<int> icon_dim_{50, 50};
    math::Vector2<int> icon_offset_{0, 0};
    math::Vector2<int> shadow_offset_{10, 10};
    float angle_ = 0.0f;
    float angle_between_ = 0.7853982f;
    float open_time_ = 1.0f;
    float close_time_ = 1.0f;
    std::shared_ptr<Fw::Image> circle_;
    std::shared_ptr<Fw::Image> circle_hover_;
    std::shared_ptr<Fw::Image> circle_grey_;
    std::shared_ptr<Fw::Image> shadow_;
    int32_t flights_ = 0;
    bool close_requested_ = false;
    std::string hovered_;
    std::vector<std::shared_ptr<ItemData>> items_;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
    std::unique_ptr<RenderablesHolder> flights_holder_;
    // Flights in the air hold the panel through this link; it is cut with the panel.
    OwnerLinks<CirclesControl> links_{this};
};

// A width x height picture of a scene resource (an image, or an animation drawn at time
// 0), fitted and centred; an id the resources do not give a picture for makes a red
// label with the id on it.
std::shared_ptr<Fw::MemoryImage> make_item_icon(SceneResourcesObject* resources, const std::string& resource_id,
                                                int width, int height);

}  // namespace kolta::fw_game::lw_engine
