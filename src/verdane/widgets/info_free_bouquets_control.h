#pragma once
// The bouquets screen's hint that today's bouquets are free: a filled box with the hint's
// text that fades in on its first update, stays "showing_time" seconds (5 by default)
// and fades out. The screen makes it only while the farm's no-price bouquets mode is on.
// Main thread only.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class VDResourceManager;
class VDStaticTextMarkup;

class InfoFreeBouquetsControl : public fw::Control {
public:
    static constexpr const char* kPath = "root/bouquets_screen/info_free_bouqets_control";

    explicit InfoFreeBouquetsControl(const std::string& layout_path = kPath,
                                     std::shared_ptr<VDResourceManager> resources = nullptr);
    ~InfoFreeBouquetsControl() override;

    VDStaticTextMarkup& markup() { return *markup_; }
    float time_left() const { return time_left_; }
    const Fw::Color& color() const { return color_; }

    void on_update(float dt) override;
    void on_draw(Fw::Graphics* g) override;

private:
    std::unique_ptr<VDStaticTextMarkup> markup_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    Fw::Color color_{0, 0, 0, 255};
    bool first_update_ = true;
    float time_left_ = 5.0f;
};

}  // namespace kolta::verdane
