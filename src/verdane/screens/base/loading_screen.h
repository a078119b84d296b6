#pragma once
// The farm's loading screen, shown while a farm screen's resource groups load. The
// framework's loading screen does the loading and the progress; this one decides the
// look: a short load (at most 3 s expected, or fewer than 6 resources) shows the
// changing-screen animation, a long one the farm's loading animation under a front mask,
// a progress animation that follows the shown progress and a tip that changes every few
// seconds. LoadingDrawControl draws all of it; what it loads is recorded in the group
// "loading", which it unloads when it goes. Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/screens/grm_loading_screen.h"

namespace kolta::properties {
class PropertyHolder;
}
namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class VDResourceManager;
class VDStaticTextMarkup;

inline constexpr const char* kLoadingGroup = "loading";
inline constexpr const char* kShortLoadingAnimation = "data/change_loading_a3d/loading.a3d";
inline constexpr const char* kLoadingFrontMask = "data/load_a3d/front_mask.a3d";
inline constexpr const char* kLoadingProgress = "data/load_a3d/load_progress.a3d";

class LoadingDrawControl : public fw::Control {
public:
    // A control of the window's size; resources null: the farm's.
    explicit LoadingDrawControl(bool short_load, std::shared_ptr<VDResourceManager> resources = nullptr);
    // Unloads the group "loading" and has the next loading animation chosen.
    ~LoadingDrawControl() override;

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    void on_activate() override;
    void on_deactivate() override;

    // The number of tips, each "root/loading/tips/tips_<n>/@text"; the first one shown is
    // chosen at random.
    void set_tips(int count);
    // Sets the progress animation to that share of its play time (at most all of it).
    void set_progress(float fraction);

    bool short_load() const { return short_load_; }
    int tips_count() const { return tips_count_; }
    int last_tip() const { return last_tip_; }
    float tip_timer() const { return tip_timer_; }
    float tip_time() const { return tip_time_; }
    VDStaticTextMarkup* tip_text() const { return tip_text_.get(); }
    fw::a3d::AnimationRender* background() const { return background_.get(); }
    fw::a3d::AnimationRender* front_mask() const { return front_mask_.get(); }
    fw::a3d::AnimationRender* progress() const { return progress_.get(); }

private:
    void show_tip(int index);

    std::shared_ptr<VDResourceManager> resources_;
    std::unique_ptr<properties::PropertyHolder> holder_;
    std::shared_ptr<fw::a3d::AnimationRender> front_mask_;
    std::shared_ptr<fw::a3d::AnimationRender> background_;
    std::shared_ptr<fw::a3d::AnimationRender> progress_;
    std::shared_ptr<VDStaticTextMarkup> tip_text_;
    int tips_count_ = 0;
    float tip_time_ = 15.0f;
    float tip_timer_ = 15.0f;
    int last_tip_ = -1;
    bool short_load_;
};

class LoadingScreen : public fw::GrmLoadingScreen {
public:
    explicit LoadingScreen(std::shared_ptr<VDResourceManager> resources = nullptr);
    ~LoadingScreen() override;

    // Releases the draw control, then the framework's step.
    void on_deactivate() override;
    // Logs that the groups have loaded.
    void on_popped() override;
    // A long load is one of more than 3 s and at least 6 resources. Logs the groups it
    // waits for and the kind of load.
    void on_loading_started(float seconds, int count) override;
    void on_progress(float progress) override;

    bool short_load() const { return short_load_; }
    LoadingDrawControl* draw_control() const { return draw_control_.get(); }

private:
    std::shared_ptr<VDResourceManager> resources_;
    bool short_load_ = true;
    std::shared_ptr<LoadingDrawControl> draw_control_;
};

}  // namespace kolta::verdane
