#include "verdane/screens/day/game_screen.h"

#include <algorithm>
#include <cstdlib>

#include "fw_game/named_properties.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "properties/property_manager_selecter.h"
#include "resources/visual_holders_manager.h"
#include "verdane/creatures/boss_bug.h"
#include "verdane/creatures/bug.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/obstacle.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/state/tutorial_starter.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/item_stat_control.h"
#include "verdane/screens/between_days/ambient_audio_player.h"
#include "verdane/screens/day/continue_day_screen.h"
#include "verdane/screens/menus/game_menu_screen.h"
#include "verdane/screens/day/pause_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/between_days/upgrade_vegetation_screen.h"
#include "verdane/shop/change_capacity_rectangle_holder.h"

namespace kolta::verdane {

namespace {

bool top_of_stack(const screens::Screen& screen) { return screen.is_pushed() && screen.is_top(); }

// The design-mode editor offers the farm's rectangles while the day screen is on top.
void offer_farm_rectangles(bool offered) {
    RidgeRectangleHolder::set_game_screen_active(offered);
    ChangeCapacityRectanglePropertyHolder::set_on_game_screen(offered);
    ObstacleRectanglePropertyHolder::set_game_screen_active(offered);
}

}  // namespace

GameScreen::InputHandler::InputHandler(fw::Control& parent, ScreenHost& host)
    : fw::Control(parent, std::string(), fw::lang_property_manager_id), host_(host) {}

fw::VotingResult GameScreen::InputHandler::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::KeyPressEvent*>(&event) != nullptr;
}

fw::HandlingResult GameScreen::InputHandler::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    const auto* key = dynamic_cast<const fw::KeyPressEvent*>(&event);
    if (!key || key->key() != kSpaceKey) return false;
    host_.set_focus_lost(true);
    return true;
}

GameScreen::Updater::Updater(fw::Control& parent, GameScreen& screen)
    : fw::Control(parent, std::string(), fw::lang_property_manager_id), screen_(screen) {}

void GameScreen::Updater::on_update(float seconds) { screen_.update_frame(seconds); }

GameScreen::GameScreen(std::shared_ptr<ScreenHost> host)
    : VDBasicScreen(host->screen_system(), kGameScreenLayout, kGameScreenName), host_(std::move(host)),
      game_(host_->game()), farm_(game_ ? game_->current_farm() : nullptr),
      input_handler_(std::make_unique<InputHandler>(control(), *host_)), effect_(this, *host_, kEffectTime),
      updater_(std::make_unique<Updater>(control(), *this)) {
    if (farm_) {
        const std::string& location = farm_->location();
        ambient_ = make_ambient_player("root/locations/" + location + "/farm/ambient", "ambients_farm_" + location);
    }
    control().set_dimensions({host_->width(), host_->height()});
    pause_pending_ = host_->focus_lost();
    host_->set_focus_lost(false);
    if (ambient_) ambient_->load();
    if (farm_) set_resource_group(farm_->location());
    day_start_ = day_counts();
}

GameScreen::DayCounts GameScreen::day_counts() const {
    DayCounts counts;
    if (game_) {
        counts.day = game_->day();
        counts.money = game_->money();
        counts.experience = game_->hero_exp();
    }
    if (farm_) {
        counts.stored = farm_->product_storage().stored_count();
        for (const auto& ridge : farm_->ridges())
            if (ridge && ridge->vegetation()) ++counts.planted;
        counts.dried = farm_->dried_vegetations();
        counts.dried_back = farm_->dried_back_vegetations();
    }
    return counts;
}

GameScreen::~GameScreen() {
    // Dropped with the stack while on top, the screen was never covered.
    if (offering_rectangles_) offer_farm_rectangles(false);
    // The farm's controls hang under this screen's root: they go with it.
    if (Game* running = host_->game())
        if (Farm* farm = running->current_farm()) farm->release_field_control();
    ambient_.reset();
    updater_.reset();
    release_kept_screens();
    upgrade_screen_.reset();
    skill_up_notes_.clear();
}

void GameScreen::open_game_menu() {
    game_menu_screen_ = std::make_shared<GameMenuScreen>(host_);
    if (screens::ScreenSystem* system = host_->screen_system()) system->push_over(game_menu_screen_);
}

void GameScreen::release_kept_screens() {
    continue_day_screen_.reset();
    game_menu_screen_.reset();
}

void GameScreen::on_popped() {
    VDBasicScreen::on_popped();
    release_kept_screens();
}

void GameScreen::on_activate() {
    VDBasicScreen::on_activate();
    if (game_) game_->set_location_changed(false);
    host_->play_music_list(kGameMusicList);
}

void GameScreen::on_resources_ready() {
    if (farm_) farm_->update_weather(&control());
    VDBasicScreen::on_resources_ready();
}

void GameScreen::collect_resource_groups(std::set<std::string>& groups) {
    if (farm_) {
        for (const auto& kind : farm_->bug_arriver().bug_kinds()) groups.insert(kind);
        if (game_ && game_->helper()) groups.insert("helper");
        if (const auto& boss = farm_->boss_bug()) groups.insert(boss->name());
        groups.insert(farm_->location());
    }
    VDBasicScreen::collect_resource_groups(groups);
}

void GameScreen::on_focus() {
    VDBasicScreen::on_focus();
    if (game_)
        if (ItemStatControl* stats = game_->item_stat_control()) stats->set_mode(kStatPanelMode);
    offer_farm_rectangles(true);
    offering_rectangles_ = true;
    if (host_->pending_game_slot() != -1) return;
    release_kept_screens();
    upgrade_screen_.reset();
    day_ended_ = false;
    if (host_->leaving()) {
        if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
        return;
    }
    // A level the experience earns on the field waits for the day's end: the farm shop and
    // the town open its choices between days, and the HUD's level button on the player's
    // click; none breaks into the day.
}

void GameScreen::on_unfocus() {
    VDBasicScreen::on_unfocus();
    offer_farm_rectangles(false);
    offering_rectangles_ = false;
}

void GameScreen::draw(Fw::Graphics*) { drawn_ = true; }

void GameScreen::check_pause() {
    if (host_->focus_lost() && top_of_stack(*this)) {
        screens::ScreenSystem* system = host_->screen_system();
        const bool busy = host_->tutorial().dialog_running() || (system && !system->is_idle());
        if (!busy && system) system->push_over(std::make_shared<PauseScreen>(host_));
    }
    if (pause_pending_) {
        host_->set_focus_lost(true);
        pause_pending_ = false;
    }
}

void GameScreen::update_frame(float seconds) {
    if (!top_of_stack(*this)) return;
    if (drawn_) check_pause();
    if (continue_day_screen_ || game_menu_screen_ || fw::FwVisualHoldersManager::is_active() || !top_of_stack(*this))
        return;
    if (ambient_) ambient_->update(seconds);
    ItemStatControl* stats = game_ ? game_->item_stat_control() : nullptr;
    if (stats && stats->menu_requested()) {
        stats->clear_menu_request();
        open_game_menu();
        return;
    }
    if (!farm_) return;
    farm_->update(seconds);
    if (auto plant = host_->take_pending_upgrade()) {
        upgrade_screen_ = std::make_shared<UpgradeVegetationScreen>(host_, std::move(plant));
        if (screens::ScreenSystem* system = host_->screen_system()) system->push_over(upgrade_screen_);
        return;
    }
    update_skill_up_notes(seconds);
    offer_bug_tip();
    if (!day_ended_ && farm_->time_left() == 0.0f) end_day();
}

// The first bug of a kind the player meets brings the kind's tip, when the words have one
// ("root/tutorial/@first_" and the kind): a tutorial step that points at the bug and
// holds the day until it is read. The player's marks keep each tip to once a career.
void GameScreen::offer_bug_tip() {
    TutorialStarter* tutorials = host_->tutorial_starter();
    fw::Skin* words = fw::skin();
    if (!tutorials || !words || !farm_ || day_ended_) return;
    for (const auto& bug : farm_->bugs()) {
        if (!bug || !bug->alive()) continue;
        const std::string step = "first_" + bug->name();
        if (!words->exists("root/tutorial/@" + step)) continue;
        tutorials->set_target(step, rounded(bug->position()));
        if (tutorials->start(step)) return;
    }
}

void GameScreen::update_skill_up_notes(float seconds) {
    if (!skill_up_notes_.empty()) {
        auto& first = *skill_up_notes_.front();
        first.update(seconds);
        if (first.is_finished()) {
            skill_up_notes_.pop_front();
            if (!skill_up_notes_.empty()) control().add_child(*skill_up_notes_.front());
        }
    }
    std::vector<SkillUpNote> notes = host_->take_skill_up_notes();
    if (notes.empty()) return;
    CharacterSkills* skills = host_->skills();
    if (!skills) {
        channels::warning().stream() << "Game screen: skill-up notes without the player's skills\n";
        return;
    }
    for (const auto& note : notes) {
        // Making the note applies the amount to the skill.
        skill_up_notes_.push_back(std::make_shared<SkillUpControl>(*skills, note.skill, note.amount, host_->resources()));
        if (skill_up_notes_.size() == 1) control().add_child(*skill_up_notes_.front());
    }
}

void GameScreen::end_day() {
    skill_up_notes_.clear();
    // Counted before the inventories are cleaned; a product sold or a plant bought during
    // the day (neither can be) would only lower the counts, which stop at 0.
    const DayCounts end = day_counts();
    DaySummary summary;
    summary.day = end.day;
    summary.gathered = std::max(0, end.stored - day_start_.stored);
    summary.plants_lost = std::max(0, day_start_.planted - end.planted);
    summary.plants_dried = std::min(summary.plants_lost, std::max(0, end.dried - day_start_.dried));
    summary.plants_dried_back = std::max(0, end.dried_back - day_start_.dried_back);
    summary.money = end.money - day_start_.money;
    summary.experience = std::max(0, end.experience - day_start_.experience);
    if (game_) {
        // The feedback plays "data/sounds/day_end" and tells its listeners.
        game_->feedback().on_day_end();
        game_->clean_inventories();
    }
    day_ended_ = true;
    continue_day_screen_ = std::make_shared<ContinueDayScreen>(host_, summary);
    if (screens::ScreenSystem* system = host_->screen_system()) system->push_over(continue_day_screen_);
    farm_->begin_day();
    count_full_farm_day();
}

void GameScreen::count_full_farm_day() {
    if (!farm_->not_installed_ridges().empty()) return;
    fw_game::NamedProperties* counters = game_ ? game_->user_properties() : nullptr;
    if (!counters) return;
    bool empty_ridge = false;
    for (const auto& ridge : farm_->ridges())
        if (!ridge->vegetation()) empty_ridge = true;
    auto& parameters = counters->parameters;
    if (empty_ridge) {
        parameters[kFullFarmCounter] = "0";
        return;
    }
    // Absent reads as 0 and is written as 0: the count starts with the next full day.
    const auto found = parameters.find(kFullFarmCounter);
    const int days = found == parameters.end() ? 0 : std::atoi(found->second.c_str()) + 1;
    parameters[kFullFarmCounter] = std::to_string(days);
}

}  // namespace kolta::verdane
