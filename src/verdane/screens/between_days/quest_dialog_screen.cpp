#include "verdane/screens/between_days/quest_dialog_screen.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/logic/action_dispatcher.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/screens/screen_system.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "resources/visual_holders_manager.h"
#include "verdane/bouquets/game_town.h"
#include "verdane/dialogs/buttons_baloon_spot.h"
#include "verdane/dialogs/game_dialog_queries.h"
#include "verdane/dialogs/vd_dialog_actions.h"
#include "verdane/dialogs/vd_dialog_manager.h"
#include "verdane/dialogs/vd_dialog_spot_factory.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/app/farm_screen_system.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/quests/read_actions.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = "root/dialog_quest_screen";
constexpr int kKeyEscape = 27;
constexpr int kKeyControl = 17;
constexpr int kKeyRestart = 82;

void read_dialog_actions(const std::string& value, const std::string& path, const std::string& manager_id,
                         fw_game::gui::DialogActions& out) {
    fw::ActionList read;
    utils::read_actions(value, path, manager_id, read);
    out.assign(read.begin(), read.end());
}

// A page that a click moves on: it allows skipping and does not end by itself.
bool page_skippable(const fw_game::gui::DialogPage& page) { return page.can_skip() && !(page.duration() > 0.0f); }

}  // namespace

QuestDialogScreen::InputHolder::InputHolder(QuestDialogScreen& screen)
    : fw::Control(std::string(), fw::lang_property_manager_id), screen_(screen) {}

fw::VotingResult QuestDialogScreen::InputHolder::catch_event(const fw::events::Event& event) {
    if (fw::FwVisualHoldersManager::is_active()) return false;
    const auto* press = dynamic_cast<const fw::KeyPressEvent*>(&event);
    if (!press) return false;
    return press->key() == kKeyEscape ||
           (press->key() == kKeyRestart && fw::settings::config_keys().debug_can_restart_dialog.get());
}

fw::HandlingResult QuestDialogScreen::InputHolder::process_event(const fw::events::Event& event) {
    const auto* press = dynamic_cast<const fw::KeyPressEvent*>(&event);
    // Escape is only taken: the screen's own hook ignores it.
    if (!press || press->key() != kKeyRestart || event.processed_by()) return false;
    if (!fw::settings::config_keys().debug_can_restart_dialog.get()) return false;
    screen_.restart_dialog(press->is_key_down(kKeyControl));
    return true;
}

QuestDialogScreen::QuestDialogScreen(std::shared_ptr<ScreenHost> host, std::string dialog_name, Game& game,
                                     std::string quest_path)
    : VDBasicScreen(host->screen_system(), kLayout, kQuestDialogScreenName), host_(std::move(host)), game_(game),
      queries_(std::make_unique<GameDialogQueries>(game)), frame_seconds_(fw::app_frame_seconds()),
      dialog_name_(std::move(dialog_name)), quest_path_(std::move(quest_path)) {
    manager_ = std::make_unique<VDDialogManager>(
        [this] { on_dialog_started(); }, read_dialog_actions,
        [](const std::string& name, bool) { return fw::play_sound(name, false, true); }, nullptr, queries_.get());
    fw::ScreenControl& root = control();
    root.set_dimensions({host_->width(), host_->height()});
    input_holder_ = std::make_shared<InputHolder>(*this);
    root.add_child(*input_holder_);
    spot_factory_ = std::make_shared<VDDialogSpotFactory>(read_dialog_actions, queries_.get(), this, quest_path_);
    help_text_ = std::make_shared<VDStaticTextMarkup>(kLayout + "/help_tutor_text", fw::lang_property_manager_id,
                                                      host_->resources());
    root.disable_dims_lower_screens();
    manager_->set_spot_factory(spot_factory_);
    if (CursorManager* cursors = farm_cursors(host_->screen_system())) cursors->set_cursor(kCursorNormal);
    pending_.push_back(dialog_name_);
    show_without_fade(true);
    help_text_->set_text(fw::skin_text_or_path("root/tutorial/dialog_help/@text"));
    help_text_->hide();
    help_text_->set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(help_text_.get(), kHelpFadeTime));
    root.add_child(*help_text_);
}

QuestDialogScreen::~QuestDialogScreen() {
    // A dialog the game's tutorials keep may go with the game's state.
    if (page_subscription_ != -1 && game_.has_state()) game_.action_dispatcher().unsubscribe(page_subscription_);
    help_text_.reset();
    // The dialog and its spots go before the game's view they were given.
    manager_.reset();
    spot_factory_.reset();
}

void QuestDialogScreen::request_next_page(bool next) {
    if (next) next_page_requested_ = true;
}

void QuestDialogScreen::request_skip() { next_page_requested_ = true; }

std::string QuestDialogScreen::dialog_manager_id() const {
    if (game_.name() == "adventure") return "quests_" + game_.current_location();
    return game_.champing_name();
}

void QuestDialogScreen::on_focus() {
    if (host_->leaving())
        if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
    VDBasicScreen::on_focus();
    if (auto dialog = dialog_control()) dialog->set_visible(true);
    // Only a town that exists: asking for the current town would build one.
    if (game_.have_town(game_.current_location()))
        if (auto town = std::dynamic_pointer_cast<Town>(game_.current_town())) town->remove_finished_dialogs();
}

void QuestDialogScreen::on_unfocus() {
    VDBasicScreen::on_unfocus();
    if (auto dialog = dialog_control()) dialog->hide();
    if (popped_) finished_ = true;
    manager_->update(frame_seconds_);
}

void QuestDialogScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (page_completed_) read_page_skippable();
    update_cursor();
    frame_seconds_ = fw::app_frame_seconds();
    update_help(frame_seconds_);
    if (next_page_requested_) {
        next_page_requested_ = false;
        if (auto dialog = dialog_control()) dialog->next_page();
    }
    manager_->update(frame_seconds_);
    if (page_completed_) read_page_skippable();
    const bool running = manager_->control() != nullptr || !manager_->pushed_dialogs().empty();
    if (!running && is_top() && !pending_.empty()) {
        const std::string name = pending_.front();
        pending_.pop_front();
        start_dialog(name);
    } else if (!running && (dialog_started_ || dialog_refused_) && is_top() && pending_.empty() && !popped_) {
        if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
        host_->set_focus_lost(false);
        popped_ = true;
    }
}

void QuestDialogScreen::start_dialog(const std::string& name) {
    auto dispatcher = std::make_shared<VDDialogPageActionDispatcher>(queries_.get());
    auto resources = host_->resources() ? std::make_shared<VDDialogResources>(host_->resources())
                                        : std::make_shared<VDDialogResources>();
    resources->set_game(queries_.get());
    dialog_name_ = name;
    manager_->push_dialog(resources, dispatcher, dialog_name_, dialog_manager_id(), nullptr);
    manager_->update(0.0f);
    // The manager drops a dialog it cannot start (no such database): the screen must
    // still leave, or it would hold the player with nothing to click.
    if (!manager_->control() && manager_->pushed_dialogs().empty()) dialog_refused_ = true;
}

void QuestDialogScreen::update_cursor() {
    CursorManager* cursors = farm_cursors(host_->screen_system());
    if (!cursors) return;
    if (skippable_ && cursors->kind() == kCursorNormal)
        cursors->set_cursor(kCursorSkipDialogPage);
    else if (!skippable_ && cursors->kind() == kCursorSkipDialogPage)
        cursors->set_cursor(kCursorNormal);
}

void QuestDialogScreen::update_help(float seconds) {
    if (help_timer_ > 0.0f || help_timer_ == kHelpOff) {
        if (help_text_->is_visible()) help_text_->hide();
    }
    if (help_timer_ == kHelpOff) return;
    if (!is_top()) {
        if (help_text_->is_visible()) help_text_->hide();
        help_timer_ = kHelpDelay;
        return;
    }
    help_timer_ -= seconds;
    if (help_timer_ <= 0.0f && !help_text_->is_visible()) help_text_->set_visible(true);
}

void QuestDialogScreen::on_dialog_started() {
    auto dialog = manager_->control();
    if (!dialog) return;
    dialog_control_ = dialog;
    control().add_child(*dialog);
    control().add_child(*help_text_);
    skippable_ = true;
    if (!dialog->pages().empty() && !page_skippable(*dialog->pages().front())) {
        skippable_ = false;
        help_timer_ = kHelpOff;
    }
    fw_game::logic::ActionDispatcher& actions = game_.action_dispatcher();
    if (page_subscription_ != -1) actions.unsubscribe(page_subscription_);
    page_subscription_ = actions.subscribe(fw_game::logic::ActionType(dialog_page_complete_action_name()),
                                           [this](const fw_game::logic::BaseAction&) { on_page_complete(); });
    fw::FwPropertyHolder mode("root/common/dialogs/skip_dialog_mode", fw::common_property_manager_id);
    if (mode.bool_value("skip_dialog_mode", true)) skip_to_single_answer();
    dialog_started_ = true;
}

void QuestDialogScreen::skip_to_single_answer() {
    auto dialog = manager_->control();
    if (!dialog) return;
    // The first page whose answer balloon offers exactly one automatic answer; the pages
    // before it are walked over, so the advance never passes the dialog's last page.
    int walked = 0;
    DialogPageButtonsBaloonSpot* answer = nullptr;
    std::shared_ptr<fw_game::gui::DialogPage> found;
    for (const auto& page : dialog->pages()) {
        for (const auto& [name, spot] : page->spots()) {
            auto* balloon = dynamic_cast<DialogPageButtonsBaloonSpot*>(spot.get());
            if (balloon && balloon->has_single_auto_apply_button()) {
                answer = balloon;
                break;
            }
        }
        if (answer) {
            found = page;
            break;
        }
        ++walked;
    }
    if (!answer) return;
    for (int i = 0; i < walked && !dialog->pages().empty(); ++i) dialog->next_page();
    if (dialog->pages().empty() || dialog->pages().front() != found) return;
    answer->press_button(answer->auto_apply_button());
}

void QuestDialogScreen::on_page_complete() {
    // The control sends this while the page it leaves is still its first: the next
    // page is read once it has moved on.
    page_completed_ = true;
}

void QuestDialogScreen::read_page_skippable() {
    page_completed_ = false;
    auto dialog = dialog_control();
    if (!dialog || dialog->pages().empty() || page_skippable(*dialog->pages().front())) {
        skippable_ = true;
        help_timer_ = kHelpDelay;
    } else {
        skippable_ = false;
        help_timer_ = kHelpOff;
    }
}

void QuestDialogScreen::take_snapshot() {
    auto dialog = dialog_control();
    if (!dialog) return;
    const math::Dimensions2<int> size = dialog->get_dimensions();
    if (size.width <= 0 || size.height <= 0) return;
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(size.width, size.height);
    Fw::Graphics g(picture.get());
    dialog->draw_at(g, 0, 0);
    snapshot_ = std::move(picture);
}

void QuestDialogScreen::draw(Fw::Graphics* g) {
    if (g && snapshot_ && is_top()) g->DrawImage(snapshot_, 0, 0);
}

void QuestDialogScreen::restart_dialog(bool from_first_page) {
    if (!manager_->control()) return;
    const int reached = manager_->control()->current_page();
    // Played to its end page by page, as the player would; bounded by the most pages a
    // dialog can have.
    for (int step = 0; manager_->control() && step <= fw_game::gui::DialogControl::max_pages + 1; ++step) {
        manager_->control()->next_page();
        manager_->update(0.0f);
    }
    if (manager_->control()) return;
    start_dialog(dialog_name_);
    auto again = manager_->control();
    if (from_first_page || !again) return;
    for (int i = 0; i < reached && again->pages().size() > 1; ++i) again->next_page();
}

void register_quest_dialog_screen() {
    TownScreens screens;
    screens.make_dialog = [](Game& game, const std::string& dialog_path,
                             const std::string& quest_path) -> std::shared_ptr<screens::Screen> {
        auto* session = dynamic_cast<GameSession*>(game.session());
        if (!session) return nullptr;
        return std::make_shared<QuestDialogScreen>(std::make_shared<SessionScreenHost>(*session), dialog_path, game,
                                                   quest_path);
    };
    screens.current_screen_name = [](Game& game) {
        auto* session = dynamic_cast<GameSession*>(game.session());
        auto* system = session ? dynamic_cast<FarmScreenSystem*>(session->screen_system()) : nullptr;
        return system ? system->current_screen_name() : std::string();
    };
    screens.finished = [](const screens::Screen& dialog) {
        const auto* screen = dynamic_cast<const QuestDialogScreen*>(&dialog);
        return screen && screen->is_finished();
    };
    set_town_screens(std::move(screens));
}

}  // namespace kolta::verdane
