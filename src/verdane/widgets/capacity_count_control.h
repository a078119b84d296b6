#pragma once
// The small panel a storage building shows over the field (and the bouquets screen
// shows too): a value text with a buy button, or a not-enough-money button when money is
// short, or instead a background with an icon. When its owner lets it go, it fades out
// from a picture of itself over the common skin's "hide_time". The owner sets the text,
// the mode, the money flag and the click callbacks; prices and purchases are the
// owner's. Everything is read under base path + "/info_count_control". Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw {
class FwPropertyHolder;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class StaticTextSpotPropFarm;
class VDResourceManager;
class VDUniversalSpotButton;

class ChangeCapacityCountControl : public fw::Control {
public:
    enum Mode { nothing = 0, button_and_text = 1, background_and_text = 2, fading = 3 };

    // Without a parent; the owner attaches it.
    explicit ChangeCapacityCountControl(const std::string& base_path,
                                        std::shared_ptr<VDResourceManager> resources = nullptr);
    ~ChangeCapacityCountControl() override;

    // Shows the children of the mode (another value is only kept).
    void set_mode(int mode);
    int get_mode() const { return mode_; }
    void set_value_text(const std::wstring& text);
    // The buttons follow in the next update.
    void set_not_enough_money(bool short_of_money) { not_enough_money_ = short_of_money; }
    // The button of the money state; outside a fade the background and icon take the
    // opposite visibility.
    void set_button_visible(bool visible);
    void enable_buttons();
    void disable_buttons();
    void set_button_on_click(std::function<void()> callback);
    void set_not_enough_money_on_click(std::function<void()> callback);
    // Brings the panel up, cancelling a fade.
    void show();
    // Lets the panel go: it fades out from a picture of itself, then hides with the mode
    // it had, so that the next show brings the same children back.
    void start_hide();

    VDUniversalSpotButton& button() { return *button_; }
    VDUniversalSpotButton& button_not_enjoy_money() { return *button_not_enjoy_money_; }
    fw::StaticImage& background() { return *background_; }
    fw::StaticImage& icon() { return *icon_; }
    StaticTextSpotPropFarm& text() { return *text_; }
    float fade_left() const { return fade_left_; }
    bool is_fading() const { return snapshot_ != nullptr; }

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

private:
    void show_children(bool background, bool button, bool button_not_enjoy_money, bool text, bool icon);

    std::shared_ptr<VDResourceManager> resources_;
    std::wstring value_text_;
    int mode_ = nothing;
    bool not_enough_money_ = false;
    std::unique_ptr<VDUniversalSpotButton> button_;
    std::unique_ptr<VDUniversalSpotButton> button_not_enjoy_money_;
    std::unique_ptr<fw::StaticImage> background_;
    std::unique_ptr<StaticTextSpotPropFarm> text_;
    std::unique_ptr<fw::StaticImage> icon_;
    std::unique_ptr<fw::FwPropertyHolder> background_holder_;
    std::unique_ptr<fw::FwPropertyHolder> icon_holder_;
    bool hidden_off_top_ = false;
    float fade_left_ = 0.0f;
    float hide_time_ = 0.0f;
    int mode_before_fade_ = nothing;
    std::shared_ptr<Fw::MemoryImage> snapshot_;
};

}  // namespace kolta::verdane
