#include "verdane/widgets/farm_shop_extras.h"

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/profiler.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/shop/farm_str_button.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/image_spot_prop.h"

namespace kolta::verdane {

namespace {

void draw_spot(const std::shared_ptr<fw::TextSpotProp>& text, Fw::Graphics* g) {
    if (text && text->spot()) text->spot()->draw(g);
}

}  // namespace

SellShopVegetation::SellShopVegetation(std::shared_ptr<Fw::Image> picture, const std::wstring& name,
                                       const std::wstring& price, std::shared_ptr<VDResourceManager> resources)
    : fw::Control("root/sell_shop", fw::lang_property_manager_id) {
    image_spot_ = std::make_unique<ImageSpotProp>(*this, "root/sell_shop/image", "image", resources);
    name_text_ = construct_text_spot_prop_farm(this, "root/sell_shop/item_name_text", fw::lang_property_manager_id,
                                               fw::lang_property_manager_id, resources);
    price_text_ = construct_text_spot_prop_farm(this, "root/sell_shop/item_name_price", fw::lang_property_manager_id,
                                                fw::lang_property_manager_id, resources);
    sell_button_ = std::make_unique<FarmStrButton>(*this, "root/sell_shop/sell_button", "root/button/normal");
    cancel_button_ = std::make_unique<FarmStrButton>(*this, "root/sell_shop/cancel_button", "root/button/normal");
    if (name_text_ && name_text_->spot()) name_text_->spot()->set_text(name);
    if (price_text_ && price_text_->spot()) price_text_->spot()->set_text(price);
    sell_button_->set_text(fw::skin_text("root/button/sell/@label"));
    cancel_button_->set_text(fw::skin_text("root/button/cancel/@label"));
    if (picture && image_spot_->spot()) {
        image_spot_->spot()->set_image(picture);
        image_spot_->set_dimensions(picture->GetWidth(), picture->GetHeight());
    }
}

SellShopVegetation::~SellShopVegetation() = default;

void SellShopVegetation::set_on_sell(std::function<void()> on_sell) {
    on_sell_ = on_sell;
    sell_button_->set_on_click(std::move(on_sell));
}

void SellShopVegetation::set_on_cancel(std::function<void()> on_cancel) {
    on_cancel_ = on_cancel;
    cancel_button_->set_on_click(std::move(on_cancel));
}

fw::VotingResult SellShopVegetation::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::PositionEvent*>(&event) || dynamic_cast<const fw::SelectPressEvent*>(&event) ||
           dynamic_cast<const fw::KeyPressEvent*>(&event);
}

fw::HandlingResult SellShopVegetation::process_event(const fw::events::Event& event) {
    if (const auto* key = dynamic_cast<const fw::KeyPressEvent*>(&event)) {
        if (key->key() == 27 && on_cancel_) on_cancel_();
        else if (key->key() == 13 && sell_button_->is_enabled() && on_sell_) on_sell_();
    }
    return true;
}

void SellShopVegetation::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("SellShopVegetation::on_draw");
    if (image_spot_->spot()) image_spot_->spot()->draw(g);
    draw_spot(name_text_, g);
    draw_spot(price_text_, g);
}

StartNewDayControl::StartNewDayControl(std::function<void()> on_start, std::shared_ptr<VDResourceManager> resources)
    : on_start_(std::move(on_start)) {
    if (!resources) resources = VDResourceManager::instance();
    holder_ = std::make_unique<fw::PropertyControlHolder>(*this, "root/shop_screen_farm/start_new_day",
                                                          fw::common_property_manager_id);
    start_button_ = std::make_unique<FarmStrButton>(*this, "root/shop_screen_farm/start_new_day/start",
                                                    "root/button_styles/menu_small");
    start_button_->set_text(fw::skin_text("root/button/start_new_day/@label"));
    background_ = resources->image("data/buttons/back");
    start_button_->set_on_click([this] {
        if (on_start_) on_start_();
    });
}

StartNewDayControl::~StartNewDayControl() = default;

void StartNewDayControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("StartNewDayControl::on_draw");
    if (background_) g->DrawImage(background_.get(), 0, 0);
}

StorageFullSignControl::StorageFullSignControl(const std::string& location, const std::string& sign,
                                               std::shared_ptr<VDResourceManager> resources) {
    if (!resources) resources = VDResourceManager::instance();
    text_ = construct_text_spot_prop_farm(this, "root/locations/farm_signs/" + sign, fw::lang_property_manager_id,
                                          fw::lang_property_manager_id, resources);
    if (text_) text_->set_text_path("root/common/@" + sign);
    holder_ = std::make_unique<fw::PropertyControlHolder>(*this, "root/locations/" + location + "/farm/" + sign,
                                                          fw::common_property_manager_id);
    holder_->value("image", "", properties::make_property_value_updater<const std::string&>(
                                    [this, resources](const std::string& name) {
                                        if (name.empty()) return;
                                        auto image = resources->image(name);
                                        if (!image) return;
                                        picture_ = image;
                                        set_dimensions({image->GetWidth(), image->GetHeight()});
                                    }));
}

StorageFullSignControl::~StorageFullSignControl() = default;

void StorageFullSignControl::start_blink() {
    blink_timer_ = blink_period_;
    blinks_left_ = kBlinks;
    set_visible(true);
}

void StorageFullSignControl::update_blink(float seconds) {
    if (blinks_left_ <= 0 || blink_timer_ == 0.0f) return;
    blink_timer_ -= seconds;
    if (blink_timer_ > 0.0f) return;
    --blinks_left_;
    blink_timer_ = blink_period_;
    set_visible(!is_visible());
}

void StorageFullSignControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("StorageFullSignControl::on_draw");
    if (picture_) g->DrawImage(picture_.get(), 0, 0);
    draw_spot(text_, g);
}

}  // namespace kolta::verdane
