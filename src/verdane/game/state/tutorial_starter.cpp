#include "verdane/game/state/tutorial_starter.h"

#include <algorithm>

#include "kolta/screens/screen_system.h"
#include "verdane/game/state/game.h"
#include "verdane/game/profiles/user.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/help/tutorial_screen.h"

namespace kolta::verdane {

TutorialStarter::TutorialStarter(std::shared_ptr<ScreenHost> host) : host_(std::move(host)) {}

TutorialStarter::~TutorialStarter() = default;

void TutorialStarter::set_target(const std::string& name, const math::Point2<int>& point) { targets_[name] = point; }

std::shared_ptr<TutorialScreen> TutorialStarter::current() {
    if (!screen_) return nullptr;
    screens::ScreenSystem* system = host_ ? host_->screen_system() : nullptr;
    if (system) {
        const auto stack = system->screens_after_commands();
        if (std::find(stack.begin(), stack.end(), screen_) != stack.end()) return screen_;
    }
    // Popped (by its close button, or with the whole stack): it goes now.
    screen_.reset();
    return nullptr;
}

bool TutorialStarter::start(const std::string& name) {
    User* user = host_ ? host_->user() : nullptr;
    if (!user || name.empty() || user->has_mark(name) || current()) return false;
    user->add_mark(name);
    Game* game = host_->game();
    screens::ScreenSystem* system = host_->screen_system();
    if (!game || !game->have_mark(kTutorialEnabledMark) || !system) return true;
    screen_ = std::make_shared<TutorialScreen>(host_, name);
    if (const auto target = targets_.find(name); target != targets_.end()) screen_->set_target_offset(target->second);
    system->push_over(screen_);
    return true;
}

}  // namespace kolta::verdane
