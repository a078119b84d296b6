#include "verdane/mini_games/mini_game_screen.h"

#include <algorithm>
#include <cmath>

#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/screens/screen_system.h"
#include "kolta/fw/mini_games/default_mini_game_control.h"
#include "kolta/fw/web_statistics.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "resources/app.h"
#include "resources/group_resource_manager.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/named_action.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/mini_games/fly_catcher_control.h"
#include "verdane/mini_games/mini_game_callback.h"
#include "verdane/quests/conditions.h"
#include "verdane/quests/read_actions.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/menus/game_menu_screen.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/text_params.h"
#include "properties/property_manager.h"
#include "verdane/widgets/a3d_button_spot.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

std::string config_path(const std::string& name) { return "root/mini_games/" + name; }

bool fast_skip() {
    auto* selecter = fw::PropertyManagerSelecter::instance();
    if (!selecter || !selecter->manager(fw::common_property_manager_id)) return false;
    return fw::FwPropertyHolder("root/debug", fw::common_property_manager_id).bool_value("mini_game_fast_skip", false);
}

void post(const std::string& text) { post_screen_statistics(text); }

constexpr const char* kSkipChargingText = "root/mini_games/@skip_charging";
constexpr const char* kSkipReadyText = "root/mini_games/@skip_ready";

bool has_layout(const std::string& path) {
    properties::PropertyManager* manager = fw::property_manager(fw::lang_property_manager_id);
    return manager && manager->properties(path);
}

// "1:05" for 65 seconds, the seconds rounded up: the words never say a wait is over early.
std::wstring minutes_and_seconds(int seconds) {
    const std::wstring tens = seconds % 60 < 10 ? L"0" : L"";
    return std::to_wstring(seconds / 60) + L":" + tens + std::to_wstring(seconds % 60);
}

}  // namespace

std::shared_ptr<fw::mini_games::BaseMiniGameControl> make_mini_game_control(const std::string& name) {
    if (name == kFlyCatcherName) return std::make_shared<FlyCathcerMiniGameControl>(name);
    return std::make_shared<fw::mini_games::DefaultMiniGameControl>(name);
}

MiniGameScreen::MiniGameScreen(std::shared_ptr<ScreenHost> host, const std::string& name)
    : VDBasicScreen(host->screen_system(), config_path(name), "mini_games_" + name), host_(std::move(host)),
      name_(name) {
    const std::string path = config_path(name_);
    config_ = std::make_unique<fw::FwPropertyHolder>(path, kMiniGamesManagerId);
    actions_config_ = std::make_unique<fw::FwPropertyHolder>(path + "/actions", kMiniGamesManagerId);
    post("mini_game_" + name_ + "&action=start");
    set_resource_group(mini_game_group(name_));
    // A mini game covers the window; its layout gives the screen no size, and the screen's
    // control, left at its small default, would clip the game's drawing to the window's
    // top-left corner.
    control().set_dimensions({host_->width(), host_->height()});
    skip_time_ = config_->float_value("skip_time", kDefaultSkipTime);

    control_ = make_mini_game_control(name_);
    auto resources = std::make_shared<MiniGameResources>(name_, host_->resources());
    callback_ = std::make_shared<MiniGameCallback>(host_->game(), config_.get(), name_, resources,
                                                   [](int kind) {
                                                       if (auto* app = dynamic_cast<App*>(fw::studio_app()))
                                                           app->cursor_ctrl().set_cursor(kind);
                                                   });
    control_->set_callback(callback_);

    skip_button_ = std::make_unique<VDUniversalSpotButton>(*control_, path + "/skip_button", kMiniGamesManagerId, false,
                                                           host_->resources());
    skip_button_->set_on_click([this] { skip(); });
    control().add_child(*control_);
    skip_charge_ = std::make_shared<VDProgressA3DButtonSpot>(nullptr, nullptr, nullptr, nullptr,
                                                             path + "/skip_button/spots/progress", kMiniGamesManagerId,
                                                             nullptr, false, true, host_->resources());
    skip_button_->add_spot(skip_charge_);

    actions_config_->value("compleat_actions", std::string(),
                           std::make_shared<properties::PropertyValueUpdater<const std::string&>>(
                               [this](const std::string& value) { set_compleat_actions(value); }));

    // The words beside the button tell how long its charge still takes, for a game whose
    // layout places them.
    if (has_layout(path + "/skip_words")) {
        skip_words_ = std::make_unique<VDStaticTextMarkup>(path + "/skip_words", fw::lang_property_manager_id,
                                                           host_->resources());
        control_->add_child(*skip_words_);
    }

    User* player = host_->user();
    const bool at_once = fast_skip() || (player && player->is_mini_game_completed(name_));
    skip_total_ = at_once ? 0.0f : std::max(0.0f, skip_time_);
    // What the game charged before, in an earlier screen of the same game or before a load.
    if (Game* game = host_->game()) charged_ = std::min(skip_total_, game->mini_game_skip_charge(name_));
    skip_charge_->start_countdown(skip_total_, skip_total_ - charged_);
    update_skip_words();

    const std::string play_list = config_->value("play_list", "data/music/" + name_ + "_playlist");
    if (!play_list.empty()) host_->play_music_list(play_list);
    if (Game* game = host_->game()) game->set_open_mini_game(name_);
}

MiniGameScreen::~MiniGameScreen() {
    // Gone unfinished (the window closed over it): the game keeps it open for the save.
    if (!finished_) log_mini_game_end(name_, "left");
    unload_group();
    // The button is a child of the control: it goes first.
    skip_button_.reset();
    skip_words_.reset();
    if (control_) control_->detach();
}

void MiniGameScreen::unload_group() {
    if (group_unloaded_) return;
    group_unloaded_ = true;
    auto* app = fw::studio_app();
    if (auto* groups = app ? app->group_resource_manager() : nullptr) groups->unload_group(mini_game_group(name_));
}

void MiniGameScreen::set_compleat_actions(const std::string& value) {
    utils::read_actions(value, actions_config_->path(), kMiniGamesManagerId, completion_actions_);
}

bool MiniGameScreen::skip_usable() const { return skip_charge_ && skip_charge_->remaining() <= 0.0f; }

void MiniGameScreen::skip() {
    if (!skip_usable() || finished_) return;
    // Told first, so that the game's words at its end can say it was skipped.
    callback_->set_skipped(true);
    callback_->set_complete(true);
    if (Game* game = host_->game()) game->set_mark(name_ + "_skipped");
    skipped_ = true;
    post("mini_game_" + name_ + "&action=skip");
}

void MiniGameScreen::on_calculate() {
    if (finished_) {
        if (won_left_ < 0.0f) return;
        won_left_ -= fw::app_frame_seconds();
        if (won_left_ <= 0.0f) close(true);
        return;
    }
    if (!control_) return;
    charge_skip();
    if (!callback_->is_complete() && !callback_->is_leaving()) return;
    finished_ = true;
    Game* game = host_->game();
    if (game && callback_->is_complete()) game->clear_mini_game_skip_charge(name_);
    // Nothing is left to skip.
    if (skip_words_) skip_words_->set_visible(false);
    // Left because the player leaves the game: it stays open in the game, which is saved
    // on the way out and opens it again at the next load.
    if (game && (callback_->is_complete() || !host_->leaving())) game->set_open_mini_game("");
    log_mini_game_end(name_, callback_->is_complete() ? (skipped_ ? "skipped" : "won") : "left");
    if (!callback_->is_complete()) {
        close(true);
        return;
    }
    if (game) {
        const fw::ActionList actions = completion_actions_;
        for (const auto& record : actions) {
            if (record && utils::try_condition(*record, *game)) game->action_dispatcher().dispatch(NamedAction{*record});
        }
    }
    if (!skipped_) {
        if (User* player = host_->user()) player->complete_mini_game(name_);
    }
    won_left_ = kWonSeconds;
}

void MiniGameScreen::charge_skip() {
    // The charge goes on only while the game is played: not under the game menu.
    if (is_top()) charged_ = std::min(skip_total_, charged_ + fw::app_frame_seconds());
    skip_charge_->start_countdown(skip_total_, skip_total_ - charged_);
    if (Game* game = host_->game(); game && skip_total_ > 0.0f) game->set_mini_game_skip_charge(name_, charged_);
    update_skip_words();
}

void MiniGameScreen::update_skip_words() {
    if (!skip_words_) return;
    const int left = int(std::ceil(skip_total_ - charged_ - 0.001f));
    if (left == words_seconds_) return;
    words_seconds_ = left;
    if (left <= 0) {
        skip_words_->set_text(fw::skin_text(kSkipReadyText));
        return;
    }
    TextParams params;
    params.set(L"%time%", minutes_and_seconds(left));
    skip_words_->set_text(fw::skin_text(kSkipChargingText, params));
}

void MiniGameScreen::on_focus() {
    VDBasicScreen::on_focus();
    game_menu_.reset();
    // The game menu's Exit: the play screens below pop themselves down to the main menu.
    if (!finished_ && host_->leaving()) callback_->set_leave(true);
    if (finished_) close(true);
}

void MiniGameScreen::on_escape() {
    screens::ScreenSystem* system = host_->screen_system();
    if (finished_ || game_menu_ || !system) return;
    game_menu_ = std::make_shared<GameMenuScreen>(host_);
    system->push_over(game_menu_);
}

void MiniGameScreen::on_unload() {
    VDBasicScreen::on_unload();
    unload_group();
}

}  // namespace kolta::verdane
