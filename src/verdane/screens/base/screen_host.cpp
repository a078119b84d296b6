#include "verdane/screens/base/screen_host.h"

#include <map>
#include <stdexcept>

#include "kolta/fw/music_player.h"
#include "kolta/fw/web_statistics.h"
#include "verdane/bouquets/trophy.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/game_vegetation_host.h"
#include "verdane/game/progress/skill_events.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/game/app/farm_host.h"

namespace kolta::verdane {

namespace {

constexpr int kWindowWidth = 1024, kWindowHeight = 768;
// The music player's order modes: 0 in order, 1 at random.
constexpr int kRandomOrder = 1;

class GameTutorialQueries : public TutorialQueries {
public:
    explicit GameTutorialQueries(ScreenHost& host) : host_(host) {}
    bool dialog_running() const override {
        VDTutorialManager* tutorials = manager();
        return tutorials && tutorials->dialog_running();
    }
    bool has_queued_tutorials() const override {
        VDTutorialManager* tutorials = manager();
        return tutorials && tutorials->have_tutorials();
    }

private:
    VDTutorialManager* manager() const {
        Game* running = host_.game();
        return running ? running->tutorial_manager() : nullptr;
    }
    ScreenHost& host_;
};

fw::WebStatistics*& statistics_sink() {
    static fw::WebStatistics* sink = nullptr;
    return sink;
}

}  // namespace

void ScreenHost::leave_farm() {
    if (Game* running = game()) running->leave_farm();
}

std::shared_ptr<VDResourceManager> ScreenHost::resources() { return VDResourceManager::instance(); }

std::vector<TrophyRoomEntry> ScreenHost::trophy_room_entries() {
    std::vector<TrophyRoomEntry> entries;
    User* player = user();
    if (!player) return entries;
    for (const auto& trophy : player->trophies().trophies()) {
        TrophyRoomEntry entry;
        entry.name = trophy->name();
        entry.level = trophy->level();
        entry.max_level = trophy->max_level();
        entry.enabled = trophy->enabled();
        // The profile's counters: the room also opens from the main menu, with no game.
        entry.progress = trophy->progress_params(&player->properties());
        entry.bonus = trophy->bonus_params();
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<SkillUpNote> ScreenHost::take_skill_up_notes() {
    std::vector<SkillUpNote> notes;
    User* player = user();
    std::map<std::string, float> pending;
    if (!player || !player->skill_events().take_pending(pending)) return notes;
    for (const auto& [skill, amount] : pending) notes.push_back({skill, amount});
    return notes;
}

CharacterSkills* ScreenHost::skills() {
    User* player = user();
    return player ? &player->skills() : nullptr;
}

const TutorialQueries& ScreenHost::tutorial() {
    if (!game_tutorial_) game_tutorial_ = std::make_unique<GameTutorialQueries>(*this);
    return *game_tutorial_;
}

SessionScreenHost::SessionScreenHost(GameSession& session) : session_(session), alive_(session.alive()) {}

FarmHost* SessionScreenHost::app() const {
    GameSession* session = live();
    return session ? session->host() : nullptr;
}

screens::ScreenSystem* SessionScreenHost::screen_system() {
    GameSession* session = live();
    return session ? session->screen_system() : nullptr;
}

int SessionScreenHost::width() const { return app() ? app()->drawing_width() : kWindowWidth; }

int SessionScreenHost::height() const { return app() ? app()->drawing_height() : kWindowHeight; }

bool SessionScreenHost::focus_lost() const { return app() && app()->focus_lost(); }

void SessionScreenHost::set_focus_lost(bool lost) {
    if (FarmHost* owner = app()) owner->set_focus_lost(lost);
}

int SessionScreenHost::add_shutdown_callback(std::function<void()> callback) {
    if (!callback) throw std::invalid_argument("bad function call: an empty shut-down callback");
    FarmHost* owner = app();
    return owner ? owner->add_shutdown_callback(std::move(callback)) : -1;
}

void SessionScreenHost::remove_shutdown_callback(int id) {
    if (FarmHost* owner = app()) owner->remove_shutdown_callback(id);
}

Game* SessionScreenHost::game() {
    GameSession* session = live();
    return session ? session->game() : nullptr;
}

void SessionScreenHost::play_music_list(const std::string& path) {
    FarmHost* owner = app();
    fw::MusicPlayer* player = owner ? owner->music_player() : nullptr;
    if (!player) return;
    if (player->is_playing() && player->get_play_list_name() == path) return;
    if (!player->load_play_list(path)) return;
    player->set_order_mode(kRandomOrder);
    player->play();
}

bool SessionScreenHost::leaving() const {
    GameSession* session = live();
    return session && session->end_pending();
}

void SessionScreenHost::set_leaving(bool leaving) {
    if (GameSession* session = live()) session->set_end_pending(leaving);
}

int SessionScreenHost::pending_game_slot() const {
    GameSession* session = live();
    return session ? session->pending_slot() : -1;
}

bool SessionScreenHost::save_game() {
    GameSession* session = live();
    return session && session->save();
}

void SessionScreenHost::set_saved_before_leaving(bool saved) {
    if (GameSession* session = live()) session->set_skip_save(saved);
}

void SessionScreenHost::return_to_main_menu() {
    if (GameSession* session = live()) session->to_main_menu();
}

void SessionScreenHost::show_saved_message() {
    if (GameSession* session = live()) session->show_saved_message();
}

User* SessionScreenHost::user() {
    GameSession* session = live();
    return session ? session->user().get() : nullptr;
}

TutorialStarter* SessionScreenHost::tutorial_starter() {
    GameSession* session = live();
    return session ? &session->tutorial_starter() : nullptr;
}

std::shared_ptr<Vegetation> SessionScreenHost::take_pending_upgrade() {
    GameSession* session = live();
    return session ? session->plants_host().take_pending_upgrade() : nullptr;
}

SavedGames* SessionScreenHost::saved_games() {
    GameSession* session = live();
    return session ? session->saved_games() : nullptr;
}

void SessionScreenHost::set_pending_game_slot(int entry) {
    if (GameSession* session = live()) session->set_pending_slot(entry);
}

void SessionScreenHost::set_pending_challenge_slot(const std::string& challenge, int entry) {
    GameSession* session = live();
    if (!session) return;
    session->set_pending_challenge_name(challenge);
    session->set_pending_challenge_slot(entry);
}

bool SessionScreenHost::windowed() const { return !app() || app()->windowed(); }

void SessionScreenHost::set_music_volume(float volume) {
    if (FarmHost* owner = app()) owner->set_music_volume(volume);
}

void SessionScreenHost::set_sound_volume(float volume) {
    if (FarmHost* owner = app()) owner->set_sound_volume(volume);
}

bool SessionScreenHost::music_playing() const {
    FarmHost* owner = app();
    fw::MusicPlayer* player = owner ? owner->music_player() : nullptr;
    return player && player->is_playing() && !player->is_paused();
}

void SessionScreenHost::apply_user_options() {
    if (FarmHost* owner = app()) owner->apply_user_options();
}

void SessionScreenHost::store_user_options() {
    if (FarmHost* owner = app()) owner->store_user_options();
}

void set_screen_statistics(fw::WebStatistics* statistics) { statistics_sink() = statistics; }

void post_screen_statistics(const std::string& text) {
    (statistics_sink() ? *statistics_sink() : fw::WebStatistics::instance()).post(text);
}

}  // namespace kolta::verdane
