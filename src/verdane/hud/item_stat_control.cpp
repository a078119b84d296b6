#include "verdane/hud/item_stat_control.h"

#include <set>

#include "framework/fw_app_base.h"

#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/profiler.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm.h"
#include "verdane/game/progress/change_value_effect.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/game/app/farm_screen_system.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "platform/file_io.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/hud/hud_screens.h"
#include "verdane/hud/left_right_buttons.h"
#include "verdane/hud/quest_dump.h"
#include "verdane/quests/quest_towns.h"

namespace kolta::verdane {

namespace {

constexpr const char* kPath = "root/game_screen/item_stat";
constexpr float kFadeTime = 0.2f;

}  // namespace

// A person's talk over the farm shop leaves the money and the storages in sight, as the
// shop's own windows do.
bool ItemStatControl::keeps_panel_visible(const std::string& screen_name) {
    return screen_name == "vegetaion_buy_screen" || screen_name == "buy_water_screen" ||
           screen_name == "sell_vegetation_screen" || screen_name == "dialog_quest_screen";
}

ItemStatControl::ItemStatControl(Game* game)
    : fw::Control(kPath, fw::lang_property_manager_id),
      game_(game),
      levels_exp_(*this, game),
      time_control_(*this, std::string(kPath) + "/time_control"),
      money_holder_(*this, game, ""),
      days_holder_(*this, game),
      trophy_panel_(*this, std::string(kPath) + "/trophy_panel", game) {
    // The displays go behind the trophy row in the drawing order.
    add_child(money_holder_);
    add_child(time_control_);
    add_child(days_holder_);
    CornerHost host;
    host.mode = [this] { return mode_; };
    host.request_menu = [this] { request_menu(); };
    host.show_quest_screen = [this] { show_quest_screen(); };
    left_buttons_ = std::make_unique<LeftButtonsControl>(*this, kPath, game_, host);
    right_buttons_ = std::make_unique<RightButtonsControl>(*this, kPath, game_, host);
    if (fw::settings::config_keys().debug_debug_draw_quality.get()) {
        auto resources = VDResourceManager::instance();
        std::shared_ptr<fw::FontLoader> fonts;
        if (resources) fonts = std::shared_ptr<fw::FontLoader>(resources, &resources->font_loader());
        farm_quality_text_ = std::make_unique<fw::TextSpotProp>(this, std::string(kPath) + "/farm_quality", "",
                                                                fw::lang_property_manager_id,
                                                                fw::lang_property_manager_id, fonts);
    }
    if (game_) flying_texts_ = game_->flying_text_control();
    if (flying_texts_) add_child(*flying_texts_);
    set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(this, kFadeTime));
}

ItemStatControl::~ItemStatControl() {
    // The flying texts belong to the game and outlive the panel.
    if (flying_texts_ && flying_texts_->get_parent() == this) flying_texts_->detach();
    left_buttons_.reset();
    right_buttons_.reset();
}

void ItemStatControl::show_quest_screen() {
    if (game_) quest_screen_ = open_quest_screen(*game_);
}

void ItemStatControl::set_mode(int mode) {
    mode_ = mode;
    if (flying_texts_) add_child(*flying_texts_);
}

std::string ItemStatControl::top_screen_name() const {
    auto* session = game_ ? dynamic_cast<GameSession*>(game_->session()) : nullptr;
    auto* screens = session ? dynamic_cast<FarmScreenSystem*>(session->screen_system()) : nullptr;
    return screens ? screens->current_screen_name() : std::string();
}

bool ItemStatControl::cheats_enabled() const { return fw::settings::config_keys().debug_cheats_enabled.get(); }

void ItemStatControl::release_all_textures() {
    if (Fw::FwAppBase* app = Fw::GetApp()) app->ReleaseAllTextures();
}

void ItemStatControl::debugger_output(const std::string& text) { platform::debugger_output(text); }

fw::VotingResult ItemStatControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::events::KeyboardEvent*>(&event) != nullptr;
}

fw::HandlingResult ItemStatControl::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    if (const auto* key = dynamic_cast<const fw::KeyPressEvent*>(&event); key && cheats_enabled())
        cheat_key(key->key());
    return false;
}

void ItemStatControl::cheat_key(int key) {
    if (!game_) return;
    switch (key) {
        case 'E': {
            ChangeValueEffect& effect = game_->exp_change_effect();
            effect.set_value(game_->hero_exp());
            game_->add_hero_exp(100);
            effect.show_change(game_->hero_exp(), false, {0, 0});
            break;
        }
        case 'O':
            game_->add_tamsel_exp(100);
            break;
        case 'M': {
            ChangeValueEffect& effect = game_->money_change_effect();
            effect.set_value(game_->money());
            game_->add_money(100);
            effect.show_change(game_->money(), false, {0, 0});
            break;
        }
        case 'L':
            release_all_textures();
            break;
        case 'W': {
            const auto town = quest_town(*game_, game_->current_location());
            if (!town || !town->holders) break;
            std::set<std::string> names;
            for (const auto& [quest, holders] : *town->holders) names.insert(holders.begin(), holders.end());
            std::string joined;
            for (const std::string& name : names) joined += (joined.empty() ? "" : ";") + name;
            debugger_output(joined);
            break;
        }
        case 'Z':
            game_->set_money(0);
            break;
        case 'Q':
            dump_quests(*game_);
            break;
        default:
            break;
    }
}

void ItemStatControl::on_update(float) {
    const std::string top = top_screen_name();
    const bool over_farm = keeps_panel_visible(top);
    shown_ = on_top_screen() || over_farm;
    // A running fade keeps the control visible until it ends; the effect ignores repeats.
    set_visible(shown_);
    ProfileBlock scope("ItemStatControl::update()");
    days_holder_.set_visible(mode_ != 2);
    time_control_.set_visible(mode_ == 2);
    if (over_farm) {
        left_buttons_->set_visible(false);
        right_buttons_->set_visible(false);
        return;
    }
    const bool right = (mode_ == 1 || mode_ == 2) && right_buttons_->wants_visible();
    if (right != right_buttons_->is_visible()) right_buttons_->set_visible(right);
    left_buttons_->set_visible(true);
}

void ItemStatControl::on_draw(Fw::Graphics* g) {
    if (!farm_quality_text_ || !g) return;
    ProfileBlock scope("ItemStatControl::on_draw()");
    Farm* farm = game_ ? game_->current_farm() : nullptr;
    const std::wstring text = L"Farm quality:" + std::to_wstring(farm ? farm->quality() : 0);
    fw::TextSpot& spot = *farm_quality_text_->spot();
    if (spot.get_text() != text) spot.set_text(text);
    spot.draw(g);
}

}  // namespace kolta::verdane
