#include "verdane/screens/menus/new_or_continue_game_screen.h"

#include <stdexcept>

#include "kolta/upward_hooks.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/screens/screen_system.h"
#include "properties/property_manager_selecter.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/menus/load_game_screen.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = "root/new_or_continue_game";

NewOrContinueGameScreen::LoadScreenFactory& load_screen_factory() {
    static NewOrContinueGameScreen::LoadScreenFactory factory;
    return factory;
}

[[maybe_unused]] const bool continue_load_noted =
    note_upward_hook("saved games of the question to go on", [] { return bool(load_screen_factory()); });

const std::shared_ptr<ScreenHost>& checked(const std::shared_ptr<ScreenHost>& host,
                                           const NewOrContinueGameScreen::Callback& callback) {
    if (!callback) throw std::invalid_argument("NewOrContinueGameScreen: an empty callback");
    return host;
}

}  // namespace

void NewOrContinueGameScreen::set_load_screen_factory(LoadScreenFactory factory) {
    load_screen_factory() = std::move(factory);
}

NewOrContinueGameScreen::NewOrContinueGameScreen(std::shared_ptr<ScreenHost> host, GameSession& session,
                                                 Callback callback, const std::string& game_name,
                                                 const std::string& challenge_name)
    : VDBasicScreen(checked(host, callback)->screen_system(), kLayout, kNewOrContinueGameScreenName),
      host_(std::move(host)), session_(session), callback_(std::move(callback)), game_name_(game_name),
      challenge_name_(challenge_name) {
    fw::ScreenControl& root = control();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    const auto button = [&](const char* name, const char* label) {
        return std::make_unique<VDStringButton>(background_.get(), kLayout + "/" + name, fw::common_property_manager_id,
                                                std::string(label), false, -1, false, host_->resources());
    };
    new_game_ = button("new_game", "root/button/new_game/@label");
    continue_ = button("continue_game", "root/button/continue_game/@label");
    load_ = button("load", "root/button/menu_load/@label");
    return_ = button("return", "root/button/return/@label");
    text_ = std::make_unique<StaticTextSpotPropFarm>(*background_, kLayout + "/text", kLayout + "/@text",
                                                     host_->resources());
    new_game_->set_on_click([this] { ask_new_game(); });
    continue_->set_on_click([this] { set_result(continue_game); });
    load_->set_on_click([this] { open_load(); });
    return_->set_on_click([this] { set_result(back); });
    if (!load_screen_factory()) load_->hide();
    root.set_dimensions({host_->width(), host_->height()});
}

NewOrContinueGameScreen::~NewOrContinueGameScreen() = default;

void NewOrContinueGameScreen::set_result(int result) {
    if (result_ == none) result_ = result;
}

void NewOrContinueGameScreen::ask_new_game() {
    if (delivered_ || question_) return;
    question_ = std::make_shared<MessageScreen>(
        host_, 1, kLayout + "/@confirmation", [this](MessageScreen::ButtonType answer) { on_new_game_answer(answer); });
    if (screens::ScreenSystem* system = host_->screen_system()) system->push_over(question_);
}

void NewOrContinueGameScreen::on_new_game_answer(MessageScreen::ButtonType answer) {
    if (answer == MessageScreen::yes) confirmed_ = true;
}

void NewOrContinueGameScreen::open_load() {
    if (delivered_ || load_screen_ || !load_screen_factory()) return;
    load_screen_ = load_screen_factory()(session_, game_name_, challenge_name_);
    if (!load_screen_) return;
    load_screen_->skip_confirmation();
    if (screens::ScreenSystem* system = host_->screen_system()) system->push_over(load_screen_);
}

void NewOrContinueGameScreen::deliver(int result) {
    if (delivered_) return;
    delivered_ = true;
    if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
    // A copy: the callback may end this screen's life.
    const Callback callback = callback_;
    callback(result);
}

void NewOrContinueGameScreen::on_focus() {
    VDBasicScreen::on_focus();
    question_.reset();
    load_screen_.reset();
    if (!confirmed_) return;
    confirmed_ = false;
    deliver(new_game);
}

void NewOrContinueGameScreen::on_calculate() {
    if (result_ == none || delivered_) return;
    deliver(result_);
}

}  // namespace kolta::verdane
