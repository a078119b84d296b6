#include "verdane/samples/walks/logo_startup.h"

#include <memory>

#include "kolta/fw/gui/screens/group_loading.h"
#include "kolta/fw/gui/screens/logo_screens.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"

namespace kolta::verdane {

namespace {

// Reports each logo as it starts and the end of the sequence.
class StartLogos final : public kolta::fw::DefaultLogoScreen {
public:
    void on_activate() override {
        kolta::fw::DefaultLogoScreen::on_activate();
        kolta::channels::information().stream() << "Logo screen: " << (logo_count() > 0 ? "fading in" : "no logos")
                                                  << " over the first screen\n";
    }
    void load_next_logo() override {
        kolta::fw::DefaultLogoScreen::load_next_logo();
        if (logo_count() > 0) ++shown_;
    }
    void on_popped() override {
        kolta::channels::information().stream() << "Logo screen: " << shown_ << " logos shown, the first screen is up\n";
        kolta::fw::DefaultLogoScreen::on_popped();
    }

private:
    int shown_ = 0;
};

}  // namespace

void push_logo_screen(kolta::screens::ScreenSystem& system, bool over) {
    auto logos = std::make_shared<StartLogos>();
    logos->add_group("main_menu");
    logos->set_fade_time(2.0f);
    logos->set_show_time(1.5f);
    if (over)
        system.push_over(logos);
    else
        system.push(logos);
    if (kolta::fw::GroupLoading* loading = kolta::fw::group_loading()) loading->load_group("loading", 3);
}

}  // namespace kolta::verdane
