#include "verdane/dialogs/tutorial_manager.h"

#include <utility>

#include "fw_game/named_properties.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"
#include "verdane/dialogs/game_dialog_queries.h"
#include "verdane/dialogs/tutorial_spot_factory.h"
#include "verdane/dialogs/vd_dialog_actions.h"
#include "verdane/dialogs/vd_dialog_manager.h"
#include "verdane/game/app/farm_screen_system.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/named_action.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/quests/conditions.h"
#include "verdane/quests/read_actions.h"

namespace kolta::verdane {

namespace {

// The screen whose tutorial dialog is dropped rather than written with the game.
constexpr const char* kUnsavedScreen = "bouquets_screen";

screens::ScreenSystem* game_screens(Game* game) {
    auto* session = game ? dynamic_cast<GameSession*>(game->session()) : nullptr;
    App* app = session ? session->app() : nullptr;
    return app ? app->farm_screen_system() : nullptr;
}

void read_dialog_actions(const std::string& value, const std::string& path, const std::string& manager_id,
                         fw_game::gui::DialogActions& out) {
    fw::ActionList read;
    utils::read_actions(value, path, manager_id, read);
    out.assign(read.begin(), read.end());
}

// The string at path/@key of the manager, looked up only; empty when missing.
std::string lookup(const std::string& manager_id, const std::string& path, const std::string& key) {
    properties::PropertyManager* manager = fw::property_manager(manager_id);
    properties::Properties* node = manager ? manager->properties(path) : nullptr;
    properties::Property* value = node ? node->property(key) : nullptr;
    return value ? value->value() : std::string();
}

// Whether the tutorials' data hold a dialog by this name.
bool described(const std::string& name) {
    properties::PropertyManager* manager = fw::property_manager(kTutorialManagerId);
    return manager && manager->properties(kTutorialsRoot + name) != nullptr;
}

bool read_u32_count(io::IStream& s, std::uint32_t& count, std::uint64_t min_bytes) {
    count = 0;
    s >> count;
    if (!s.ok()) return false;
    if (!s.count_fits(std::uint64_t(count) * min_bytes)) {
        count = 0;
        s.set_state(io::Stream::failbit);
        return false;
    }
    return true;
}

}  // namespace

VDTutorialManager::VDTutorialManager(Game* game)
    : game_(game),
      queries_(game ? std::make_unique<GameDialogQueries>(*game) : nullptr),
      screens_([game] { return game_screens(game); }),
      spot_factory_(std::make_shared<VDTutorialSpotFactory>(game, queries_.get())) {}

VDTutorialManager::~VDTutorialManager() {
    // The dialogs go before the game's view they were given.
    managers_.clear();
}

void VDTutorialManager::set_screen_source(ScreenSource source) {
    screens_ = std::move(source);
    cached_screen_.reset();
    cached_name_.clear();
}

std::shared_ptr<screens::Screen> VDTutorialManager::top_screen() const {
    screens::ScreenSystem* system = screens_ ? screens_() : nullptr;
    return system ? system->top() : nullptr;
}

const std::string& VDTutorialManager::current_screen_name() {
    const auto cached = cached_screen_.lock();
    if (!cached || !cached->is_top()) {
        const auto top = top_screen();
        cached_screen_ = top;
        cached_name_ = top ? top->name() : std::string();
    }
    return cached_name_;
}

std::shared_ptr<VDDialogManager> VDTutorialManager::make_dialog_manager() {
    auto manager = std::make_shared<VDDialogManager>(
        [this] { attach_dialog_control(); }, read_dialog_actions,
        [this](const std::string& name, bool common) { return play_sound(name, common); }, nullptr, queries_.get());
    manager->set_spot_factory(spot_factory_);
    return manager;
}

std::shared_ptr<VDDialogManager> VDTutorialManager::dialog_manager() {
    auto& slot = managers_[current_screen_name()];
    if (!slot) slot = make_dialog_manager();
    return slot;
}

bool VDTutorialManager::dialog_running() {
    const auto found = managers_.find(current_screen_name());
    return found != managers_.end() && found->second && found->second->control();
}

std::string VDTutorialManager::current_tutorial() {
    const auto found = current_.find(current_screen_name());
    return found == current_.end() ? std::string() : found->second;
}

void VDTutorialManager::set_current_tutorial(const std::string& name) { current_[current_screen_name()] = name; }

void VDTutorialManager::queue_tutorial(const std::string& name, const std::string& screen) {
    pending_[screen.empty() ? current_screen_name() : screen].push_back(name);
}

std::string VDTutorialManager::pop_pending_tutorial() {
    const auto found = pending_.find(current_screen_name());
    if (found == pending_.end() || found->second.empty()) return {};
    std::string name = std::move(found->second.front());
    found->second.pop_front();
    return name;
}

bool VDTutorialManager::have_tutorials() {
    const auto found = pending_.find(current_screen_name());
    return found != pending_.end() && !found->second.empty();
}

void VDTutorialManager::drop_pending_tutorials() { pending_.erase(current_screen_name()); }

void VDTutorialManager::set_tutorial_position(const std::string& key, const Point& point) { positions_[key] = point; }

VDTutorialManager::Point VDTutorialManager::tutor_position(const std::string& key) const {
    const auto found = positions_.find(key);
    return found == positions_.end() ? Point(0, 0) : found->second;
}

void VDTutorialManager::request_completion() {
    const std::string name = current_tutorial();
    if (!name.empty()) completions_.insert(name);
}

bool VDTutorialManager::completion_requested() {
    const std::string name = current_tutorial();
    return !name.empty() && completions_.count(name) != 0;
}

void VDTutorialManager::clear_completion_request() { completions_.erase(current_tutorial()); }

void VDTutorialManager::set_game_paused(bool paused) {
    const std::string name = current_tutorial();
    if (!name.empty()) pause_flags_[name] = paused;
}

bool VDTutorialManager::is_game_paused() {
    const auto manager = managers_.find(current_screen_name());
    if (manager == managers_.end() || !manager->second || !manager->second->control()) return false;
    if (!manager->second->control()->is_screen_on_top()) return false;
    const std::string name = current_tutorial();
    if (name.empty()) return false;
    const auto flag = pause_flags_.find(name);
    return flag != pause_flags_.end() && flag->second;
}

int32_t VDTutorialManager::play_sound(const std::string& name, bool) { return fw::play_sound(name, false, true); }

void VDTutorialManager::attach_dialog_control() {
    const auto manager = managers_.find(current_screen_name());
    if (manager == managers_.end() || !manager->second || !manager->second->control()) return;
    auto* screen = dynamic_cast<fw::BasicScreen*>(top_screen().get());
    if (!screen || !screen->has_control()) return;
    screen->control().add_child(*manager->second->control());
}

void VDTutorialManager::run_start_actions(const std::string& name) {
    if (!game_) return;
    const std::string path = kTutorialsRoot + name + "/start_actions";
    fw::ActionList actions;
    utils::read_actions(lookup(kTutorialManagerId, path, "actions"), path, kTutorialManagerId, actions);
    for (const auto& record : actions) {
        if (!record || !utils::try_condition(*record, *game_)) continue;
        fw_game::NamedProperties action = *record;
        std::string location;
        if (!action.get_string("location", location)) action.parameters["location"] = game_->current_location();
        float delay = 0;
        action.get_float("action_delay", delay);
        if (delay != 0.0f) {
            game_->add_delayed_action(action, delay, "custom_action");
        } else {
            game_->action_dispatcher().dispatch(NamedAction(action));
        }
    }
}

void VDTutorialManager::update(float dt) {
    const auto manager = dialog_manager();
    if (completion_requested() && manager->control()) {
        manager->control()->next_page();
        manager->update(0);
        clear_completion_request();
        set_current_tutorial({});
    }
    if (!manager->control() && have_tutorials()) {
        const std::string name = pop_pending_tutorial();
        // A tutorial the data do not describe would be an empty page over the whole screen
        // that shows nothing and takes every click meant for the screen under it. Design
        // mode makes it from the default dialog, to be written.
        if (!described(name) && !fw::settings::config_keys().debug_design_mode.get()) {
            if (warned_undescribed_.insert(name).second) {
                channels::warning().stream() << "Tutorial \"" << name << "\": no dialog under \"" << kTutorialsRoot
                                             << name << "\"; not shown\n";
            }
        } else {
            set_current_tutorial(name);
            auto resources = std::make_shared<VDDialogResources>();
            resources->set_game(queries_.get());
            run_start_actions(name);
            auto dispatcher = std::make_shared<VDDialogPageActionDispatcher>(queries_.get());
            manager->push_dialog(std::move(resources), std::move(dispatcher), kTutorialsRoot + name,
                                 kTutorialManagerId, nullptr);
        }
    }
    manager->update(dt);
    if (manager->control()) attach_dialog_control();
    for (const auto& [screen, each] : managers_) {
        if (!each || !each->control()) continue;
        if (each->control()->is_screen_on_top()) {
            each->control()->set_visible(true);
        } else {
            each->control()->hide();
        }
    }
}

void VDTutorialManager::save(io::OStream& s) const {
    s << std::uint32_t(0);
    s << std::uint32_t(positions_.size());
    for (const auto& [key, point] : positions_) {
        io::write_string(s, key);
        s << std::int32_t(point.x) << std::int32_t(point.y);
    }
    s << std::uint32_t(completions_.size());
    for (const auto& name : completions_) io::write_string(s, name);
    s << std::uint32_t(pause_flags_.size());
    for (const auto& [name, paused] : pause_flags_) {
        io::write_string(s, name);
        io::write_byte(s, std::uint8_t(paused ? 1 : 0));
    }
    s << std::uint32_t(current_.size());
    for (const auto& [screen, name] : current_) {
        io::write_string(s, screen);
        io::write_string(s, name);
    }
    // The bouquets screen's dialog is not written, but keeps running.
    std::uint32_t count = 0;
    for (const auto& [screen, manager] : managers_) count += screen != kUnsavedScreen && manager ? 1 : 0;
    s << count;
    for (const auto& [screen, manager] : managers_) {
        if (screen == kUnsavedScreen || !manager) continue;
        io::write_string(s, screen);
        manager->save(s);
    }
}

void VDTutorialManager::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    std::uint32_t count = 0;
    positions_.clear();
    completions_.clear();
    pause_flags_.clear();
    current_.clear();
    if (!read_u32_count(s, count, 12)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string key;
        std::int32_t x = 0, y = 0;
        io::read_string(s, key);
        s >> x >> y;
        if (s.ok()) positions_[key] = Point(x, y);
    }
    if (!read_u32_count(s, count, 4)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        if (s.ok()) completions_.insert(name);
    }
    if (!read_u32_count(s, count, 5)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        std::uint8_t paused = 0;
        io::read_string(s, name);
        io::read_byte(s, paused);
        if (s.ok()) pause_flags_[name] = paused != 0;
    }
    if (!read_u32_count(s, count, 8)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string screen, name;
        io::read_string(s, screen);
        io::read_string(s, name);
        if (s.ok()) current_[screen] = name;
    }
    managers_.clear();
    if (!read_u32_count(s, count, 8)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string screen;
        io::read_string(s, screen);
        if (!s.ok()) break;
        auto manager = make_dialog_manager();
        manager->load(s);
        managers_[screen] = std::move(manager);
    }
}

io::OStream& operator<<(io::OStream& s, const VDTutorialManager& manager) {
    manager.save(s);
    return s;
}

io::IStream& operator>>(io::IStream& s, VDTutorialManager& manager) {
    manager.load(s);
    return s;
}

}  // namespace kolta::verdane
