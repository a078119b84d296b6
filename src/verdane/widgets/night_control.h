#pragma once
// The night over the field: over the last "start_time" seconds of a farm day the
// location's night picture ("data/game/farms/night/" + location) fades in from
// transparent to "max_alpha", and the night sound plays once. The farm makes it under
// its field control and gives it the day's time left on each of its updates. Keys at
// "root/common/night_control" of the common properties. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Farm;
class VDResourceManager;

class NightControl : public fw::Control {
public:
    using SoundPlayer = std::function<void(const std::string& name)>;

    explicit NightControl(Farm* farm, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~NightControl() override;

    virtual void set_time_left(float seconds) { time_left_ = seconds; }
    float time_left() const { return time_left_; }
    int max_alpha() const { return max_alpha_; }
    int start_time() const { return start_time_; }
    const std::shared_ptr<Fw::Image>& night_image() const { return night_image_; }
    bool night_sound_played() const { return night_sound_played_; }
    // The opacity the picture is drawn with now; -1 while the night has not begun.
    int alpha() const;
    // Tests hear the sound here instead of the mixer.
    void set_sound_player(SoundPlayer player) { play_ = std::move(player); }

    void on_update(float seconds) override {}
    void on_draw(Fw::Graphics* g) override;

private:
    float time_left_ = 0.0f;
    int max_alpha_ = 100;
    int start_time_ = 10;
    std::shared_ptr<Fw::Image> night_image_;
    Farm* farm_;
    int night_sound_ = -1;
    bool night_sound_played_ = false;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    SoundPlayer play_;
};

}  // namespace kolta::verdane
