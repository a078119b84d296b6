#include "verdane/screens/farm_days_screen.h"

#include "kolta/fw/gui/screen_control.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/game.h"
#include "verdane/screens/game_screen.h"
#include "verdane/screens/screen_host.h"

namespace kolta::verdane {

FarmDaysScreen::FarmDaysScreen(std::shared_ptr<ScreenHost> host)
    : VDBasicScreen(host->screen_system(), std::string(), kFarmDaysScreenName), host_(std::move(host)) {
    control().set_dimensions({host_->width(), host_->height()});
}

FarmDaysScreen::~FarmDaysScreen() = default;

void FarmDaysScreen::on_focus() {
    VDBasicScreen::on_focus();
    screens::ScreenSystem* system = host_->screen_system();
    if (!system) return;
    if (host_->leaving() || !host_->game()) {
        system->pop();
        return;
    }
    start_day();
}

void FarmDaysScreen::start_first_day_tutorial(Game& game, Farm& farm) {
    if (!game.have_mark(kTutorialEnabledMark) || game.have_tutorial_key(kFirstDayTutorial)) return;
    VDTutorialManager* tutorials = game.tutorial_manager();
    Ridge* first = nullptr;
    for (const auto& ridge : farm.ridges())
        if (ridge && ridge->is_installed()) {
            first = ridge.get();
            break;
        }
    if (!tutorials || !first) return;
    // The game screen is pushed but not yet on top: the tutorial waits for it.
    game.set_tutorial_key(kFirstDayTutorial);
    tutorials->queue_tutorial(kFirstDayTutorial, kGameScreenName);
    tutorials->set_tutorial_position(std::string(kTutorialsRoot) + kFirstDayTutorial,
                                     first->center_position());
}

void FarmDaysScreen::start_day() {
    Game* game = host_->game();
    if (game->current_location().empty()) game->set_current_location(kFirstLocation);
    const auto farm = game->enter_farm();
    if (!farm) return;
    // The game screen readied the next day when the last one ended.
    farm->prepare_day();
    host_->screen_system()->push(std::make_shared<GameScreen>(host_));
    start_first_day_tutorial(*game, *farm);
    game->next_day();
    ++days_started_;
    channels::information().stream() << "Farm days: day " << game->day() << " on " << farm->location()
                                     << ", GameScreen pushed\n";
}

}  // namespace kolta::verdane
