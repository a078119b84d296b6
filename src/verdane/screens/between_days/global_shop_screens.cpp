#include "verdane/screens/between_days/global_shop_screens.h"

#include <utility>

#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/screens/screen_system.h"
#include "kolta/text_params.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/shop/global_shop_items.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/global_money_holder.h"
#include "verdane/widgets/global_shop_items_buttons.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kShopLayout = "root/screens/global_shop_screen";
const std::string kBuyLayout = "root/screens/global_shop_buy_item_screen";

const std::wstring kRed = L"#color=(FFFF0000)";
const std::wstring kGreen = L"#color=(FF00FF00)";
const std::wstring kPlain = L"#color=()";

std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }


}  // namespace

std::wstring GlobalShopBuyItemScreen::price_text(Game& game, const GlobalShopItem& item) {
    std::wstring all;
    for (const auto& [location, need] : item.prices()) {
        const int have = game.money_at(location);
        TextParams params;
        if (have < need) {
            params.set(L"%have%", kRed + delimiter_int(have) + kPlain);
            params.set(L"%delimiter%", kRed + shop_text("root/global_shop/price/@delimiter") + kPlain);
            params.set(L"%need%", kRed + delimiter_int(need) + kPlain);
        } else {
            params.set(L"%need%", kGreen + delimiter_int(need) + kPlain);
            params.set(L"%delimiter%", L"");
            params.set(L"%have%", L"");
        }
        params.set(L"%money_type%", L"%" + widen(location) + L"%");
        all += shop_text("root/global_shop/price/@mask", params);
    }
    TextParams words;
    for (int i = 1; i <= 5; ++i) {
        const std::string location = "location_" + std::to_string(i);
        words.set(L"%" + widen(location) + L"%", shop_text("root/" + location + "/money/@text"));
    }
    words.apply(all);
    TextParams label;
    label.set(L"%price%", all);
    return shop_text("root/global_shop/price/@label", label);
}

GlobalShopBuyItemScreen::GlobalShopBuyItemScreen(std::shared_ptr<ScreenHost> host, Game& game,
                                                 std::shared_ptr<GlobalShopItem> item)
    : VDBasicScreen(host->screen_system(), kBuyLayout, kGlobalShopBuyItemScreenName),
      host_(std::move(host)),
      game_(game),
      item_(std::move(item)) {
    fw::ScreenControl& root = control();
    auto resources = host_->resources();
    const bool owned = item_->is_bought();
    const bool affordable = owned || item_->can_afford();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kBuyLayout, resources);
    buy_button_ = std::make_unique<VDStringButton>(&root, kBuyLayout + (affordable ? "/buy" : "/buy_not_enjoy_money"),
                                                   fw::common_property_manager_id,
                                                   std::string("root/button/buy/@label"), false, -1, false, resources);
    cancel_button_ = std::make_unique<VDStringButton>(&root, kBuyLayout + "/cancel", fw::common_property_manager_id,
                                                      std::string("root/button/cancel/@label"), false, -1, false,
                                                      resources);
    ok_button_ = std::make_unique<VDStringButton>(&root, kBuyLayout + "/ok", fw::common_property_manager_id,
                                                  std::string("root/button/ok/@label"), false, -1, false, resources);
    title_image_ = std::make_unique<fw::StaticImage>(root, kBuyLayout + "/back_title", fw::lang_property_manager_id);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, kBuyLayout + "/title_text",
                                                           item_->name_text_path(), resources);
    bg_image_ = std::make_unique<fw::StaticImage>(*background_, kBuyLayout + "/bg_image", fw::lang_property_manager_id);
    item_image_ =
        std::make_unique<fw::StaticImage>(*background_, kBuyLayout + "/item_image", fw::lang_property_manager_id);
    fg_image_ = std::make_unique<fw::StaticImage>(*background_, kBuyLayout + "/fg_image", fw::lang_property_manager_id);
    price_text_ = std::make_unique<VDStaticTextMarkup>(kBuyLayout + "/price_text", fw::lang_property_manager_id,
                                                       resources);
    background_->add_child(*price_text_);
    description_ = std::make_unique<StaticTextSpotPropFarm>(*background_, kBuyLayout + "/description", std::string(),
                                                            resources);
    blink_ = std::make_unique<BlinkControl>("root/common/blinking_not_enjoy_money");
    root.add_child(*blink_);
    root.set_dimensions({host_->width(), host_->height()});

    if (game_.name() != "adventure") {
        buy_button_->set_enabled(false);
        adventure_only_text_ = std::make_unique<VDStaticTextMarkup>(
            kBuyLayout + "/can_buy_only_adventure_mode_text", fw::lang_property_manager_id, resources);
        adventure_only_text_->set_text(shop_text("root/hint/can_buy_only_adventure_mode_text/@text"));
        if (!owned) root.add_child(*adventure_only_text_);
    }
    buy_button_->set_on_click([this] { on_buy(); });
    cancel_button_->set_on_click([this] { close(true); });
    ok_button_->set_on_click([this] { close(true); });

    if (auto image = image_or_none(resources, "data/game/window_title")) title_image_->set_image(image);
    if (auto image = image_or_none(resources, "data/global_shop_items/interface/b_buy_item"))
        bg_image_->set_image(image);
    if (auto image = image_or_none(resources, "data/global_shop_items/" + item_->name())) item_image_->set_image(image);
    if (auto image = image_or_none(resources, "data/global_shop_items/interface/f_buy_item"))
        fg_image_->set_image(image);
    description_->text_spot().spot()->set_text(shop_text(item_->desc_text_path(), item_->description_params()));
    price_text_->set_text(price_text(game_, *item_));

    buy_button_->set_visible(!owned);
    cancel_button_->set_visible(!owned);
    price_text_->set_visible(!owned);
    ok_button_->set_visible(owned);
    price_color_ = price_text_->get_markup().get_color();
    money_ = std::make_unique<GlobalMoneyHolderControl>(kGlobalMoneyHolderPath, &game_, resources);
}

GlobalShopBuyItemScreen::~GlobalShopBuyItemScreen() = default;

void GlobalShopBuyItemScreen::on_focus() {
    VDBasicScreen::on_focus();
    control().add_child(*money_);
}

void GlobalShopBuyItemScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (item_->is_bought()) return;
    price_text_->get_markup().set_color(blink_->is_shown() ? price_color_ : Fw::Color(255, 0, 0, 255));
}

void GlobalShopBuyItemScreen::on_buy() {
    if (game_.name() != "adventure") return;
    if (item_->can_afford() && item_->buy()) {
        close(true);
        return;
    }
    blink_->start();
}

GlobalShopScreen::GlobalShopScreen(std::shared_ptr<ScreenHost> host, Game& game)
    : VDBasicScreen(host->screen_system(), kShopLayout, kGlobalShopScreenName), host_(std::move(host)), game_(game) {
    fw::ScreenControl& root = control();
    auto resources = host_->resources();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kShopLayout, resources);
    ok_button_ = std::make_unique<VDStringButton>(&root, kShopLayout + "/ok", fw::common_property_manager_id,
                                                  std::string("root/button/ok/@label"), false, -1, false, resources);
    title_image_ = std::make_unique<fw::StaticImage>(root, kShopLayout + "/back_title", fw::lang_property_manager_id);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, kShopLayout + "/title_text",
                                                           "root/titles/@global_shop_screen", resources);
    items_control_ = std::make_unique<GlobalShopItemsButtonsControl>(
        kShopLayout + "/global_shop_items_buttons_control", &game_, GlobalShopItemsButtonsControl::OfferSource{},
        resources);
    background_->add_child(*items_control_);
    root.set_dimensions({host_->width(), host_->height()});
    ok_button_->set_on_click([this] { close(true); });
    items_control_->set_on_item_click([this](const std::shared_ptr<GlobalShopItem>& item) { open_buy_item_screen(item); });
    if (auto image = image_or_none(resources, "data/game/window_title")) title_image_->set_image(image);
    money_ = std::make_unique<GlobalMoneyHolderControl>(kGlobalMoneyHolderPath, &game_, resources);
}

GlobalShopScreen::~GlobalShopScreen() = default;

void GlobalShopScreen::on_focus() {
    VDBasicScreen::on_focus();
    buy_item_screen_.reset();
    items_control_->rebuild_buttons();
    control().add_child(*money_);
}

void GlobalShopScreen::open_buy_item_screen(const std::shared_ptr<GlobalShopItem>& item) {
    if (!item) return;
    buy_item_screen_ = std::make_shared<GlobalShopBuyItemScreen>(host_, game_, item);
    if (auto* system = host_->screen_system()) system->push_over(buy_item_screen_);
}

}  // namespace kolta::verdane
