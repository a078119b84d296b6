#include "verdane/widgets/global_shop_items_buttons.h"

#include "kolta/fw/dialogs/button_with_spots.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/shop/global_shop_items.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

constexpr int kLocations = 5;

std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring coloured(const wchar_t* colour, const std::wstring& text) {
    return L"#color=(" + std::wstring(colour) + L")" + text + L"#color=()";
}

// The current user's items in their list order, each with its prices.
std::vector<GlobalShopOffer> user_offers(Game& game) {
    std::vector<GlobalShopOffer> offers;
    User* user = game.user();
    if (!user) return offers;
    for (const auto& item : user->global_shop_items().items()) {
        if (!item) continue;
        offers.push_back({item, item->name(), item->is_bought(), item->prices()});
    }
    return offers;
}

}  // namespace

GlobalShopItemsButtonsControl::GlobalShopItemsButtonsControl(const std::string& path, Game* game, OfferSource source,
                                                             std::shared_ptr<VDResourceManager> resources)
    : fw::Control(path, fw::common_property_manager_id), game_(game),
      source_(source ? std::move(source) : OfferSource(&user_offers)), path_(path),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()) {
    name_text_ = std::make_unique<StaticTextSpotPropFarm>(*this, path + "/name_text", std::string(), resources_);
    price_text_ = std::make_unique<VDStaticTextMarkup>(path + "/price_text", fw::lang_property_manager_id, resources_);
    add_child(*price_text_);
    fw::FwPropertyHolder holder(path, fw::common_property_manager_id);
    const auto rebuild_after = [this](auto* field) {
        return properties::make_value_updater(field, [this] {
            if (ready_) rebuild_buttons();
        });
    };
    holder.vector_value("buttons_offsets", {0, 0}, rebuild_after(&buttons_offsets_));
    holder.vector_value("padding_offset", {0, 0}, rebuild_after(&padding_offset_));
    holder.int_value("count_columns", 1, rebuild_after(&count_columns_));
    ready_ = true;
    rebuild_buttons();
}

GlobalShopItemsButtonsControl::~GlobalShopItemsButtonsControl() = default;

void GlobalShopItemsButtonsControl::rebuild_buttons() {
    buttons_.clear();
    button_styles_.clear();
    shown_ = nullptr;
    offers_.clear();
    if (!game_ || count_columns_ < 0) return;
    offers_ = source_(*game_);
    // Zero columns would start every button on a row of its own, as one does.
    const int columns = std::max(1, count_columns_);
    const auto images = std::shared_ptr<fw::ImageLoader>(resources_, &resources_->image_loader());
    const auto check = resources_->image("global_shop", "data/global_shop_items/interface/check");
    int x = padding_offset_.x, y = padding_offset_.y, column = 0;
    for (std::size_t i = 0; i < offers_.size(); ++i) {
        const GlobalShopOffer& offer = offers_[i];
        bool can_pay = true;
        for (const auto& [location, amount] : offer.prices) can_pay = can_pay && game_->money_at(location) >= amount;
        const bool short_of_money = !offer.bought && !can_pay;
        const std::string style = path_ + (short_of_money ? "/button_style_not_enjoy_money" : "/button_style");
        auto button = std::make_shared<VDUniversalSpotButton>(*this, style, fw::common_property_manager_id, true,
                                                              resources_);
        button_styles_.push_back(style);
        if (auto icon = resources_->image("global_shop", "data/global_shop_items/" + offer.id))
            button->add_spot(std::make_shared<fw_game::gui::ImageButtonSpot>(
                icon, icon, icon, icon, path_ + "/button_style/icon_image", fw::common_property_manager_id, images, true));
        if (check && offer.bought)
            button->add_spot(std::make_shared<fw_game::gui::ImageButtonSpot>(
                check, check, check, check, path_ + "/button_style/check_image", fw::common_property_manager_id, images,
                true));
        button->set_position({x, y});
        button->set_on_activation([this, i](bool active) {
            show_item_info(active, i < offers_.size() ? &offers_[i] : nullptr);
        });
        button->set_on_click([this, i] {
            if (i < offers_.size() && on_item_click_) on_item_click_(offers_[i].item);
        });
        const auto size = button->get_dimensions();
        x += size.width + buttons_offsets_.x;
        if (++column > columns - 1) {
            column = 0;
            x = padding_offset_.x;
            y += size.height + buttons_offsets_.y;
        }
        buttons_.push_back(std::move(button));
    }
}

std::wstring GlobalShopItemsButtonsControl::price_markup(const GlobalShopOffer& offer) const {
    fw::Skin* skin = fw::skin();
    std::wstring line;
    for (const auto& [location, amount] : offer.prices) {
        const int have = game_ ? game_->money_at(location) : 0;
        TextParams params;
        if (have < amount) {
            params.set(L"%have%", coloured(L"FFFF0000", delimiter_int(have)));
            params.set(L"%delimiter%", coloured(L"FFFF0000", fw::skin_text("root/global_shop/price/@delimiter")));
            params.set(L"%need%", coloured(L"FFFF0000", delimiter_int(amount)));
        } else {
            params.set(L"%need%", coloured(L"FF00FF00", delimiter_int(amount)));
            params.set(L"%delimiter%", L"");
            params.set(L"%have%", L"");
        }
        params.set(L"%money_type%", L"%" + widen(location) + L"%");
        line += fw::skin_text("root/global_shop/price/@mask", params);
    }
    TextParams words;
    for (int n = 1; n <= kLocations; ++n) {
        const std::string name = "location_" + std::to_string(n);
        words.set(L"%" + widen(name) + L"%", fw::skin_text("root/" + name + "/money/@text"));
    }
    words.apply(line);
    TextParams label;
    label.set(L"%price%", line);
    return skin ? skin->get_text_replaced("root/global_shop/price/@label", label) : line;
}

void GlobalShopItemsButtonsControl::show_item_info(bool active, const GlobalShopOffer* offer) {
    fw::TextSpotProp& name = name_text_->text_spot();
    // The buttons hear of the cursor front first: moving from one button onto the next, the
    // next enters before the first leaves, and that leave must not wipe what the next shows.
    if (!active && offer && offer != shown_) return;
    if (!active || !offer) {
        shown_ = nullptr;
        price_text_->set_text(std::wstring());
        name.set_text_path(std::string());
        if (name.spot()) name.spot()->set_text(std::wstring());
        return;
    }
    shown_ = offer;
    price_text_->set_text(offer->bought ? std::wstring() : price_markup(*offer));
    name.set_text_path("root/global_shop_items/" + offer->id + "/@name");
}

}  // namespace kolta::verdane
