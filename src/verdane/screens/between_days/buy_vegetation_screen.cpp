#include "verdane/screens/between_days/buy_vegetation_screen.h"

#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/town.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/screens/between_days/quest_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/shop/ridges_shop_item.h"
#include "verdane/shop/shop_services.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/image_spot_prop.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = kBuyVegetationLayout;
const std::string kButtons = kLayout + "/buy_buttons_panel/buttons/";
constexpr const char* kBuyLabel = "root/button/buy_vegetation/@label";
constexpr const char* kCancelLabel = "root/button/cancel_buy_vegetation/@label";

std::string at(const std::string& part) { return kLayout + "/" + part; }


}  // namespace

BuyVegetationScreen::BuyVegetationScreen(std::shared_ptr<ScreenHost> host, Game& game, math::Point2<int> start)
    : VDBasicScreen(host->screen_system(), kLayout, kBuyVegetationScreenName), host_(std::move(host)), game_(game),
      effect_(this, *host_, {start.x, start.y}, {0, 0}, {host_->width(), host_->height()}, kEffectTime) {
    fw::ScreenControl& root = control();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout);
    title_image_ = std::make_unique<fw::StaticImage>(root, at("back_title"), fw::lang_property_manager_id);
    back_image_ = std::make_unique<fw::StaticImage>(*background_, at("back_image"), fw::lang_property_manager_id);
    plant_image_ = std::make_unique<fw::StaticImage>(*background_, at("veg_image"), fw::lang_property_manager_id);
    foreground_image_ =
        std::make_unique<fw::StaticImage>(*background_, at("foreground_image"), fw::lang_property_manager_id);
    blink_ = std::make_unique<BlinkControl>("root/common/blinking_not_enjoy_money");
    root.set_dimensions({host_->width(), host_->height()});
    if (auto image = image_or_none("data/game/window_title")) title_image_->set_image(image);
    if (auto image = image_or_none("data/game/buy_vegetation/f_buy_veg")) foreground_image_->set_image(image);
    if (auto image = image_or_none("data/game/buy_vegetation/b_buy_veg")) back_image_->set_image(image);
    header_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, at("header_text"), at("header/@text"));
    price_text_ = std::make_unique<StaticTextSpotPropFarm>(*background_, at("price"), "");
    description_text_ = std::make_unique<StaticTextSpotPropFarm>(*background_, at("veg_opisanie"), "");
    name_text_ = std::make_unique<StaticTextSpotPropFarm>(*background_, at("veg_name"), "");
    make_buy_button(false);
    cancel_button_ = std::make_unique<VDStringButton>(&root, at("cancel_button"), fw::common_property_manager_id,
                                                      std::string(kCancelLabel), false, -1, false,
                                                      host_->resources());
    cancel_button_->set_on_click([this] { on_cancel(); });
    // The entries stack in a plain control that scrolls in the panel laid out at
    // "buy_buttons_panel".
    panel_ = std::make_unique<fw::ScrollablePanel>();
    init_scroll_panel(*panel_);
    panel_holder_ =
        std::make_unique<fw::PropertyControlHolder>(*panel_, at("buy_buttons_panel"), fw::common_property_manager_id);
    entries_ = std::make_unique<fw::Control>();

    const int y_offset = fw::FwPropertyHolder(at("buy_buttons_panel"), fw::common_property_manager_id)
                             .int_value("y_offset", 0);
    int y = 0;
    int index = 0;
    Farm* farm = game_.current_farm();
    if (farm)
        for (const std::string& kind : farm->buy_vegetation_set()) {
            Entry& entry = plants_[index];
            entry.kind = kind;
            entry.plant = std::make_shared<Vegetation>(kind);
            entry.plant->init_kind(kind, game_.current_location());
            entry.plant->create_functions();
            const bool short_of_money = game_.money() < price(index);
            make_entry_button(index, short_of_money ? "back_no_money" : "back", "text", y);
            const int height = entry.button->get_dimensions().height;
            entries_->set_dimensions({panel_->get_dimensions().width, y + height});
            y += height + y_offset;
            ++index;
        }
    panel_->set_content(entries_.get());
    background_->add_child(*panel_);
    if (!plants_.empty()) {
        selected_ = 0;
        update_selection();
    }
    update_buy_button();
    show_without_fade(true);
    root.add_child(*blink_);
    if (auto spot = price_text_->text_spot().spot()) price_color_ = spot->get_color();
}

BuyVegetationScreen::~BuyVegetationScreen() {
    // The game's flying texts outlive the window.
    flying_texts_.give_back(control());
    for (auto& [index, entry] : plants_) entry.button.reset();
    if (panel_) panel_->set_content(nullptr);
}

int BuyVegetationScreen::price(int index) const {
    const auto found = plants_.find(index);
    return found == plants_.end() ? 0 : vegetation_buy_price(&game_, found->second.kind);
}

const std::string& BuyVegetationScreen::kind(int index) const {
    static const std::string none;
    const auto found = plants_.find(index);
    return found == plants_.end() ? none : found->second.kind;
}

VDStringButton* BuyVegetationScreen::entry_button(int index) const {
    const auto found = plants_.find(index);
    return found == plants_.end() ? nullptr : found->second.button.get();
}

std::string BuyVegetationScreen::entry_look(int index) const {
    const auto found = plants_.find(index);
    return found == plants_.end() ? std::string() : found->second.look;
}

void BuyVegetationScreen::make_entry_button(int index, const std::string& look, const std::string& text_look, int y) {
    Entry& entry = plants_[index];
    // The old button leaves the list first; the new one takes its place.
    entry.button.reset();
    entry.look = look;
    const std::wstring label = shop_text("root/item_names/@" + entry.kind);
    entry.button = std::make_unique<VDStringButton>(entries_.get(), kButtons + look, fw::common_property_manager_id,
                                                    label, false, -1, false, host_->resources());
    if (text_look != "text") entry.button->set_text(label);
    entry.button->set_position({0, y});
    entry.button->set_on_click([this, index] { on_select(index); });
}

void BuyVegetationScreen::make_buy_button(bool no_money) {
    buy_button_.reset();
    buy_button_ = std::make_unique<VDStringButton>(&control(),
                                                   at(no_money ? "buy_button_not_enjoy_money" : "buy_button"),
                                                   fw::common_property_manager_id, std::string(kBuyLabel), false, -1,
                                                   false, host_->resources());
    buy_button_->set_on_click([this] { on_buy(); });
    no_money_look_ = no_money;
}

void BuyVegetationScreen::update_buy_button() {
    buy_button_->set_enabled(false);
    if (selected_ == -1) return;
    const bool short_of_money = game_.money() < price(selected_);
    if (short_of_money != no_money_look_) make_buy_button(short_of_money);
    buy_button_->set_enabled(true);
}

void BuyVegetationScreen::update_selection() {
    if (shown_ == selected_) return;
    if (shown_ != -1 && plants_.count(shown_)) {
        const int y = plants_[shown_].button->get_position().y;
        make_entry_button(shown_, game_.money() < price(shown_) ? "back_no_money" : "back", "text", y);
    }
    shown_ = selected_;
    product_images_.clear();
    if (selected_ == -1 || !plants_.count(selected_)) return;
    const Entry& entry = plants_[selected_];
    const int cost = price(selected_);
    TextParams params;
    params.set(L"%price%", delimiter_int(cost));
    params.set(L"%money%", shop_text("root/" + game_.current_location() + "/money/@text"));
    params.set(L"%have%", delimiter_int(game_.money()));
    // A kind dearer than the purse says so beside its red entry.
    const bool short_of_money = game_.money() < cost;
    if (auto spot = price_text_->text_spot().spot())
        spot->set_text(shop_text(short_of_money ? "root/shop_screen_farm/buy_veg_buy/@short_text"
                                                : "root/shop_screen_farm/buy_veg_buy/@text",
                                 params));
    description_text_->text_spot().set_text_path("root/vegetation/" + entry.kind + "/@description");
    name_text_->text_spot().set_text_path("root/item_names/@" + entry.kind);
    if (auto image = image_or_none("data/vegetations/" + entry.kind)) plant_image_->set_image(image);
    // The skin gives each numbered slot its picture and place: the count of products
    // decides how many slots show.
    const auto products = split_semicolon_list(entry.plant->products_for_buy());
    for (std::size_t n = 1; n <= products.size(); ++n)
        product_images_.push_back(std::make_unique<ImageSpotProp>(
            control(), at("proucts_images/product_" + std::to_string(n)), "product_" + std::to_string(n)));
    const int y = entry.button->get_position().y;
    make_entry_button(selected_, short_of_money ? "back_selected_no_money" : "back_selected", "text_selected", y);
}

bool BuyVegetationScreen::tutorial_dialog_here() const { return host_->tutorial().dialog_running() && is_top(); }

void BuyVegetationScreen::on_select(int index) {
    VDTutorialManager* tutorials = game_.tutorial_manager();
    if (index == selected_ && (!tutorials || tutorials->current_tutorial().empty())) on_buy();
    if (closing_) return;
    selected_ = index;
    if (index != -1) game_.compleate_tutorial("buy_first_veg");
}

void BuyVegetationScreen::close_once() {
    if (closing_) return;
    closing_ = true;
    game_.set_planting_ridge(nullptr);
    close(true);
}

void BuyVegetationScreen::on_cancel() {
    post_screen_statistics("buy_vegetation&buy=none");
    if (tutorial_dialog_here() || closing_) return;
    close_once();
}

void BuyVegetationScreen::on_buy() {
    game_.compleate_tutorial("buy_first_veg_2");
    if (tutorial_dialog_here() || selected_ == -1 || closing_ || !plants_.count(selected_)) return;
    const int cost = price(selected_);
    if (cost > game_.money()) {
        const auto size = buy_button_->get_dimensions();
        const auto where = buy_button_->get_absolute_position();
        game_.feedback().on_no_money({where.x + size.width / 2, where.y + size.height / 2});
        blink_->start();
        post_screen_statistics("buy_vegetation&buy=no_money");
        return;
    }
    // The ridge may have gone while the window was up: nothing is bought or charged.
    const std::shared_ptr<Ridge> ridge = game_.planting_ridge();
    if (!ridge || ridge->vegetation()) {
        close_once();
        return;
    }
    Entry& entry = plants_[selected_];
    post_screen_statistics("buy_vegetation&buy=" + entry.kind);
    game_.set_mark("first_vegetation");
    fw::play_sound("data/sounds/vegetation_buy", false, false);
    game_.add_item(entry.plant);
    const PointI at_plant = ridge->center_position();
    float charge = static_cast<float>(cost);
    if (game_.bonuses().buy_items_cheap > random_between(0.0f, 1.0f)) {
        charge *= 0.5f;
        game_.feedback().on_perk_chance_buy_items_cheap(at_plant);
    }
    game_.set_money_display(game_.money());
    game_.add_money(-static_cast<int>(charge + 0.5f));
    ridge->set_vegetation(entry.plant);
    entry.plant->set_ridge(ridge.get(), game_.current_location());
    game_.show_money_change(game_.money(), at_plant);
    close_once();
}

void BuyVegetationScreen::on_focus() {
    VDBasicScreen::on_focus();
    if (auto town = game_.current_town())
        if (auto* quests = town->quest_manager()) quests->update();
}

void BuyVegetationScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    ProfileBlock scope("BuyVegetationScreen::on_calculate");
    update_buy_button();
    update_selection();
    if (auto town = game_.current_town())
        if (auto* quests = town->quest_manager()) quests->update();
    flying_texts_.show_over(&game_, control());
    if (auto spot = price_text_->text_spot().spot())
        spot->set_color(blink_->is_shown() ? price_color_ : Fw::Color(255, 0, 0, 255));
}

fw::ScreenEffect* BuyVegetationScreen::make_open_effect() {
    effect_.set_closing(false);
    return &effect_;
}

fw::ScreenEffect* BuyVegetationScreen::make_close_effect() {
    effect_.set_closing(true);
    return &effect_;
}

}  // namespace kolta::verdane
