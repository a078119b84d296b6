#pragma once
// A control's widget and the control's state. Framework code reaches a control through
// this widget (Control::get_widget); everything else goes through Control.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/widgets/widget.h"
#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {

class Control_Impl_ : public Fw::Widget {
public:
    Control_Impl_(Control* owner, std::string path, std::string manager_id);
    ~Control_Impl_() override;

    void Update() override;
    bool UpdateIsIdle() const override;
    void Draw(Fw::Graphics* g) override;
    void DrawAll(Fw::ModalFlags& flags, Fw::Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int32_t x, int32_t y) override;
    using Fw::Widget::MouseDown;
    using Fw::Widget::MouseUp;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) override;
    void MouseUp(int32_t x, int32_t y, int32_t button, int32_t click_count) override;
    void Activate() override;
    void Deactivate() override;

    Control* owner;
    bool active = false;
    std::string path;
    Control* parent = nullptr;
    bool editable = false;
    std::shared_ptr<Control> tooltip;
    std::shared_ptr<Fw::Image> hit_image;
    std::shared_ptr<a3d::AnimationRender> hit_animation;
    Control::CatchFunction catch_function;
    Control::ProcessFunction process_function;
    std::string manager_id;
    std::unique_ptr<ControlPropertyHolder> property_holder;
    std::shared_ptr<ControlVisibilityChangeEffect> visibility_effect;
    // The layout nodes read for the control (path, manager id), checked at its first draw.
    std::vector<std::pair<std::string, std::string>> layouts;
    bool layouts_checked = false;
    // Control's own on_update ran: the control's class has no update of its own.
    bool keeps_control_update = false;
    // The widget manager's update count when the control last appeared; -1 when it never
    // appeared under a manager.
    int appeared = -1;
};

}  // namespace kolta::fw
