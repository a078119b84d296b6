#include "verdane/mini_games/mini_game_callback.h"

#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/log_channels.h"
#include "properties/value_selecters.h"
#include "resources/app.h"
#include "resources/group_resource_manager.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/mini_games/mini_game_screen.h"

namespace kolta::verdane {

std::string mini_game_group(const std::string& name) { return "mini_game_" + name; }

void log_mini_game_end(const std::string& name, const char* how) {
    channels::information().stream() << "Mini games: " << name << ' ' << how << '\n';
}

MiniGameResources::MiniGameResources(std::string name, std::shared_ptr<VDResourceManager> manager)
    : name_(std::move(name)), manager_(std::move(manager)) {}

MiniGameResources::~MiniGameResources() {
    auto* app = fw::studio_app();
    if (auto* groups = app ? app->group_resource_manager() : nullptr) groups->unload_group(mini_game_group(name_));
}

std::shared_ptr<VDResourceManager> MiniGameResources::manager() {
    return manager_ ? manager_ : VDResourceManager::instance();
}

std::shared_ptr<Fw::Font> MiniGameResources::font(const std::string& name) {
    auto resources = manager();
    return resources ? resources->font(mini_game_group(name_), name) : nullptr;
}

std::shared_ptr<Fw::Image> MiniGameResources::image(const std::string& name) {
    auto resources = manager();
    return resources ? resources->image(mini_game_group(name_), name) : nullptr;
}

std::shared_ptr<fw::a3d::Animation> MiniGameResources::animation(const std::string& name) {
    auto resources = manager();
    return resources ? resources->animation(mini_game_group(name_), name) : nullptr;
}

MiniGameCallback::MiniGameCallback(Game* game, fw::FwPropertyHolder* config, const std::string& name,
                                   std::shared_ptr<MiniGameResources> resources, CursorSwitch cursor)
    : game_(game), name_(name),
      resources_(resources ? std::move(resources) : std::make_shared<MiniGameResources>(name)), config_(config),
      cursor_(std::move(cursor)) {}

MiniGameCallback::~MiniGameCallback() = default;

void MiniGameCallback::set_cursor(const std::string& mode) {
    if (mode == cursor_mode_) return;
    if (cursor_) cursor_(cursor_kind(mode == "enciting" ? "enciting" : "normal"));
    cursor_mode_ = mode;
}

void MiniGameCallback::play_sound(const std::string& name) { fw::play_sound(name, false, false); }

bool MiniGameCallback::is_design_mode() const { return properties::property_value_selecters() != nullptr; }

fw::HandlingResult MiniGameCallback::process_event(const fw::events::Event& event) {
    if (event.processed_by() || leaving_ || complete_) {
        cursor_mode_.clear();
    } else if (dynamic_cast<const fw::PositionEvent*>(&event) || dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        set_cursor("normal");
    }
    // Keys are the screen's (Escape opens the game menu): a key the game claimed would never
    // reach it. Only the designer's keys stay with the game.
    if (dynamic_cast<const fw::KeyEvent*>(&event) && !is_design_mode()) return fw::HandlingResult(false);
    return fw::HandlingResult(true);
}

}  // namespace kolta::verdane
