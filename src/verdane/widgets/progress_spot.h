#pragma once
// A two-colour progress bar under a glass picture: the bar's picture is cut across at the
// current progress, drawn in one colour, and on to the next progress in another (the
// experience a level-up is about to add). Its rectangle and colours are read from
// "root/level_up/progresses/<name>/progress" in the language properties. Main thread only.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/gui/spots/basic_spot.h"

namespace Fw {
class Image;
}

namespace kolta::fw {
class Control;
class PropertySpotHolder;
}  // namespace kolta::fw

namespace kolta::verdane {

class VDResourceManager;

class ProgressSpot : public fw::BasicSpot {
public:
    ProgressSpot(fw::Control& control, const std::string& name, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~ProgressSpot() override;

    // Fractions from 0 to 1.
    void set_progress(float progress) { progress_ = progress; }
    void set_next_progress(float progress) { next_progress_ = progress; }
    float progress() const { return progress_; }
    float next_progress() const { return next_progress_; }
    // The next progress catches up with the current one.
    void commit_progress() { next_progress_ = progress_; }
    void set_progress_image(std::shared_ptr<Fw::Image> image);

protected:
    void on_draw(Fw::Graphics* g) override;

private:
    float progress_ = 0.0f;
    float next_progress_ = 0.0f;
    std::shared_ptr<Fw::Image> glass_image_;
    std::shared_ptr<Fw::Image> progress_image_;
    Fw::Color progress_color_{255, 255, 255, 255};
    Fw::Color next_progress_color_{255, 0, 0, 255};
    std::unique_ptr<fw::PropertySpotHolder> holder_;
};

}  // namespace kolta::verdane
