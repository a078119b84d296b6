#include "kolta/fw/dialogs/dialog_objects.h"

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/transform.h"
#include "kolta/fw/dialogs/base_dialog_control.h"
#include "kolta/fw/dialogs/dialog_actions.h"
#include "kolta/fw/dialogs/dialog_object_controllers.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::fw::dialogs {

using properties::make_property_value_updater;

BaseDialogObject::BaseDialogObject(const std::string& id, std::shared_ptr<BaseDialogResources> resources,
                                   bool design_mode, const std::string& control_path,
                                   const std::string& property_manager_id)
    : design_mode_(design_mode),
      resources_(std::move(resources)),
      name_(id),
      control_path_(control_path),
      property_manager_id_(property_manager_id) {
    holder_ = std::make_shared<ControlPropertyHolder>(*this, control_path + "/objects/" + id, property_manager_id);
}

BaseDialogObject::~BaseDialogObject() {
    // The controllers point back at the object: they go first.
    controllers_.clear();
}

std::string BaseDialogObject::path() const { return holder_->path(); }

void BaseDialogObject::on_update(float seconds) {
    // A controller's update may not add or remove controllers; a copy keeps the walk safe.
    const auto controllers = controllers_;
    for (const auto& controller : controllers) controller->update(seconds);
}

void BaseDialogObject::enter_page(BaseDialogPage& page) {
    if (page_) leave_page();
    page_ = &page;
    page.add_child(*this);
    page_name_ = page.name();
    page_holder_ = std::make_shared<FwPropertyHolder>(page.pages_path() + page.name() + "/objects/" + name_,
                                                      page.property_manager_id());
    priority_ = page_holder_->int_value("priority", 0, make_property_value_updater<int>([this](int value) {
                                            priority_ = value;
                                        }));
    events_ = std::make_shared<DialogEventsManager>(page_holder_->path() + "/events", page_holder_->manager_id());
    events_->add_kinds(kinds_text("on_enter_to_page; on_leave_page", event_kinds()));
    events_->configure({page.actions_reader()}, page.event_dispatcher(),
                       [this](const fw_game::NamedProperties& record) -> ActionPtr {
                           return std::make_shared<DialogObjectAction>(record, this);
                       });
    // Kept for the whole entry: an action of the event may move the object on already.
    const std::shared_ptr<DialogEventsManager> events = events_;
    events->fire("on_enter_to_page");
    if (page_ != &page) return;
    set_editable(true);
    on_entered();
    const auto controllers = controllers_;
    for (const auto& controller : controllers) {
        if (page_ != &page) return;
        controller->enter_page(page);
    }
}

void BaseDialogObject::leave_page() {
    const auto controllers = controllers_;
    for (const auto& controller : controllers) controller->leave_page();
    set_editable(false);
    const std::shared_ptr<DialogEventsManager> events = events_;
    if (events) events->fire("on_leave_page");
    events_.reset();
    page_name_.clear();
    page_holder_.reset();
    priority_ = 0;
    page_ = nullptr;
    on_left();
}

void BaseDialogObject::add_controller(std::shared_ptr<BaseDialogObjectController> controller) {
    if (controller) controllers_.push_back(std::move(controller));
}

void BaseDialogObject::clear_controllers() { controllers_.clear(); }

BaseDialogRenderedObject::BaseDialogRenderedObject(const std::string& id,
                                                   std::shared_ptr<BaseDialogResources> resources, bool design_mode,
                                                   const std::string& control_path,
                                                   const std::string& property_manager_id)
    : BaseDialogObject(id, std::move(resources), design_mode, control_path, property_manager_id) {}

ImageDialogObject::ImageDialogObject(const std::string& id, std::shared_ptr<BaseDialogResources> resources,
                                     bool design_mode, const std::string& control_path,
                                     const std::string& property_manager_id)
    : BaseDialogRenderedObject(id, std::move(resources), design_mode, control_path, property_manager_id) {
    init_properties();
}

void ImageDialogObject::init_properties() {
    ControlPropertyHolder& holder = property_holder();
    // A group is a name: an unset key names none.
    holder.value("resource_group", "",
                 make_property_value_updater<const std::string&>(
                     [this](const std::string& group) { resource_group_ = group; }));
    holder.value("image", "",
                 make_property_value_updater<const std::string&>([this](const std::string& name) { load_image(name); }));
    holder.color_value("color", Fw::Color(255, 255, 255, 255),
                       make_property_value_updater<const Fw::Color&>([this](const Fw::Color& c) { set_color(c); }));
    holder.float_value("angle", 0.0f, make_property_value_updater<float>([this](float a) { set_angle(a); }));
    holder.point_value("rotation_center", {0, 0},
                       make_property_value_updater<const math::Point2<int>&>(
                           [this](const math::Point2<int>& center) { set_rotation_center(center); }));
    holder.float_value("scale_x", 0.0f,
                       make_property_value_updater<float>([this](float x) { set_scale({x, scale().y}); }));
    holder.float_value("scale_y", 0.0f,
                       make_property_value_updater<float>([this](float y) { set_scale({scale().x, y}); }));
    holder.float_value("offset_x", 0.0f,
                       make_property_value_updater<float>([this](float x) { set_offset({x, offset().y}); }));
    holder.float_value("offset_y", 0.0f,
                       make_property_value_updater<float>([this](float y) { set_offset({offset().x, y}); }));
    holder.bool_value("use_clip_rect", false,
                      make_property_value_updater<bool>([this](bool clip) { use_clip_rect_ = clip; }));
}

void ImageDialogObject::load_image(const std::string& name) {
    image_ = resources() ? resources()->image(resource_group_, name) : nullptr;
}

void ImageDialogObject::on_draw(Fw::Graphics* g) {
    // A faded-out picture draws nothing, as a transparent fill does.
    if (!image_ || !g || color().mAlpha == 0) return;
    const math::Vector2<float> s = scale();
    const math::Point2<int> center = rotation_center();
    const float cx = float(center.x) * s.x, cy = float(center.y) * s.y;
    Fw::Transform transform;
    transform.Scale(s.x, s.y);
    transform.Translate(cx, cy);
    transform.RotateRad(angle());
    transform.Translate(-cx, -cy);
    transform.Translate(float(image_->GetWidth()) * s.x * 0.5f, float(image_->GetHeight()) * s.y * 0.5f);
    transform.Translate(offset().x, offset().y);

    // The colour, the colorize flag and the clip rectangle come back as they were.
    g->SaveState();
    g->SetColorizeImages(true);
    g->SetColor(color());
    if (!use_clip_rect_ && g->GetDestImage()) g->ResetClip();
    g->DrawImageTransform(image_.get(), &transform.GetMatrix().m00,
                          Fw::Rect{0, 0, image_->GetWidth(), image_->GetHeight()}, 0.0f, 0.0f);
    g->RestoreState();
}

ColorRectDialogObject::ColorRectDialogObject(const std::string& id, std::shared_ptr<BaseDialogResources> resources,
                                             bool design_mode, const std::string& control_path,
                                             const std::string& property_manager_id)
    : BaseDialogRenderedObject(id, std::move(resources), design_mode, control_path, property_manager_id) {
    property_holder().color_value(
        "color", Fw::Color(255, 255, 255, 255),
        make_property_value_updater<const Fw::Color&>([this](const Fw::Color& c) { set_color(c); }));
}

VotingResult ColorRectDialogObject::catch_event(const events::Event& event) {
    return dynamic_cast<const events::CursorEvent*>(&event) != nullptr;
}

HandlingResult ColorRectDialogObject::process_event(const events::Event& event) {
    if (event.processed_by()) return false;
    const auto* press = dynamic_cast<const SelectPressEvent*>(&event);
    if (!press || !inside(press->get_position())) return false;
    // The click's actions may take the object to another page and drop these events.
    if (const std::shared_ptr<DialogEventsManager> events = events_manager()) events->fire("on_click");
    return true;
}

void ColorRectDialogObject::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const Fw::Color saved_color = g->GetColor();
    const bool saved_colorize = g->GetColorizeImages();
    g->SetColorizeImages(true);
    g->SetColor(color());
    const math::Dimensions2<int> size = get_dimensions();
    g->FillRect(0, 0, size.width, size.height);
    g->SetColorizeImages(saved_colorize);
    g->SetColor(saved_color);
}

std::shared_ptr<BaseDialogObject> DialogObjectsFactory::create_object(const std::string& kind, const std::string& id,
                                                                      const std::string& control_path,
                                                                      const std::string& property_manager_id,
                                                                      std::shared_ptr<BaseDialogResources> resources,
                                                                      bool design_mode) {
    if (kind == "image")
        return std::make_shared<ImageDialogObject>(id, std::move(resources), design_mode, control_path,
                                                   property_manager_id);
    if (kind == "color_rect")
        return std::make_shared<ColorRectDialogObject>(id, std::move(resources), design_mode, control_path,
                                                       property_manager_id);
    return nullptr;
}

}  // namespace kolta::fw::dialogs
