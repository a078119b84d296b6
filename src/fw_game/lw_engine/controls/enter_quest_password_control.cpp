#include "fw_game/lw_engine/controls/enter_quest_password_control.h"

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/controls/image_with_text_control.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

const char* const state_suffixes[] = {"_normal", "_active", "_selected", "_disabled"};

// The scene's sound player while the resources' scene is its game's current scene.
std::function<void(const std::string&)> sound_player_of(const std::shared_ptr<SceneResourcesObject>& resources) {
    const logic::BaseScene* scene = resources ? resources->scene() : nullptr;
    BrevinorGame* game = scene ? game_of_scene(*scene) : nullptr;
    if (!game || game->current_scene().get() != scene) return {};
    return scene_sound_player(game->current_scene());
}

GameResources* game_resources_of(const std::shared_ptr<SceneResourcesObject>& resources) {
    const logic::BaseScene* scene = resources ? resources->scene() : nullptr;
    return game_resources_of_game(scene ? scene->game() : nullptr);
}

}  // namespace

fw::HandlingResult EnterQuestPasswordControl::InputHandler::process_event(const fw::events::Event& event) {
    const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event);
    if (!press || !inside(press->get_position())) return false;
    if (on_click_) {
        // The function may drop this control.
        const auto on_click = on_click_;
        on_click();
    }
    return true;
}

EnterQuestPasswordControl::EnterQuestPasswordControl(const std::string& path, std::string expected_password,
                                                     const std::weak_ptr<SceneResourcesObject>& resources)
    : resources_(resources), path_(path), expected_password_(std::move(expected_password)) {
    const auto locked = resources_.lock();
    manager_ = scene_manager_of(locked);
    const bool scene_layout = !manager_.empty() && has_property_manager(manager_);
    const bool language = has_property_manager(fw::lang_property_manager_id);
    if (scene_layout) {
        field_holder_ = std::make_unique<fw::PropertySpotHolder>(field_, this, path + "/password_field", manager_);
        title_holder_ = std::make_unique<fw::PropertySpotHolder>(title_, this, path + "/title", manager_);
        fw::FwPropertyHolder holder(path, manager_);
        const std::string image = holder.value("image", "");
        if (!image.empty()) background_ = locked->image(image);
        if (background_) set_dimensions({background_->GetWidth(), background_->GetHeight()});
    }
    if (language) {
        field_style_holder_ = std::make_unique<fw::FwPropertyHolder>(path + "/password_field", fw::lang_property_manager_id);
        title_style_holder_ = std::make_unique<fw::FwPropertyHolder>(path + "/title", fw::lang_property_manager_id);
    }

    const std::string buttons = path + "/buttons";
    std::tie(submit_button_, submit_holder_) =
        make_button("buttons/submit", "password_buttons/submit_%state%", buttons + "/submit", guarded(&EnterQuestPasswordControl::submit));
    std::tie(backspace_button_, backspace_holder_) = make_button(
        "buttons/backspace", "password_buttons/erase_%state%", buttons + "/backspace", guarded(&EnterQuestPasswordControl::erase_last));
    for (unsigned d = 0; d < 10; ++d) {
        const std::string digit = std::to_string(d);
        VitalityWatcher alive(this);
        digit_buttons_.push_back(make_button("buttons/number_button_" + digit, "password_buttons/number_" + digit + "_%state%",
                                             buttons + "/button_" + digit, [this, alive, d] {
                                                 if (alive.is_alive()) add_digit(d);
                                             }));
    }

    using properties::make_property_value_updater;
    if (field_style_holder_) {
        field_style_holder_->value("font", "", make_property_value_updater<const std::string&>(
                                                   [this](const std::string& name) { set_field_font(name); }));
        field_style_holder_->color_value("color", Fw::Color(0, 0, 0),
                                         make_property_value_updater<const Fw::Color&>(
                                             [this](const Fw::Color& color) { field_.set_color(color); }));
    }
    if (title_style_holder_) {
        title_style_holder_->value("font", "", make_property_value_updater<const std::string&>(
                                                   [this](const std::string& name) { set_title_font(name); }));
        title_style_holder_->color_value("color", Fw::Color(0, 0, 0),
                                         make_property_value_updater<const Fw::Color&>(
                                             [this](const Fw::Color& color) { title_.set_color(color); }));
    }
    for (fw::TextSpot* spot : {&field_, &title_}) {
        spot->set_rect_alignment_hor(1);
        spot->set_rect_alignment_ver(1);
    }
    if (title_holder_)
        title_holder_->value("text_key", "", make_property_value_updater<const std::string&>(
                                                 [this](const std::string& key) { set_title_text(key); }));
}

// Holders first, whose updaters reach the spots; then the children leave the pad.
EnterQuestPasswordControl::~EnterQuestPasswordControl() {
    title_style_holder_.reset();
    title_holder_.reset();
    field_style_holder_.reset();
    field_holder_.reset();
    for (const auto& [button, holder] : digit_buttons_) button->detach();
    digit_buttons_.clear();
    submit_holder_.reset();
    backspace_holder_.reset();
    for (fw::Control* child : std::initializer_list<fw::Control*>{submit_button_.get(), backspace_button_.get(),
                                                                  wrong_message_.get(), click_catcher_.get(),
                                                                  done_message_.get()})
        if (child) child->detach();
}

std::function<void()> EnterQuestPasswordControl::guarded(void (EnterQuestPasswordControl::*handler)()) {
    VitalityWatcher alive(this);
    return [this, alive, handler] {
        if (alive.is_alive()) (this->*handler)();
    };
}

EnterQuestPasswordControl::ButtonAndHolder EnterQuestPasswordControl::make_button(const std::string& images,
                                                                                  const std::string& sound,
                                                                                  const std::string& holder_path,
                                                                                  std::function<void()> on_click) {
    auto button = std::make_shared<fw::ImagePushButton>();
    add_child(*button);
    std::shared_ptr<Fw::Image> normal;
    if (GameResources* resources = game_resources_of(resources_.lock())) {
        normal = resources->get_image(images + state_suffixes[0]);
        if (normal) button->set_normal_image(normal);
        button->set_active_image(resources->get_image(images + state_suffixes[1]));
        button->set_selected_image(resources->get_image(images + state_suffixes[2]));
        button->set_disabled_image(resources->get_image(images + state_suffixes[3]));
    }
    button->use_hand_cursor();
    button->set_sound(sound);
    button->set_sound_handler(sound_player_of(resources_.lock()));
    button->set_on_click(std::move(on_click));
    std::shared_ptr<fw::PropertyControlHolder> holder;
    if (!manager_.empty() && has_property_manager(manager_)) {
        holder = std::make_shared<fw::PropertyControlHolder>(*button, holder_path, manager_);
        // The picture's size wins over the layout's.
        if (normal) holder->set_dimensions({normal->GetWidth(), normal->GetHeight()});
    } else if (normal) {
        button->set_dimensions({normal->GetWidth(), normal->GetHeight()});
    }
    return {button, holder};
}

std::shared_ptr<fw::ImagePushButton> EnterQuestPasswordControl::digit_button(unsigned digit) const {
    unsigned at = 0;
    for (const auto& [button, holder] : digit_buttons_)
        if (at++ == digit) return button;
    return nullptr;
}

void EnterQuestPasswordControl::add_digit(unsigned digit) {
    if (!resources_alive() || digit > 9) return;
    std::string text = to_ansi_string(field_.get_text());
    if (text.size() >= max_digits) return;
    text.push_back(char('0' + digit));
    field_.set_text(to_wstring(text));
}

void EnterQuestPasswordControl::erase_last() {
    if (!resources_alive()) return;
    std::wstring text = field_.get_text();
    if (text.empty()) return;
    text.pop_back();
    field_.set_text(text);
}

void EnterQuestPasswordControl::submit() {
    if (!resources_alive()) return;
    if (to_ansi_string(field_.get_text()) == expected_password_) {
        for (const auto& [button, holder] : digit_buttons_) button->detach();
        digit_buttons_.clear();
        submit_button_->detach();
        done_message_ = std::make_shared<ImageWithTextControl>(path_ + "/print_done", resources_);
        add_child(*done_message_);
        if (on_success_) {
            // The function may close the view that owns the pad.
            const auto on_success = on_success_;
            on_success();
        }
        return;
    }
    if (wrong_message_) wrong_message_->detach();
    wrong_message_ = std::make_shared<ImageWithTextControl>(path_ + "/incorrect_password", resources_);
    if (click_catcher_) click_catcher_->detach();
    click_catcher_ = std::make_shared<InputHandler>(guarded(&EnterQuestPasswordControl::dismiss_message));
    click_catcher_->set_dimensions(wrong_message_->get_dimensions());
    add_child(*wrong_message_);
    add_child(*click_catcher_);
}

void EnterQuestPasswordControl::dismiss_message() {
    if (!resources_alive()) return;
    field_.set_text(L"");
    if (click_catcher_) click_catcher_->detach();
    if (wrong_message_) wrong_message_->detach();
    wrong_message_.reset();
}

void EnterQuestPasswordControl::set_field_font(const std::string& name) {
    field_.set_font(scene_game_font(resources_.lock(), name));
}

void EnterQuestPasswordControl::set_title_font(const std::string& name) {
    title_.set_font(scene_game_font(resources_.lock(), name));
}

void EnterQuestPasswordControl::set_title_text(const std::string& key) {
    title_.set_text(fw::skin_text_or_path(key));
}

void EnterQuestPasswordControl::on_draw(Fw::Graphics* g) {
    if (!g || !resources_alive()) return;
    if (background_) g->DrawImage(background_.get(), 0, 0);
    field_.draw(g);
    title_.draw(g);
}

}  // namespace kolta::fw_game::lw_engine
