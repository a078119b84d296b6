#include "verdane/screens/between_days/sell_vegetation_screen.h"

#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/shop/shop_services.h"
#include "verdane/shop/water_storage.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = kSellVegetationLayout;

std::string at(const std::string& part) { return kLayout + "/" + part; }

std::shared_ptr<Fw::Image> picture(const std::string& name) {
    auto resources = VDResourceManager::instance();
    return resources ? resources->image(name) : nullptr;
}

// The kind the plant's upgrade turns it into: the first of its list; empty for none.
std::string upgrade_kind(const Vegetation& plant) {
    const auto kinds = split_semicolon_list(plant.upgrade_to_vegetation());
    return kinds.empty() ? std::string() : kinds.front();
}

bool upgradable(const Vegetation& plant) { return !upgrade_kind(plant).empty() && plant.can_buy_upgrade(); }

void set_text(StaticTextSpotPropFarm& control, const std::wstring& text) {
    if (auto spot = control.text_spot().spot()) spot->set_text(text);
}

}  // namespace

SellVegetationScreen::SellVegetationScreen(std::shared_ptr<ScreenHost> host, Game& game, std::shared_ptr<Ridge> ridge,
                                           int sell_price, math::Point2<int> start)
    : VDBasicScreen(host->screen_system(), kLayout, kSellVegetationScreenName), host_(std::move(host)), game_(game),
      ridge_(std::move(ridge)), sell_price_(sell_price),
      effect_(this, *host_, {start.x, start.y}, {0, 0}, {host_->width(), host_->height()}, kEffectTime) {
    fw::ScreenControl& root = control();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout);
    title_image_ = std::make_unique<fw::StaticImage>(root, at("back_title"), fw::lang_property_manager_id);
    back_image_ = std::make_unique<fw::StaticImage>(*background_, at("back_image"), fw::lang_property_manager_id);
    veg_image_ = std::make_unique<fw::StaticImage>(*background_, at("veg_image"), fw::lang_property_manager_id);
    foreground_image_ =
        std::make_unique<fw::StaticImage>(*background_, at("foreground_image"), fw::lang_property_manager_id);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, at("title_text"), at("@header"));
    veg_name_text_ = std::make_unique<StaticTextSpotPropFarm>(*background_, at("veg_name"), "");
    price_text_ = std::make_unique<StaticTextSpotPropFarm>(*background_, at("price_text"), "");
    upgrade_price_text_ = std::make_unique<StaticTextSpotPropFarm>(*background_, at("price_upgrade_text"), "");
    sell_button_ = std::make_unique<VDStringButton>(&root, at("sell"), fw::common_property_manager_id,
                                                    std::string("root/button/sell/@label"), false, -1, false);
    cancel_button_ = std::make_unique<VDStringButton>(&root, at("cancel"), fw::common_property_manager_id,
                                                      std::string("root/button/cancel/@label"), false, -1, false);
    blink_ = std::make_unique<BlinkControl>("root/common/blinking_not_enjoy_money");
    root.disable_dims_lower_screens();
    root.set_dimensions({host_->width(), host_->height()});
    if (auto image = picture("data/game/window_title")) title_image_->set_image(image);
    if (auto image = picture("data/game/buy_vegetation/f_buy_veg")) foreground_image_->set_image(image);
    if (auto image = picture("data/game/buy_vegetation/b_buy_veg")) back_image_->set_image(image);
    sell_button_->set_on_click([this] { on_sell(); });
    cancel_button_->set_on_click([this] { on_cancel(); });

    const std::shared_ptr<Vegetation> plant = ridge_ ? ridge_->vegetation() : nullptr;
    bool upgrade_shown = false;
    if (plant) {
        const std::string kind = plant->name();
        if (auto image = picture("data/vegetations/" + kind)) veg_image_->set_image(image);
        veg_name_text_->text_spot().set_text_path("root/item_names/@" + kind);
        TextParams params;
        params.set(L"%price%", delimiter_int(sell_price_));
        params.set(L"%money%", shop_text("root/" + game_.current_location() + "/money/@text"));
        set_text(*price_text_, shop_text("root/shop_screen_farm/sell_item_price/@text", params));
        if (upgradable(*plant)) {
            upgrade_price_ = shop_buy_price(&game_, plant->upgrade_cost());
            params.set(L"%price%", delimiter_int(upgrade_price_));
            // What the plant grows into, so that the player knows what the price buys.
            params.set(L"%vegetation%", shop_text("root/item_names/@" + upgrade_kind(*plant)));
            set_text(*upgrade_price_text_, shop_text("root/shop_screen_farm/upgrade_item_price/@text", params));
            // Money equal to the price already wears the no-money look, yet still pays.
            upgrade_look_ = upgrade_price_ < game_.money() ? "upgrade" : "upgrade_no_money";
            upgrade_button_ =
                std::make_unique<VDStringButton>(&root, at(upgrade_look_), fw::common_property_manager_id,
                                                 std::string("root/button/upgrade/@label"), false, -1, false);
            upgrade_button_->set_on_click([this] { on_upgrade(); });
            upgrade_shown = true;
        }
    }
    if (!upgrade_shown) upgrade_price_text_->set_visible(false);
    show_without_fade(true);
    if (auto spot = upgrade_price_text_->text_spot().spot()) upgrade_price_colour_ = spot->get_color();
    root.add_child(*blink_);
    if (!plant || !plant->can_sell()) {
        price_text_->set_visible(false);
        sell_button_->set_visible(false);
    }
}

SellVegetationScreen::~SellVegetationScreen() {
    // The game's flying texts outlive the pop-up.
    flying_texts_.give_back(control());
}

void SellVegetationScreen::close_once() {
    if (closing_) return;
    closing_ = true;
    close(true);
}

void SellVegetationScreen::on_sell() {
    if (closing_) return;
    if (on_sell_) on_sell_();
    close_once();
}

void SellVegetationScreen::on_cancel() { close_once(); }

void SellVegetationScreen::on_upgrade() {
    if (closing_ || !ridge_) return;
    const std::shared_ptr<Vegetation> plant = ridge_->vegetation();
    if (!plant || !upgradable(*plant)) return;
    if (game_.money() < upgrade_price_) {
        if (upgrade_button_) {
            const auto size = upgrade_button_->get_dimensions();
            const auto where = upgrade_button_->get_absolute_position();
            game_.feedback().on_no_money({where.x + size.width / 2, where.y + size.height / 2});
        }
        blink_->start();
        return;
    }
    game_.set_money_display(game_.money());
    game_.add_money(-upgrade_price_);
    const auto pivot = ridge_->pivot_point();
    game_.show_money_change(game_.money(), {static_cast<int>(pivot.x), static_cast<int>(pivot.y)});
    fw::play_sound("data/sounds/vegetation_upgrade", false, false);
    Inventory* plants = game_.inventory_manager(*plant).items(plant->kind());
    const std::string former = plant->name();
    const std::string location = ridge_->farm() ? ridge_->farm()->location() : plant->location();
    plant->init_kind(upgrade_kind(*plant), location);
    plant->create_functions();
    plant->after_upgrade(former);
    if (plants) plants->regroup();
    plant->update(0.0f);
    close_once();
}

void SellVegetationScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    flying_texts_.show_over(&game_, control());
    if (auto spot = upgrade_price_text_->text_spot().spot())
        spot->set_color(blink_->is_shown() ? upgrade_price_colour_ : Fw::Color(255, 0, 0, 255));
}

fw::ScreenEffect* SellVegetationScreen::make_open_effect() {
    effect_.set_closing(false);
    return &effect_;
}

fw::ScreenEffect* SellVegetationScreen::make_close_effect() {
    effect_.set_closing(true);
    return &effect_;
}

void register_sell_vegetation_screen() {
    set_sell_vegetation_screen_factory([](Game& game, const std::shared_ptr<Ridge>& ridge, int price,
                                          std::function<void(Vegetation&)> on_sell) -> std::shared_ptr<screens::Screen> {
        auto* session = dynamic_cast<GameSession*>(game.session());
        if (!session) return nullptr;
        const PointI mouse = game.mouse_position();
        auto screen = std::make_shared<SellVegetationScreen>(std::make_shared<SessionScreenHost>(*session), game, ridge,
                                                             price, math::Point2<int>{mouse.x, mouse.y});
        if (on_sell)
            screen->set_on_sell([on_sell = std::move(on_sell), ridge] {
                // The plant sold is the one on the ridge when the player confirms.
                if (const auto plant = ridge ? ridge->vegetation() : nullptr) on_sell(*plant);
            });
        return screen;
    });
}

}  // namespace kolta::verdane
