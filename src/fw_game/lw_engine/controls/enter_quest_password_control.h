#pragma once
// The quest password pad of a computer's close-up: a field of at most ten typed digits,
// a title, ten digit buttons, backspace and submit. A correct entry removes the digit and
// submit buttons, shows the done panel and runs the success function once; a wrong one
// shows the wrong-entry panel over a click catcher that clears both. The expected
// password comes from the caller. Nothing is saved.
//
// The pad draws and answers only while the scene's resources live: its pictures and its
// layout belong to that scene. Button callbacks test that the pad still exists, since a
// success function may close the view that owns it. Main thread only.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/text/text_spot.h"

namespace kolta::fw {
class FwPropertyHolder;
class ImagePushButton;
class PropertyControlHolder;
class PropertySpotHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::lw_engine {

class ImageWithTextControl;
class SceneResourcesObject;

class EnterQuestPasswordControl : public fw::Control {
public:
    // Takes every event; a select press inside it runs the function.
    class InputHandler : public fw::Control {
    public:
        explicit InputHandler(std::function<void()> on_click) : on_click_(std::move(on_click)) {}
        fw::VotingResult catch_event(const fw::events::Event&) override { return true; }
        fw::HandlingResult process_event(const fw::events::Event& event) override;

    private:
        std::function<void()> on_click_;
    };

    static constexpr size_t max_digits = 10;

    EnterQuestPasswordControl(const std::string& path, std::string expected_password,
                              const std::weak_ptr<SceneResourcesObject>& resources);
    ~EnterQuestPasswordControl() override;

    void set_on_success(std::function<void()> on_success) { on_success_ = std::move(on_success); }

    // Nothing once ten digits are typed.
    void add_digit(unsigned digit);
    void erase_last();
    void submit();
    // Clears the field and takes the wrong-entry panel and its catcher away.
    void dismiss_message();

    void set_field_font(const std::string& name);
    void set_title_font(const std::string& name);
    void set_title_text(const std::string& key);

    void on_draw(Fw::Graphics* g) override;

    const std::string& expected_password() const { return expected_password_; }
    const std::wstring& field_text() const { return field_.get_text(); }
    const std::wstring& title_text() const { return title_.get_text(); }
    const std::shared_ptr<fw::ImagePushButton>& submit_button() const { return submit_button_; }
    const std::shared_ptr<fw::ImagePushButton>& backspace_button() const { return backspace_button_; }
    // Null once the digits are gone.
    std::shared_ptr<fw::ImagePushButton> digit_button(unsigned digit) const;
    const std::shared_ptr<ImageWithTextControl>& wrong_message() const { return wrong_message_; }
    const std::shared_ptr<InputHandler>& click_catcher() const { return click_catcher_; }
    const std::shared_ptr<ImageWithTextControl>& done_message() const { return done_message_; }

private:
    using ButtonAndHolder = std::pair<std::shared_ptr<fw::ImagePushButton>, std::shared_ptr<fw::PropertyControlHolder>>;

    ButtonAndHolder make_button(const std::string& images, const std::string& sound, const std::string& holder_path,
                                std::function<void()> on_click);
    // The pad's own function, run only while the pad exists and its scene's resources live.
    std::function<void()> guarded(void (EnterQuestPasswordControl::*handler)());
    bool resources_alive() const { return !resources_.expired(); }

    std::weak_ptr<SceneResourcesObject> resources_;
    std::string path_;
    std::string manager_;
    std::string expected_password_;
    std::function<void()> on_success_;
    std::shared_ptr<Fw::Image> background_;
    std::shared_ptr<fw::ImagePushButton> submit_button_;
    std::shared_ptr<fw::PropertyControlHolder> submit_holder_;
    std::shared_ptr<fw::ImagePushButton> backspace_button_;
    std::shared_ptr<fw::PropertyControlHolder> backspace_holder_;
    std::list<ButtonAndHolder> digit_buttons_;
    fw::TextSpot field_;
    std::unique_ptr<fw::PropertySpotHolder> field_holder_;
    std::unique_ptr<fw::FwPropertyHolder> field_style_holder_;
    fw::TextSpot title_;
    std::unique_ptr<fw::PropertySpotHolder> title_holder_;
    std::unique_ptr<fw::FwPropertyHolder> title_style_holder_;
    std::shared_ptr<ImageWithTextControl> wrong_message_;
    std::shared_ptr<InputHandler> click_catcher_;
    std::shared_ptr<ImageWithTextControl> done_message_;
};

}  // namespace kolta::fw_game::lw_engine
