#pragma once
// The objects of a control-based dialog (namespace kolta::fw::dialogs): controls that
// belong to the dialog control for its whole life and move from page to page. Placement
// and look live at "<control path>/objects/<id>", the same on every page; drawing order
// ("priority"), events and the controllers' events at "<pages path><page>/objects/<id>",
// per page. The engine makes "image" and "color_rect"; a game adds kinds through its
// own factory and takes images from its resources. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::fw {
class ControlPropertyHolder;
class FwPropertyHolder;
namespace a3d {
class Animation;
}
}  // namespace kolta::fw

namespace kolta::fw::dialogs {

class BaseDialogObjectController;
class BaseDialogPage;
class DialogEventsManager;

// The game's provider of what objects show; the group names where the game looks the
// resource up and accounts for it.
class BaseDialogResources {
public:
    virtual ~BaseDialogResources() = default;
    // Empty when there is none.
    virtual std::shared_ptr<Fw::Image> image(const std::string& group, const std::string& name) = 0;
    virtual std::shared_ptr<a3d::Animation> animation(const std::string& group, const std::string& name) = 0;
    virtual std::shared_ptr<Fw::Font> font(const std::string& group, const std::string& name) = 0;
};

class BaseDialogObject : public Control {
public:
    // Not attached to anything until it enters a page; "position" and "dimensions" of
    // the object's path place it.
    BaseDialogObject(const std::string& id, std::shared_ptr<BaseDialogResources> resources, bool design_mode,
                     const std::string& control_path, const std::string& property_manager_id);
    ~BaseDialogObject() override;

    // The controllers' update follows the control's own.
    void on_update(float seconds) override;

    // On the current page; 0 when on none.
    virtual int32_t priority() const { return priority_; }
    // Kinds beyond "on_enter_to_page" and "on_leave_page".
    virtual std::vector<std::string> event_kinds() const = 0;
    // At the end of entering a page, before the controllers enter.
    virtual void on_entered() {}
    // Last when leaving a page.
    virtual void on_left() {}

    // Leaves the page it is on first; becomes the page's newest child, reads its
    // "priority" there, sets up and fires its events, then its controllers enter.
    void enter_page(BaseDialogPage& page);
    // Stays the page's child until it is added to another page or the page goes.
    void leave_page();
    void add_controller(std::shared_ptr<BaseDialogObjectController> controller);
    // The controllers go without leaving their page.
    void clear_controllers();

    const std::string& name() const { return name_; }
    const std::shared_ptr<BaseDialogResources>& resources() const { return resources_; }
    const std::string& property_manager_id() const { return property_manager_id_; }
    bool is_design_mode() const { return design_mode_; }
    // Null when on no page.
    const std::shared_ptr<DialogEventsManager>& events_manager() const { return events_; }
    BaseDialogPage* page() const { return page_; }
    const std::string& page_name() const { return page_name_; }
    // control path + "/objects/" + id.
    std::string path() const;
    ControlPropertyHolder& property_holder() const { return *holder_; }
    const std::vector<std::shared_ptr<BaseDialogObjectController>>& controllers() const { return controllers_; }

private:
    std::vector<std::shared_ptr<BaseDialogObjectController>> controllers_;
    bool design_mode_;
    BaseDialogPage* page_ = nullptr;
    std::shared_ptr<BaseDialogResources> resources_;
    std::shared_ptr<DialogEventsManager> events_;
    int32_t priority_ = 0;
    std::string name_;
    std::shared_ptr<FwPropertyHolder> page_holder_;
    std::shared_ptr<ControlPropertyHolder> holder_;
    std::string page_name_;
    std::string control_path_;
    std::string property_manager_id_;
};

// An object drawn with a colour and a transform, which controllers may animate.
class BaseDialogRenderedObject : public BaseDialogObject {
public:
    BaseDialogRenderedObject(const std::string& id, std::shared_ptr<BaseDialogResources> resources, bool design_mode,
                             const std::string& control_path, const std::string& property_manager_id);

    const Fw::Color& color() const { return color_; }
    void set_color(const Fw::Color& color) { color_ = color; }
    const math::Point2<int>& rotation_center() const { return rotation_center_; }
    void set_rotation_center(const math::Point2<int>& center) { rotation_center_ = center; }
    float angle() const { return angle_; }
    void set_angle(float radians) { angle_ = radians; }
    const math::Vector2<float>& scale() const { return scale_; }
    void set_scale(const math::Vector2<float>& scale) { scale_ = scale; }
    const math::Vector2<float>& offset() const { return offset_; }
    void set_offset(const math::Vector2<float>& offset) { offset_ = offset; }

private:
    Fw::Color color_{255, 255, 255, 255};
    math::Point2<int> rotation_center_{0, 0};
    float angle_ = 0.0f;
    math::Vector2<float> scale_{1.0f, 1.0f};
    math::Vector2<float> offset_{0.0f, 0.0f};
};

// "image": a picture of the resources, scaled, turned about its centre of rotation
// (scaled with it) and then moved by the offset; unless "use_clip_rect" it may draw
// outside the object and its page.
class ImageDialogObject : public BaseDialogRenderedObject {
public:
    ImageDialogObject(const std::string& id, std::shared_ptr<BaseDialogResources> resources, bool design_mode,
                      const std::string& control_path, const std::string& property_manager_id);

    void on_draw(Fw::Graphics* g) override;
    std::vector<std::string> event_kinds() const override { return {}; }

    const std::shared_ptr<Fw::Image>& image() const { return image_; }
    const std::string& resource_group() const { return resource_group_; }
    bool uses_clip_rect() const { return use_clip_rect_; }
    // The resources' image of the name in the current group; empty when they have none.
    void load_image(const std::string& name);

private:
    void init_properties();

    bool use_clip_rect_ = false;
    std::string resource_group_;
    std::shared_ptr<Fw::Image> image_;
};

// "color_rect": a filled rectangle whose left press fires "on_click".
class ColorRectDialogObject : public BaseDialogRenderedObject {
public:
    ColorRectDialogObject(const std::string& id, std::shared_ptr<BaseDialogResources> resources, bool design_mode,
                          const std::string& control_path, const std::string& property_manager_id);

    VotingResult catch_event(const events::Event& event) override;
    // A left press inside that no other control has processed fires "on_click" and stops there.
    HandlingResult process_event(const events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;
    std::vector<std::string> event_kinds() const override { return {"on_click"}; }
};

class BaseDialogObjectsFactory {
public:
    virtual ~BaseDialogObjectsFactory() = default;
    // Empty when the kind is not one of this factory's.
    virtual std::shared_ptr<BaseDialogObject> create_object(const std::string& kind, const std::string& id,
                                                            const std::string& control_path,
                                                            const std::string& property_manager_id,
                                                            std::shared_ptr<BaseDialogResources> resources,
                                                            bool design_mode) = 0;
    // The kinds as one text separated by "; ".
    virtual std::string kinds() const = 0;
};

class DialogObjectsFactory : public BaseDialogObjectsFactory {
public:
    std::shared_ptr<BaseDialogObject> create_object(const std::string& kind, const std::string& id,
                                                    const std::string& control_path,
                                                    const std::string& property_manager_id,
                                                    std::shared_ptr<BaseDialogResources> resources,
                                                    bool design_mode) override;
    std::string kinds() const override { return "image; color_rect"; }
};

}  // namespace kolta::fw::dialogs
