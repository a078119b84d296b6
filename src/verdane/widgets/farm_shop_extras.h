#pragma once
// Three small controls of the farm shop family that screens may place (none does yet):
// - SellShopVegetation: a sell dialog for one thing (picture, name, price, sell and
//   cancel buttons); Enter sells while the sell button is enabled, Escape cancels;
// - StartNewDayControl: a panel with one button that runs a callback;
// - StorageFullSignControl: a sign on the farm, placed per location, that can blink.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {
class FwPropertyHolder;
class PropertyControlHolder;
class RectanglePropertyHolder;
class TextSpotProp;
}  // namespace kolta::fw

namespace kolta::verdane {

class FarmStrButton;
class ImageSpotProp;
class VDResourceManager;

class SellShopVegetation : public fw::Control {
public:
    SellShopVegetation(std::shared_ptr<Fw::Image> picture, const std::wstring& name, const std::wstring& price,
                       std::shared_ptr<VDResourceManager> resources = nullptr);
    ~SellShopVegetation() override;

    // The sell button's click and the Enter key.
    void set_on_sell(std::function<void()> on_sell);
    // The cancel button's click and the Escape key.
    void set_on_cancel(std::function<void()> on_cancel);

    FarmStrButton& sell_button() { return *sell_button_; }
    FarmStrButton& cancel_button() { return *cancel_button_; }
    ImageSpotProp& image_spot() { return *image_spot_; }
    const std::shared_ptr<fw::TextSpotProp>& name_text() const { return name_text_; }
    const std::shared_ptr<fw::TextSpotProp>& price_text() const { return price_text_; }

    // Cursor moves, presses and key presses; every one is taken.
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;

private:
    std::unique_ptr<ImageSpotProp> image_spot_;
    std::shared_ptr<fw::TextSpotProp> name_text_;
    std::shared_ptr<fw::TextSpotProp> price_text_;
    std::unique_ptr<FarmStrButton> sell_button_;
    std::unique_ptr<FarmStrButton> cancel_button_;
    std::function<void()> on_sell_;
    std::function<void()> on_cancel_;
};

class StartNewDayControl : public fw::Control {
public:
    explicit StartNewDayControl(std::function<void()> on_start, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~StartNewDayControl() override;

    FarmStrButton& start_button() { return *start_button_; }
    const std::shared_ptr<Fw::Image>& background() const { return background_; }

    void on_draw(Fw::Graphics* g) override;

private:
    std::function<void()> on_start_;
    std::shared_ptr<Fw::Image> background_;
    std::unique_ptr<fw::PropertyControlHolder> holder_;
    std::unique_ptr<FarmStrButton> start_button_;
};

class StorageFullSignControl : public fw::Control {
public:
    static constexpr int kBlinks = 6;

    StorageFullSignControl(const std::string& location, const std::string& sign,
                           std::shared_ptr<VDResourceManager> resources = nullptr);
    ~StorageFullSignControl() override;

    // kBlinks toggles of the visibility, one every 0.15 s, ending shown.
    void start_blink();
    void update_blink(float seconds);
    int blinks_left() const { return blinks_left_; }
    const std::shared_ptr<Fw::Image>& picture() const { return picture_; }
    const std::shared_ptr<fw::TextSpotProp>& text() const { return text_; }

    void on_draw(Fw::Graphics* g) override;

private:
    std::shared_ptr<fw::TextSpotProp> text_;
    std::unique_ptr<fw::PropertyControlHolder> holder_;
    std::shared_ptr<Fw::Image> picture_;
    float blink_period_ = 0.15f;
    float blink_timer_ = 0.0f;
    int blinks_left_ = 0;
};

}  // namespace kolta::verdane
