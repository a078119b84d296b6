#include "verdane/screens/screen_host.h"

#include <stdexcept>

#include "kolta/fw/web_statistics.h"
#include "verdane/game/game.h"
#include "verdane/game/game_session.h"
#include "verdane/game/vd_resource_manager.h"
#include "verdane/game/verdane_app.h"

namespace kolta::verdane {

namespace {

constexpr int kWindowWidth = 1024, kWindowHeight = 768;

fw::WebStatistics*& statistics_sink() {
    static fw::WebStatistics* sink = nullptr;
    return sink;
}

}  // namespace

void ScreenHost::leave_farm() {
    if (Game* running = game()) running->leave_farm();
}

std::shared_ptr<VDResourceManager> ScreenHost::resources() { return VDResourceManager::instance(); }

SessionScreenHost::SessionScreenHost(GameSession& session) : session_(session) {}

App* SessionScreenHost::app() const { return session_.app(); }

screens::ScreenSystem* SessionScreenHost::screen_system() { return session_.screen_system(); }

int SessionScreenHost::width() const { return app() ? app()->GetWidth() : kWindowWidth; }

int SessionScreenHost::height() const { return app() ? app()->GetHeight() : kWindowHeight; }

bool SessionScreenHost::focus_lost() const { return app() && app()->focus_lost(); }

void SessionScreenHost::set_focus_lost(bool lost) {
    if (App* owner = app()) owner->set_focus_lost(lost);
}

int SessionScreenHost::add_shutdown_callback(std::function<void()> callback) {
    if (!callback) throw std::invalid_argument("bad function call: an empty shut-down callback");
    App* owner = app();
    return owner ? owner->add_shutdown_callback(std::move(callback)) : -1;
}

void SessionScreenHost::remove_shutdown_callback(int id) {
    if (App* owner = app()) owner->remove_shutdown_callback(id);
}

Game* SessionScreenHost::game() { return session_.game(); }

void set_screen_statistics(fw::WebStatistics* statistics) { statistics_sink() = statistics; }

void post_screen_statistics(const std::string& text) {
    (statistics_sink() ? *statistics_sink() : fw::WebStatistics::instance()).post(text);
}

}  // namespace kolta::verdane
