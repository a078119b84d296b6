#pragma once
// Buttons that show one image per button state: a push button with four state images,
// and a check button that toggles a checked flag on every click and has four images for
// each check state. The state machine, callbacks and sounds are BasicButton's; these
// only choose the current image. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/basic_button.h"

namespace kolta::fw {

class ImagePushButton : public BasicButton {
public:
    ImagePushButton();
    // With a path, the state images are the skin's images path + "/normal", "/active",
    // "/selected" and "/disabled"; a missing one stays empty.
    ImagePushButton(Control& parent, const std::string& path);
    ~ImagePushButton() override;

    // Also becomes the current image, whatever the state.
    void set_normal_image(std::shared_ptr<Fw::Image> image);
    void set_active_image(std::shared_ptr<Fw::Image> image);
    void set_selected_image(std::shared_ptr<Fw::Image> image);
    void set_disabled_image(std::shared_ptr<Fw::Image> image);
    const std::shared_ptr<Fw::Image>& get_normal_image() const;
    const std::shared_ptr<Fw::Image>& get_active_image() const;
    const std::shared_ptr<Fw::Image>& get_selected_image() const;
    const std::shared_ptr<Fw::Image>& get_disabled_image() const;
    const std::shared_ptr<Fw::Image>& get_current_image() const;

    bool is_editable() const override { return true; }
    // The image stretched to the control's size.
    void on_draw(Fw::Graphics* g) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

private:
    struct Images;
    std::unique_ptr<Images> images_;
};

class ImageCheckButton : public BasicButton {
public:
    ImageCheckButton();
    // The unchecked images as for the push button, the checked ones path +
    // "/checked-normal" and so on.
    ImageCheckButton(Control& parent, const std::string& path);
    ~ImageCheckButton() override;

    bool is_checked() const;
    void set_checked(bool checked);
    // Called with the new value whenever the flag changes.
    void set_on_check_changed(std::function<void(bool)> callback);

    // Becomes the current image only while none is shown.
    void set_normal_image(std::shared_ptr<Fw::Image> image);
    void set_active_image(std::shared_ptr<Fw::Image> image);
    void set_selected_image(std::shared_ptr<Fw::Image> image);
    void set_disabled_image(std::shared_ptr<Fw::Image> image);
    void set_checked_normal_image(std::shared_ptr<Fw::Image> image);
    void set_checked_active_image(std::shared_ptr<Fw::Image> image);
    void set_checked_selected_image(std::shared_ptr<Fw::Image> image);
    void set_checked_disabled_image(std::shared_ptr<Fw::Image> image);
    const std::shared_ptr<Fw::Image>& get_current_image() const;

    bool is_editable() const override { return true; }
    // The image unscaled at the control's origin.
    void on_draw(Fw::Graphics* g) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

private:
    struct Record;
    void show_checked_images();
    void show_unchecked_images();
    void change_checked(bool checked);

    std::unique_ptr<Record> record_;
};

}  // namespace kolta::fw
