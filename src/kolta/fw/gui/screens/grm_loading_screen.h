#pragma once
// The screen a BasicScreen pushes over itself while its resource groups load: it waits
// for the groups, shows two progress bars (the smoothed progress in white, the real one
// in red) and, once loading is over, pops itself and calls on_loaded once. The shown
// progress moves at an adaptive rate and never runs ahead of the real one.
#include <functional>
#include <set>
#include <string>

#include "kolta/fw/gui/screens/basic_screen.h"

namespace kolta::fw {

class GrmLoadingScreen : public BasicScreen {
public:
    // The root control sized to the application.
    GrmLoadingScreen();

    void on_load() override;
    void on_pushed() override;
    void on_popped() override;
    void on_calculate() override;
    void draw(Fw::Graphics* g) override;

    // The expected seconds and the count of resources queued.
    virtual void on_loading_started(float seconds, int count) {}
    virtual void on_progress(float progress) {}

    void set_groups(const std::set<std::string>& groups) { groups_ = groups; }
    const std::set<std::string>& groups() const { return groups_; }
    // Called once when loading is over; an empty function is skipped.
    void set_on_loaded(std::function<void()> on_loaded) { on_loaded_ = std::move(on_loaded); }
    float duration() const { return duration_; }
    float progress() const { return progress_; }

private:
    void finish();

    std::function<void()> on_loaded_;
    std::set<std::string> groups_;
    float duration_ = 3.0f;
    float progress_ = 0.0f;
    bool finished_ = false;
};

}  // namespace kolta::fw
