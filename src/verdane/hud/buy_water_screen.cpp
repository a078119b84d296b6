#include "verdane/hud/buy_water_screen.h"

#include <algorithm>

#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/town.h"
#include "verdane/farm/farm.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/items.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/shop/shop_services.h"
#include "verdane/shop/water_storage.h"
#include "verdane/widgets/capacity_count_control.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* layout = "root/controls/buy_water";

std::string at(const char* part) { return std::string(layout) + "/" + part; }

// Where the money paid for water rises from: above the tank's count and its Buy button,
// which stand over the tank's centre, so that the amount passes over neither (the count
// hides under the water window and shows again as the window closes); the centre where the
// count is not placed.
PointI money_change_origin(Farm& farm) {
    const WaterStorageObj& tank = farm.water_storage();
    const fw::Control* count = tank.count_control();
    if (!count || !count->get_parent()) return tank.center();
    constexpr int kGap = 16;
    const auto corner = count->get_absolute_position();
    return {corner.x + count->get_dimensions().width / 2, corner.y - kGap};
}

}  // namespace

// The root control is the window, placed and sized by its layout.
BuyWaterScreen::BuyWaterScreen(Game& game) : VDBasicScreen(nullptr, layout, kBuyWaterScreenName), game_(game) {
    fw::ScreenControl& root = control();
    background_ = std::make_unique<ScreenBackGroundControl>(root, layout);
    title_image_ = std::make_unique<fw::StaticImage>(root, at("back_title"), fw::lang_property_manager_id);
    blink_ = std::make_unique<BlinkControl>("root/common/blinking_not_enjoy_money");
    root.add_child(*blink_);
    if (auto resources = VDResourceManager::instance())
        if (auto picture = resources->image("data/game/window_title")) title_image_->set_image(picture);
    header_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, at("header_text"), at("header/@text"));
    desc_text_ = std::make_unique<StaticTextSpotPropFarm>(*background_, at("desc"), "root/buy_water/@desc");
    water_text_ = std::make_unique<StaticTextSpotPropFarm>(*background_, at("water"), "");
    price_text_ = std::make_unique<StaticTextSpotPropFarm>(*background_, at("water_price"), "");
    buy_all_button_ = std::make_unique<VDStringButton>(background_.get(), at("buy_all"), fw::common_property_manager_id,
                                                       "root/button/buy_water_all/@label", false, -1, false);
    buy_all_button_->set_on_click([this] { buy_all(); });
    exit_button_ = std::make_unique<VDStringButton>(&root, at("exit"), fw::common_property_manager_id,
                                                    "root/button/buy_water_exit/@label", false, -1, false);
    exit_button_->set_on_click([this] { close_once(); });
    refresh_buttons();
    refresh_texts();
    set_shown_by_push(true);
    price_color_ = price_text_->text_spot().spot()->get_color();
    flying_texts_.show_over(&game_, root);
    post_shop_statistics("buy_water");
}

BuyWaterScreen::~BuyWaterScreen() {
    // The game's flying texts outlive the dialog.
    flying_texts_.give_back(control());
}

int BuyWaterScreen::unit_price() const { return base_water_price(game_); }

int BuyWaterScreen::water_held() const {
    const Water water;
    return game_.inventory_manager(water).items_count(water);
}

bool BuyWaterScreen::tank_full() const { return Water().is_full(&game_); }

void BuyWaterScreen::close_once() {
    if (closing_) return;
    closing_ = true;
    // Made over a full tank, the window is not on a screen stack yet: it leaves once it is.
    if (!system()) {
        close_when_pushed_ = true;
        return;
    }
    close(true);
}

void BuyWaterScreen::refresh_buttons() {
    const int price = std::max(1, unit_price());
    const int money = game_.money();
    buy_button_.reset();
    buy_button_ = std::make_unique<VDStringButton>(background_.get(), at(money < price ? "buy_not_enjoy_money" : "buy"),
                                                   fw::common_property_manager_id, "root/button/buy_water/@label",
                                                   false, -1, false);
    buy_button_->set_on_click([this] { buy(); });
    buy_all_button_->set_enabled(money >= price && !tank_full());
    // A purchase that fills the tank ends the dialog.
    if (tank_full()) close_once();
}

void BuyWaterScreen::refresh_texts() {
    const std::string location = game_.current_location();
    TextParams price;
    price.set(L"%price%", std::to_wstring(std::max(1, unit_price())));
    price.set(L"%money%", shop_text("root/" + location + "/money/@text"));
    price_text_->text_spot().spot()->set_text(shop_text("root/button/water_price/@label", price));
    Farm* farm = game_.current_farm();
    TextParams water;
    water.set(L"%current%", std::to_wstring(water_held()));
    water.set(L"%total%", std::to_wstring(farm ? farm->water_capacity() : 0));
    water_text_->text_spot().spot()->set_text(shop_text("root/buy_water/@water", water));
}

void BuyWaterScreen::pay(float cost) {
    if (game_.bonuses().buy_items_cheap > random_between(0.0f, 1.0f)) {
        cost *= 0.5f;
        game_.feedback().on_perk_chance_buy_items_cheap(game_.mouse_position());
    }
    game_.set_money_display(game_.money());
    game_.add_money(-static_cast<int>(cost + 0.5f));
    Farm* farm = game_.current_farm();
    game_.show_money_change(game_.money(), farm ? money_change_origin(*farm) : game_.mouse_position());
}

void BuyWaterScreen::buy() {
    // The button lives until the next frame's refresh: a full tank takes no more.
    if (tank_full()) {
        needs_refresh_ = true;
        return;
    }
    const int price = std::max(1, unit_price());
    if (game_.money() < price) {
        post_shop_statistics("buy_water&to=no_money");
        const auto size = buy_button_->get_dimensions();
        const auto where = buy_button_->get_absolute_position();
        game_.feedback().on_no_money({where.x + size.width / 2, where.y + size.height / 2});
        blink_->start();
    } else {
        post_shop_statistics("buy_water&to=buy");
        fw::play_sound("data/sounds/buy_water", false, false);
        game_.add_item(std::make_shared<Water>());
        pay(static_cast<float>(price));
    }
    if (Farm* farm = game_.current_farm()) farm->water_storage().update_progress();
    needs_refresh_ = true;
}

void BuyWaterScreen::buy_all() {
    post_shop_statistics("buy_water&to=buy_all");
    fw::play_sound("data/sounds/buy_water_all", false, false);
    Farm* farm = game_.current_farm();
    const int free = std::max(0, (farm ? farm->water_capacity() : 0) - water_held());
    const int price = std::max(1, unit_price());
    const int affordable = static_cast<int>(static_cast<float>(game_.money()) / static_cast<float>(price));
    const int units = std::min(free, std::max(0, affordable));
    float cost = 0.0f;
    for (int i = 0; i < units; ++i) {
        game_.add_item(std::make_shared<Water>());
        cost += static_cast<float>(std::max(1, unit_price()));
    }
    pay(cost);
    needs_refresh_ = true;
    if (farm) farm->water_storage().update_progress();
    close_once();
}

void BuyWaterScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    ProfileBlock scope("BuyWaterScreen::on_calculate");
    if (close_when_pushed_ && system()) {
        close_when_pushed_ = false;
        close(true);
        return;
    }
    price_text_->text_spot().spot()->set_color(blink_->is_shown() ? price_color_ : Fw::Color(255, 0, 0, 255));
    flying_texts_.show_over(&game_, control());
    if (!needs_refresh_) return;
    needs_refresh_ = false;
    refresh_buttons();
    refresh_texts();
}

void BuyWaterScreen::on_focus() {
    VDBasicScreen::on_focus();
    if (auto town = game_.current_town())
        if (auto* quests = town->quest_manager()) quests->update();
}

void register_buy_water_screen() {
    set_buy_water_screen_factory([](Game& game) { return std::make_shared<BuyWaterScreen>(game); });
}

}  // namespace kolta::verdane
