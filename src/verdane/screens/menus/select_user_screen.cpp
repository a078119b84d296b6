#include "verdane/screens/menus/select_user_screen.h"

#include <algorithm>

#include "fw_game/logic/user.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/profiles/users.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/menus/new_user_screen.h"
#include "verdane/screens/between_days/quest_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = "root/select_user";

}  // namespace

SelectUserScreen::SelectUserScreen(std::shared_ptr<ScreenHost> host, GameSession& session, bool auto_login)
    : VDBasicScreen(host->screen_system(), kLayout, kSelectUserScreenName), host_(std::move(host)),
      session_(session), auto_login_(auto_login) {
    fw::ScreenControl& root = control();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    const auto button = [&](const char* name, const char* label) {
        return std::make_unique<VDStringButton>(background_.get(), kLayout + "/" + name, fw::common_property_manager_id,
                                                std::string(label), false, -1, false, host_->resources());
    };
    ok_ = button("ok", "root/button/ok/@label");
    new_ = button("new", "root/button/new_user/@label");
    delete_ = button("delete", "root/button/delete/@label");
    holder_ = std::make_unique<fw::FwPropertyHolder>(kLayout, fw::common_property_manager_id);
    list_ = std::make_unique<fw::Control>();
    panel_ = std::make_unique<fw::ScrollablePanel>();
    area_ = std::make_unique<fw::PropertyControlHolder>(*panel_, kLayout + "/slots", fw::common_property_manager_id);
    title_image_ = std::make_unique<fw::StaticImage>(root, kLayout + "/back_title", fw::lang_property_manager_id);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, kLayout + "/title_text",
                                                           "root/headers/@select_user", host_->resources());
    root.set_dimensions({host_->width(), host_->height()});

    if (auto resources = host_->resources())
        if (auto picture = resources->image("data/game/window_title")) title_image_->set_image(picture);
    ok_->set_on_click([this] { choose_user(); });
    new_->set_on_click([this] { open_new_user(); });
    delete_->set_on_click([this] { ask_delete(); });
    init_scroll_panel(*panel_);
    panel_->set_content(list_.get());
    background_->add_child(*panel_);
    no_users_text_ = std::make_unique<StaticTextSpotPropFarm>(*background_, kLayout + "/no_users_text",
                                                              "root/select_user/@no_users", host_->resources());
    spacing_ = area_->int_value("slots_offset_y", 5, properties::make_value_updater(&spacing_, [this] {
        rebuild_list();
    }));
}

SelectUserScreen::~SelectUserScreen() {
    buttons_.clear();
    panel_->set_content(nullptr);
}

std::shared_ptr<VDStringButton> SelectUserScreen::make_button(int n, bool selected) {
    const std::string path = kLayout + (selected ? "/users/user_slot_selected" : "/users/user_slot");
    auto entry = std::make_shared<VDStringButton>(list_.get(), path, fw::common_property_manager_id,
                                                  names_[static_cast<std::size_t>(n)], true, -1, false,
                                                  host_->resources());
    if (selected) {
        entry->set_on_click([this, n] { click_user(n); });
    } else {
        entry->set_on_click([this, n] { select_entry(n); });
    }
    entry->set_on_double_click([this, n] { click_user(n); });
    return entry;
}

void SelectUserScreen::rebuild_list() {
    buttons_.clear();
    names_.clear();
    selected_ = -1;
    int y = 0;
    int n = 0;
    // The names are kept sorted by character code.
    for (const std::wstring& name : session_.users().user_names()) {
        names_.push_back(name);
        auto entry = make_button(n, false);
        entry->set_position({0, y});
        const auto size = entry->get_dimensions();
        list_->set_dimensions({size.width, y + size.height});
        y += size.height + spacing_;
        buttons_.push_back(std::move(entry));
        ++n;
    }
    if (no_users_text_) no_users_text_->set_visible(names_.empty());
}

void SelectUserScreen::select_last_logged_user() {
    const std::wstring last = session_.users().last_user();
    const auto found = std::find(names_.begin(), names_.end(), last);
    clicked_ = found == names_.end() ? 0 : static_cast<int>(found - names_.begin());
}

void SelectUserScreen::replace_button(int n, bool selected) {
    auto& slot = buttons_.at(static_cast<std::size_t>(n));
    const auto position = slot->get_position();
    slot.reset();
    slot = make_button(n, selected);
    slot->set_position(position);
}

void SelectUserScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (session_.users().user_names().empty()) {
        ok_->set_enabled(false);
        delete_->set_enabled(false);
    }
    if (clicked_ == -1) return;
    if (clicked_ < 0 || clicked_ >= static_cast<int>(buttons_.size())) {
        if (selected_ != -1 && selected_ < static_cast<int>(buttons_.size())) replace_button(selected_, false);
        selected_ = -1;
    } else if (clicked_ != selected_) {
        if (selected_ != -1) replace_button(selected_, false);
        selected_ = clicked_;
        replace_button(selected_, true);
    }
    ok_->set_enabled(selected_ != -1);
    delete_->set_enabled(selected_ != -1);
    clicked_ = -1;
}

void SelectUserScreen::click_user(int n) {
    clicked_ = n;
    on_calculate();
    choose_user();
}

void SelectUserScreen::on_escape() {
    if (chosen_) return;
    if (session_.users().user_names().empty()) {
        open_new_user();
        return;
    }
    const std::wstring last = session_.users().last_user();
    const auto found = std::find(names_.begin(), names_.end(), last);
    if (found == names_.end()) return;
    clicked_ = static_cast<int>(found - names_.begin());
    on_calculate();
    choose_user();
}

void SelectUserScreen::choose_user() {
    if (chosen_ || selected_ < 0 || selected_ >= static_cast<int>(names_.size())) return;
    chosen_ = true;
    const std::wstring name = names_[static_cast<std::size_t>(selected_)];
    Users& users = session_.users();
    users.set_last_user(name);
    // A profile that does not read comes back fresh from the list.
    auto user = std::dynamic_pointer_cast<User>(users.load_user(name));
    if (user) session_.set_user(std::move(user));
    if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
}

void SelectUserScreen::open_new_user() {
    auto screen = std::make_shared<NewUserScreen>(host_, session_);
    opened_ = screen;
    if (screens::ScreenSystem* system = host_->screen_system()) system->push_over(screen);
}

void SelectUserScreen::ask_delete() {
    if (selected_ < 0 || selected_ >= static_cast<int>(names_.size())) return;
    TextParams params;
    params.set(L"%name%", names_[static_cast<std::size_t>(selected_)]);
    std::wstring text;
    if (fw::Skin* texts = fw::skin()) text = texts->get_text_replaced("root/delete_confirmation/@text", params);
    auto question = std::make_shared<MessageScreen>(host_, 1, text,
                                                    [this](MessageScreen::ButtonType answer) { on_delete_answer(answer); });
    opened_ = question;
    if (screens::ScreenSystem* system = host_->screen_system()) system->push_over(question);
}

void SelectUserScreen::on_delete_answer(MessageScreen::ButtonType answer) {
    if (answer == MessageScreen::yes && selected_ >= 0 && selected_ < static_cast<int>(names_.size())) {
        const std::wstring name = names_[static_cast<std::size_t>(selected_)];
        buttons_.erase(buttons_.begin() + selected_);
        names_.erase(names_.begin() + selected_);
        selected_ = -1;
        session_.users().remove_user(name);
        channels::information().stream() << "Select user: a profile was deleted\n";
        rebuild_list();
    }
    list_fresh_ = true;
}

void SelectUserScreen::on_focus() {
    VDBasicScreen::on_focus();
    opened_.reset();
    if (session_.has_user()) {
        session_.users().set_last_user(session_.user()->display_name());
        if (!chosen_) {
            chosen_ = true;
            if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
        }
        list_fresh_ = false;
        return;
    }
    if (!list_fresh_) rebuild_list();
    if (first_show_) {
        first_show_ = false;
        if (names_.empty()) {
            open_new_user();
            list_fresh_ = false;
            return;
        }
        if (auto_login_) {
            if (names_.size() == 1)
                clicked_ = 0;
            else
                select_last_logged_user();
            on_calculate();
            choose_user();
            list_fresh_ = false;
            return;
        }
    }
    select_last_logged_user();
    list_fresh_ = false;
}

}  // namespace kolta::verdane
