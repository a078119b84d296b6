#include "verdane/screens/between_days/shop_screen_farm.h"

#include "kolta/config/config.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "kolta/screens/screen_system.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/bouquets/town.h"
#include "verdane/bouquets/trophy_award.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/obstacle.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/hud/buy_water_screen.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/hud/item_stat_control.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/screens/between_days/ambient_audio_player.h"
#include "verdane/screens/between_days/buy_vegetation_screen.h"
#include "verdane/screens/menus/game_menu_screen.h"
#include "verdane/screens/between_days/quest_dialog_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/scripting/script_host.h"
#include "verdane/shop/change_capacity_rectangle_holder.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/shop_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = kShopScreenFarmLayout;

// What scripts see before the shop control exists: no ridges item.
class NoShopControl : public ShopControlScript {
public:
    const RidgesShopItemScript* ridges_shop_item() const override { return nullptr; }
};

bool top_of_stack(const screens::Screen& screen) { return screen.is_pushed() && screen.is_top(); }

void offer_shop_rectangles(bool offered) {
    ObstacleRectanglePropertyHolder::set_shop_screen_active(offered);
    RidgeRectangleHolder::set_shop_screen_active(offered);
    ChangeCapacityRectanglePropertyHolder::set_on_shop_screen(offered);
}

}  // namespace

ShopScreenFarm::InputHandler::InputHandler(fw::Control& parent, ShopScreenFarm& screen)
    : fw::Control(parent, std::string(), fw::lang_property_manager_id), screen_(screen) {}

fw::VotingResult ShopScreenFarm::InputHandler::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::events::CursorEvent*>(&event) != nullptr;
}

fw::HandlingResult ShopScreenFarm::InputHandler::process_event(const fw::events::Event& event) {
    if (dynamic_cast<const fw::SelectPressEvent*>(&event)) screen_.restart_hint();
    return false;
}

ShopScreenFarm::ShopScreenFarm(std::shared_ptr<ScreenHost> host, StartDayCallback start_day_callback)
    : VDBasicScreen(host->screen_system(), kLayout, kShopScreenFarmName), host_(std::move(host)),
      game_(host_->game()), start_day_callback_(std::move(start_day_callback)) {
    input_handler_ = std::make_unique<InputHandler>(control(), *this);
    input_handler_->set_dimensions({host_->width(), host_->height()});
    control().set_dimensions({host_->width(), host_->height()});
    Farm* farm = game_ ? game_->current_farm() : nullptr;
    if (farm) {
        const std::string& location = farm->location();
        ambient_player_ =
            make_ambient_player("root/locations/" + location + "/farm/ambient", "ambients_farm_" + location);
        set_resource_group("shop_" + location);
    }
    if (ambient_player_) ambient_player_->load();
    set_shop_screen_farm_global(this);
}

ShopScreenFarm::~ShopScreenFarm() {
    clear_shop_screen_farm_global();
    flying_texts_.give_back(control());
    buy_vegetation_screen_.reset();
    message_screen_.reset();
    game_menu_screen_.reset();
    buy_water_screen_.reset();
    to_town_button_.reset();
    start_day_button_.reset();
    shop_control_.reset();
}

const ShopControlScript& ShopScreenFarm::shop_control() const {
    static const NoShopControl none;
    if (shop_control_) return *shop_control_;
    return none;
}

SimpleTown* ShopScreenFarm::town() const {
    if (!game_ || game_->current_location().empty()) return nullptr;
    return game_->current_town().get();
}

bool ShopScreenFarm::bouquets_requested() const {
    SimpleTown* current = town();
    return current && current->bouquets_requested();
}

void ShopScreenFarm::on_resources_ready() {
    resources_ready_ = true;
    build_controls();
    VDBasicScreen::on_resources_ready();
}

void ShopScreenFarm::on_activate() {
    VDBasicScreen::on_activate();
    // Back after a screen stood in its place (the trophy room that a trophy's notice opens):
    // the deactivation let the shop control go.
    if (resources_ready_ && !shop_control_) build_controls();
}

void ShopScreenFarm::build_controls() {
    Farm* farm = game_ ? game_->current_farm() : nullptr;
    shop_control_.reset();
    if (farm) shop_control_ = std::make_unique<ShopControl>(control(), farm, host_->resources());
    to_town_button_.reset();
    start_day_button_.reset();
    to_town_button_ = std::make_unique<VDStringButton>(&control(), kLayout + "/to_town", fw::common_property_manager_id,
                                                       std::string("root/button/to_town_from_shop/@label"), false,
                                                       -1, false, host_->resources());
    start_day_button_ = std::make_unique<VDStringButton>(
        &control(), kLayout + "/start_day", fw::common_property_manager_id,
        std::string("root/button/start_new_day/@label"), false, -1, false, host_->resources());
    to_town_button_->set_visibility_effect(
        std::make_shared<FaderControlVisibilityChangeEffect>(to_town_button_.get(), kButtonFadeTime));
    start_day_button_->set_visibility_effect(
        std::make_shared<FaderControlVisibilityChangeEffect>(start_day_button_.get(), kButtonFadeTime));
    to_town_button_->set_on_click([this] { go_to_town(); });
    start_day_button_->set_on_click([this] { on_start_day_clicked(); });
}

void ShopScreenFarm::on_deactivate() {
    shop_control_.reset();
    VDBasicScreen::on_deactivate();
}

void ShopScreenFarm::go_to_town() {
    post_screen_statistics("shop_farm&to=town");
    left_to_town_ = true;
    if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
}

void ShopScreenFarm::on_escape() {
    if (host_->tutorial().dialog_running()) return;
    go_to_town();
}

bool ShopScreenFarm::can_start_day() { return shop_control_ ? shop_control_->can_start_day() : true; }

void ShopScreenFarm::run_start_day_actions() {
    if (shop_control_) shop_control_->run_start_day_actions();
}

void ShopScreenFarm::on_start_day_clicked() {
    post_screen_statistics("shop_farm&to=farm");
    host_->set_focus_lost(false);
    run_start_day_actions();
    if (!can_start_day()) return;
    const bool low_water = game_ && game_->low_water();
    const bool low_storage = game_ && game_->low_storage();
    const bool full_storage = game_ && game_->storage_full();
    // Absent, the setting reads as off.
    const bool warnings = fw::user_config().get("options/@game_warnings", false);
    if (!warnings || (!low_water && !low_storage)) {
        start_day();
        return;
    }
    std::string text;
    if (low_water) {
        text = "root/farm_warning/@low_water";
        warning_kind_ = water_warning;
    } else {
        text = "root/farm_warning/@low_storage_capacity";
        warning_kind_ = storage_warning;
    }
    if (full_storage) {
        text = "root/farm_warning/@full_storage";
        warning_kind_ = storage_warning;
    }
    message_screen_ = std::make_shared<MessageScreen>(
        host_, 1, text, [this](MessageScreen::ButtonType answer) { on_warning_answer(answer); });
    if (screens::ScreenSystem* system = host_->screen_system()) system->push_over(message_screen_);
}

bool ShopScreenFarm::on_warning_answer(MessageScreen::ButtonType answer) {
    warning_answer_yes_ = answer == MessageScreen::yes;
    return warning_answer_yes_;
}

void ShopScreenFarm::start_day() {
    if (game_) game_->compleate_tutorial("start_day");
    if (!start_day_callback_) return;
    if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
    // The callback may release this screen: nothing of it is touched afterwards.
    const StartDayCallback callback = start_day_callback_;
    callback();
}

void ShopScreenFarm::restart_hint() {
    if (start_day_hint_timer_ != 0.0f) start_day_hint_timer_ = start_day_hint_period_;
}

void ShopScreenFarm::show_buttons(bool shown) {
    for (VDStringButton* button : {to_town_button_.get(), start_day_button_.get()})
        if (button && button->is_visible() != shown) button->set_visible(shown);
}

void ShopScreenFarm::on_focus() {
    VDBasicScreen::on_focus();
    host_->play_music_list(kShopMusicList);
    if (game_)
        if (ItemStatControl* stats = game_->item_stat_control()) stats->set_mode(kStatPanelMode);
    show_buttons(true);
    offer_shop_rectangles(true);
    if (host_->pending_game_slot() != -1) return;
    game_menu_screen_.reset();
    buy_vegetation_screen_.reset();
    buy_water_screen_.reset();
    if (host_->leaving()) {
        if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
        return;
    }
    if (message_screen_) {
        message_screen_.reset();
        if (warning_answer_yes_) {
            start_day();
            return;
        }
        if (warning_kind_ == water_warning && game_) {
            buy_water_screen_ = std::make_shared<BuyWaterScreen>(*game_);
            if (screens::ScreenSystem* system = host_->screen_system()) system->push_over(buy_water_screen_);
        } else if (warning_kind_ == storage_warning) {
            if (SimpleTown* current = town()) current->set_bouquets_requested(true);
        }
    }
    refresh_items_pending_ = true;
    if (SimpleTown* current = town())
        if (auto* quests = current->quest_manager()) quests->update();
    if (!game_) return;
    if (game_->start_day_requested()) {
        game_->set_start_day_requested(false);
        start_day();
        return;
    }
    game_->state().place.in_shop = true;
}

void ShopScreenFarm::on_unfocus() {
    VDBasicScreen::on_unfocus();
    offer_shop_rectangles(false);
    if (game_) game_->state().place.in_shop = false;
}

bool ShopScreenFarm::idle_gate_open() const {
    screens::ScreenSystem* system = host_->screen_system();
    return top_of_stack(*this) && !host_->tutorial().dialog_running() && !host_->tutorial().has_queued_tutorials() &&
           system && system->is_idle() && !bouquets_requested();
}

void ShopScreenFarm::update_farm_objects(float dt) {
    Farm* farm = game_ ? game_->current_farm() : nullptr;
    if (!farm) return;
    for (const auto& decoration : farm->decorations())
        if (decoration) decoration->update(dt);
    for (const auto& ridge : farm->ridges()) {
        if (!ridge) continue;
        ridge->update(dt);
        if (const auto& plant = ridge->vegetation()) plant->in_shop_update(dt);
    }
}

void ShopScreenFarm::on_calculate() {
    ProfileBlock scope("ShopScreenFarm::on_calculate()");
    VDBasicScreen::on_calculate();
    screens::ScreenSystem* system = host_->screen_system();
    dt_ = fw::app_frame_seconds();
    const bool top = top_of_stack(*this);
    if (top && ambient_player_) ambient_player_->update(dt_);
    // A show while the buttons still fade out (a dialog opened and closed within the fade)
    // is ignored: they come back once the fade has ended. A person's talk takes the clicks
    // itself and leaves the shop as it was under it.
    show_buttons(top || (game_ && top_screen_name(*game_) == kQuestDialogScreenName));
    if (bouquets_requested() && system) system->pop();
    // The reminder stays with this screen when the day begins before it has gone, and came
    // back over the next evening's bare field: it goes once no plant stands.
    if (top && game_) {
        const Farm* farm = game_->current_farm();
        if (farm && farm->planted_ridges_count() == 0) game_->compleate_tutorial("start_day_tutor");
    }
    if (idle_gate_open() && game_) {
        // "Your seedlings are planted": said only while a plant stands on the farm. A career
        // whose plants were all lost has the first plant's mark still, and the reminder
        // came over a bare field.
        const Farm* farm = game_->current_farm();
        if (start_day_hint_timer_ != 0.0f && game_->day_number() < 15 && game_->have_mark("first_vegetation") &&
            farm && farm->planted_ridges_count() > 0) {
            start_day_hint_timer_ -= dt_;
            if (start_day_hint_timer_ < 0.0f) {
                game_->force_start_tutorial("start_day_tutor");
                start_day_hint_timer_ = start_day_hint_period_;
            }
        }
        if (level_ups::check_level_ups(*game_)) return;
    }
    update_farm_objects(dt_);
    if (top && game_ && system) {
        if (const std::shared_ptr<Ridge> ridge = game_->planting_ridge()) {
            buy_vegetation_screen_ = std::make_shared<BuyVegetationScreen>(host_, *game_, ridge->center_position());
            system->push_over(buy_vegetation_screen_);
            return;
        }
        if (shop_control_ && shop_control_->menu_requested()) {
            shop_control_->clear_menu_request();
            game_menu_screen_ = std::make_shared<GameMenuScreen>(host_);
            system->push_over(game_menu_screen_);
            return;
        }
        if (refresh_items_pending_) {
            refresh_items_pending_ = false;
            if (shop_control_) shop_control_->fill_items();
        }
    }
    flying_texts_.show_over(game_, control());
    if (game_) show_ready_trophy(*this, *game_);
}

void register_shop_screen_farm() {
    TownScreenOpeners openers = town_screen_openers();
    openers.farm_shop = [](std::shared_ptr<ScreenHost> host,
                           std::function<void()> start_day) -> std::shared_ptr<screens::Screen> {
        return std::make_shared<ShopScreenFarm>(std::move(host), std::move(start_day));
    };
    openers.left_to_town = [](const screens::Screen& screen) {
        const auto* shop = dynamic_cast<const ShopScreenFarm*>(&screen);
        return shop && shop->left_to_town();
    };
    set_town_screen_openers(std::move(openers));
}

}  // namespace kolta::verdane
