#include "verdane/widgets/shop_items_panel.h"

#include <algorithm>
#include <cmath>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/gui/controls/macos_like_panel.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/profiler.h"

#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/controllers.h"
#include "verdane/shop/shop_item.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/shop_control.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* kPanelPath = "root/shop/shop_items_control";
constexpr const char* kCardPath = "root/shop/shop_items_control/item_info_control";

const char* const kButtonPictures[6] = {
    "data/buttons/round_medival_button_normal",     "data/buttons/round_medival_button_active",
    "data/buttons/round_medival_button_selected",   "data/buttons/round_medival_button_red_normal",
    "data/buttons/round_medival_button_red_active", "data/buttons/round_medival_button_red_selected",
};

bool point_in(const fw::Control& control, const PointI& p) {
    const auto at = control.get_absolute_position();
    const auto size = control.get_dimensions();
    return p.x >= at.x && p.x < at.x + size.width && p.y >= at.y && p.y < at.y + size.height;
}

void write_text(Fw::Graphics* g, const std::shared_ptr<Fw::Font>& font, const std::wstring& text, int x, int y,
                const Fw::Color& color) {
    const Fw::Color previous = g->GetColor();
    g->SetFont(font);
    g->SetColor(color);
    g->DrawString(text, x, y);
    g->SetColor(previous);
}

}  // namespace

// ---------------------------------------------------------------------------------------

ShopItemInfoControl::ShopItemInfoControl(Game* game, ShopControl* shop, std::shared_ptr<VDResourceManager> resources)
    : fw::Control(kCardPath, fw::lang_property_manager_id),
      shop_(shop),
      game_(game),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()) {
    const std::string card(kCardPath);
    frame_ = std::make_unique<ScreenBackGroundControl>(*this, card, resources_);
    image_frame_ = std::make_unique<ScreenBackGroundControl>(*frame_, card + "/image_back", resources_);
    holder_ = std::make_unique<fw::FwPropertyHolder>(kCardPath, fw::lang_property_manager_id);
    title_image_ = std::make_unique<fw::StaticImage>(*this, card + "/back_title", fw::lang_property_manager_id);
    if (resources_)
        if (auto image = resources_->image("data/game/window_title")) title_image_->set_image(image);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, card + "/back_title/text", "", resources_);
    price_text_ = std::make_unique<StaticTextSpotPropFarm>(*frame_, card + "/price_text_spot", "", resources_);
    desc_text_ = std::make_unique<StaticTextSpotPropFarm>(*frame_, card + "/desc_text_spot", "", resources_);
    set_texts(L"", L"", L"");
    picture_ = std::make_unique<fw::StaticImage>(*image_frame_, card + "/image_back/info_image",
                                                 fw::lang_property_manager_id);
    min_y_ = std::atoi(holder_->value("min_y", "0").c_str());
    height_ = std::atoi(holder_->value("height", "450").c_str());
    blink_ = std::make_unique<BlinkControl>("root/common/blinking_not_enjoy_money");
    add_child(*blink_);
    make_buy_button(false, false);
    frame_->set_visible(true);
    title_image_->set_visible(true);
    price_text_->set_visible(true);
    desc_text_->set_visible(true);
    if (const auto& spot = price_text_->text_spot().spot()) price_color_ = spot->get_color();
    set_editable(true);
}

void ShopItemInfoControl::set_texts(const std::wstring& title, const std::wstring& price,
                                    const std::wstring& description) {
    title_ = title;
    price_ = price;
    description_ = description;
    if (const auto& spot = title_text_->text_spot().spot()) spot->set_text(title_);
    if (const auto& spot = price_text_->text_spot().spot()) spot->set_text(price_);
    if (const auto& spot = desc_text_->text_spot().spot()) spot->set_text(description_);
}

ShopItemInfoControl::~ShopItemInfoControl() = default;

void ShopItemInfoControl::make_buy_button(bool upgrade, bool not_enjoy) {
    buy_button_.reset();
    const std::string path = std::string(kCardPath) + (not_enjoy ? "/buy_button_not_enjoy" : "/buy_button");
    buy_button_ = std::make_unique<VDStringButton>(
        this, path, fw::common_property_manager_id,
        std::string(upgrade ? "root/button/upgrade/@label" : "root/button/buy/@label"), false, -1, false, resources_);
    buy_button_->set_on_click([this] { buy(); });
    not_enjoy_ = not_enjoy;
}

void ShopItemInfoControl::buy() {
    auto item = item_.lock();
    if (!item || !game_) return;
    if (game_->money() < item->price()) {
        const auto at = buy_button_->get_absolute_position();
        const auto size = buy_button_->get_dimensions();
        game_->feedback().on_no_money({at.x + size.width / 2, at.y + size.height / 2});
        blink_->start();
        return;
    }
    item->buy();
    item_.reset();
    // Copies: the callback and the detach may end this card's owner's interest in it.
    auto bought = on_bought_;
    if (bought) bought();
    if (get_parent()) detach();
}

fw::VotingResult ShopItemInfoControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::PositionEvent*>(&event) || dynamic_cast<const fw::SelectPressEvent*>(&event);
}

fw::HandlingResult ShopItemInfoControl::process_event(const fw::events::Event& event) {
    if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        const PointI p = move->get_position();
        const bool on_card = point_in(*this, p);
        if (get_parent() && shop_ && !point_in(*shop_, p)) detach();
        return on_card;
    }
    if (const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event)) return point_in(*this, press->get_position());
    return false;
}

void ShopItemInfoControl::on_update(float dt) {
    set_visible(is_screen_on_top());
    auto item = item_.lock();
    if (!item) {
        set_texts(title_, L"", L"");
    } else if (item.get() != shown_item_) {
        TextParams params;
        params.set(L"%price%", delimiter_int(item->price()));
        const std::string location = game_ ? game_->current_location() : std::string();
        params.set(L"%money%", fw::skin_text("root/" + location + "/money/@text"));
        set_texts(item->title(), shop_text("root/shop_screen_farm/info_shop_price/@text", params), item->description());
        picture_->set_image(item->icon());
        const int money = game_ ? game_->money() : 0;
        if (money != shown_money_ || item->is_upgrade() != shown_upgrade_) {
            make_buy_button(item->is_upgrade(), money < item->price());
            shown_money_ = money;
            shown_upgrade_ = item->is_upgrade();
        }
        set_visible(true);
        shown_item_ = item.get();
    }
    if (const auto& spot = price_text_->text_spot().spot())
        spot->set_color(blink_->is_shown() ? price_color_ : Fw::Color(255, 0, 0, 255));
    (void)dt;
}

void ShopItemInfoControl::on_attached() {
    if (shop_) shop_->set_info_shown(true);
    shown_item_ = nullptr;
}

void ShopItemInfoControl::on_detached() {
    if (shop_) shop_->set_info_shown(false);
    if (auto item = item_.lock())
        if (shop_ && shop_->farm() && !shop_->farm()->shop_item_seen(item->kind()))
            shop_->farm()->mark_shop_item_seen(item->kind());
    shown_item_ = nullptr;
}

// ---------------------------------------------------------------------------------------

InterfaceShopItemsControl::InterfaceShopItemsControl(ShopControl& shop, std::shared_ptr<VDResourceManager> resources)
    : fw::Control(shop, kPanelPath, fw::common_property_manager_id),
      shop_(shop),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()) {
    holder_ = std::make_unique<fw::FwPropertyHolder>(kPanelPath, fw::common_property_manager_id);
    panel_ = std::make_unique<fw::MacOSLikePanel>(std::string(kPanelPath) + "/panel", fw::common_property_manager_id);
    add_child(*panel_);
    if (resources_) background_ = resources_->image("data/interface/shop_items_menu");
    shown_y_ = holder_->point_value("position", get_position()).y;
    y_hidding_position_ = std::atoi(holder_->value("y_hidding_position", "20").c_str());
    speed_panel_ = static_cast<float>(std::atof(holder_->value("speed_panel", "150").c_str()));
    delay_befor_hidding_ = static_cast<float>(std::atof(holder_->value("delay_befor_hidding", "500").c_str()));
    back_offset_ = holder_->vector_value("back_offset", {0, 0});
    hide_timer_ = delay_befor_hidding_;
    if (panel_->controls_count() == 0) shop_.up_button().set_visible(false);
    refill();
    set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(this, 0.2f));
}

InterfaceShopItemsControl::~InterfaceShopItemsControl() {
    for (auto& button : buttons_)
        if (button->info().get_parent()) button->info().detach();
}

int InterfaceShopItemsControl::hidden_y() const { return screen_size().height - y_hidding_position_; }

bool InterfaceShopItemsControl::any_new_mark() const {
    for (const auto& button : buttons_)
        if (button->shows_new_mark()) return true;
    return false;
}

void InterfaceShopItemsControl::rest_down() {
    y_ = static_cast<float>(hidden_y());
    set_position({get_position().x, hidden_y()});
    hiding_ = shown_ = showing_ = false;
    panel_->set_visible(false);
    shop_.up_button().set_visible(true);
    snapshot_.reset();
}

void InterfaceShopItemsControl::rest_up() {
    y_ = static_cast<float>(shown_y_);
    set_position({get_position().x, shown_y_});
    showing_ = hiding_ = false;
    shown_ = true;
    panel_->set_visible(true);
    shop_.up_button().set_visible(false);
    snapshot_.reset();
}

void InterfaceShopItemsControl::refill() {
    for (auto& button : buttons_)
        if (button->info().get_parent()) button->info().detach();
    panel_->clear_controls();
    buttons_.clear();
    needs_refill_ = false;
    for (const auto& item : shop_.items()) {
        if (!item->has_offer()) continue;
        auto button = std::make_shared<ShopItemButtonControl>(item.get(), item, &shop_, resources_);
        buttons_.push_back(button);
        panel_->add_control(*button);
    }
    set_visible(is_screen_on_top() && !buttons_.empty());
    if (!any_new_mark()) rest_down();
    else rest_up();
    if (buttons_.empty()) shop_.up_button().set_visible(false);
}

void InterfaceShopItemsControl::take_snapshot() {
    panel_->set_visible(true);
    const auto size = get_dimensions();
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(std::max(size.width, 1), std::max(size.height, 1));
    image->ClearBits();
    {
        Fw::Graphics g(image.get());
        draw_at(g, 0, 0);
    }
    image->OnBitsChanged();
    snapshot_ = image;
    y_ = static_cast<float>(get_position().y);
}

void InterfaceShopItemsControl::on_update(float dt) {
    if (hide_timer_ > 0.0f) hide_timer_ -= dt;
    if (needs_refill_) refill();
    if (any_new_mark()) hide_timer_ = 999.0f;
    if (buttons_.empty()) shop_.up_button().set_visible(false);
    if (!is_screen_on_top()) set_visible(false);
    else if (buttons_.empty() && is_visible()) set_visible(false);
    else if (!buttons_.empty() && !is_visible()) set_visible(true);
    if ((hiding_ || showing_) && !snapshot_) take_snapshot();
    if (hiding_) {
        const float bottom = static_cast<float>(hidden_y());
        if (y_ < bottom) y_ += speed_panel_ * dt;
        if (y_ >= bottom) rest_down();
    } else if (showing_) {
        if (y_ > shown_y_) y_ -= speed_panel_ * dt;
        if (y_ <= shown_y_) rest_up();
    }
    if (hiding_ || showing_) set_position({get_position().x, static_cast<int>(y_ + 0.5f)});
    else if (shown_) set_position({get_position().x, shown_y_});
    else set_position({get_position().x, hidden_y()});
}

bool InterfaceShopItemsControl::on_handle(const PointI& p) const {
    const VDStringButton& handle = shop_.up_button();
    return !shown_ && handle.is_visible() && point_in(handle, p);
}

fw::VotingResult InterfaceShopItemsControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::PositionEvent*>(&event) || dynamic_cast<const fw::SelectPressEvent*>(&event);
}

fw::HandlingResult InterfaceShopItemsControl::process_event(const fw::events::Event& event) {
    // The up button stands above the strip left showing: it is the panel's handle, so the
    // pointer over it, or a press on it, counts as over the panel.
    if (const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        if (!on_handle(press->get_position())) return false;
        if (!shown_ || hiding_) {
            showing_ = true;
            hiding_ = false;
        }
        pointer_inside_ = true;
        return true;
    }
    const auto* move = dynamic_cast<const fw::PositionEvent*>(&event);
    if (!move) return false;
    const PointI p = move->get_position();
    for (const auto& button : buttons_)
        if (button->card_holds(p)) return false;
    if (point_in(*this, p) || on_handle(p)) {
        pointer_inside_ = true;
        if (!shown_ || hiding_) {
            showing_ = true;
            hiding_ = false;
        }
        return false;
    }
    if (pointer_inside_) {
        pointer_inside_ = false;
        hide_timer_ = delay_befor_hidding_;
    }
    if ((shown_ && hide_timer_ <= 0.0f) || showing_) {
        hiding_ = true;
        showing_ = false;
    }
    return false;
}

void InterfaceShopItemsControl::on_draw(Fw::Graphics* g) {
    if (snapshot_) {
        panel_->set_visible(false);
        g->DrawImage(snapshot_.get(), 0, 0);
        return;
    }
    if (background_) {
        g->DrawImage(background_.get(), back_offset_.x, back_offset_.y);
        return;
    }
    const Fw::Color previous = g->GetColor();
    g->SetColor(Fw::Color(100, 100, 100, 100));
    const auto size = get_dimensions();
    g->FillRect(back_offset_.x, back_offset_.y, size.width, size.height);
    g->SetColor(previous);
}

// ---------------------------------------------------------------------------------------

ShopItemButtonControl::ShopItemButtonControl(ShopItem* item, std::weak_ptr<ShopItem> weak, ShopControl* shop,
                                             std::shared_ptr<VDResourceManager> resources)
    : item_(std::move(weak)), shop_(shop), resources_(resources ? std::move(resources) : VDResourceManager::instance()) {
    Game* game = shop_ && shop_->farm() ? shop_->farm()->game() : nullptr;
    info_ = std::make_shared<ShopItemInfoControl>(game, shop_, resources_);
    info_->set_item(item_);
    info_->set_on_bought([shop] {
        if (shop && shop->items_panel()) shop->items_panel()->request_refill();
    });
    if (resources_)
        for (int i = 0; i < 6; ++i) pictures_[i] = resources_->image(kButtonPictures[i]);
    const std::string location = shop_ && shop_->farm() ? shop_->farm()->location() : std::string();
    if (resources_ && item) icon_ = resources_->image("data/shop_items/small_icons/" + location + "/" + item->kind());
    if (item && shop_ && shop_->farm() && !shop_->farm()->shop_item_seen(item->kind()) && resources_) {
        if (auto animation = resources_->animation("data/shop_items/new_icon.a3d")) {
            new_icon_ = std::make_shared<fw::a3d::AnimationRender>();
            new_icon_->set_animation(animation);
            new_icon_->set_time(random_between(0.0f, new_icon_->play_time()));
        }
    }
    fw::FwPropertyHolder holder(kPanelPath, fw::common_property_manager_id);
    new_icon_position_ = holder.point_value("new_icon_position", {0, 0});
}

ShopItemButtonControl::~ShopItemButtonControl() {
    if (info_ && info_->get_parent()) info_->detach();
}

bool ShopItemButtonControl::shows_new_mark() const {
    auto item = item_.lock();
    return item && shop_ && shop_->farm() && !shop_->farm()->shop_item_seen(item->kind());
}

bool ShopItemButtonControl::affordable() const {
    auto item = item_.lock();
    if (!item || !shop_ || !shop_->farm() || !shop_->farm()->game()) return true;
    return shop_->farm()->game()->money() >= item->price();
}

void ShopItemButtonControl::on_update(float dt) {
    auto item = item_.lock();
    if (item && !shows_new_mark()) new_icon_.reset();
    const bool can_pay = affordable();
    const int shown_picture = current_index_;
    if (hovered_) {
        current_index_ = can_pay ? 1 : 4;
        if (!info_->get_parent() && info_->item() && shop_) {
            const int x = get_absolute_position().x - (info_->get_dimensions().width - get_dimensions().width) / 2;
            info_->set_position({x, info_->get_position().y});
            shop_->set_visible(true);
            if (!(shop_->info_shown() && info_->get_parent() == shop_)) shop_->add_child(*info_);
        }
    } else {
        current_index_ = can_pay ? 0 : 3;
        if (info_->get_parent()) info_->detach();
    }
    if (!info_->item() && item) info_->set_item(item_);
    if (current_index_ != shown_picture) mark_dirty();
    if (new_icon_) {
        new_icon_->update(dt);
        if (new_icon_->is_animated()) mark_new_mark();
    }
}

float ShopItemButtonControl::picture_scale() const {
    const auto& current = pictures_[current_index_];
    if (!current) return 1.0f;
    return static_cast<float>(get_dimensions().width) / static_cast<float>(std::max(current->GetWidth(), 1));
}

void ShopItemButtonControl::mark_new_mark() {
    // The mark's picture changes: only where it was drawn and where it is now is drawn
    // again (a slack pixel each way for the filtering), not the whole button.
    const auto& animation = new_icon_->animation();
    const math::Box2<float> box = animation ? animation->dimensions(new_icon_->get_time()) : math::Box2<float>();
    if (box.empty || box.right < box.left || box.bottom < box.top) {
        mark_dirty();
        mark_area_ = {};
        return;
    }
    const float s = picture_scale();
    const int left = static_cast<int>(std::floor((new_icon_position_.x + box.left) * s)) - 2;
    const int top = static_cast<int>(std::floor((new_icon_position_.y + box.top) * s)) - 2;
    const int right = static_cast<int>(std::ceil((new_icon_position_.x + box.right) * s)) + 2;
    const int bottom = static_cast<int>(std::ceil((new_icon_position_.y + box.bottom) * s)) + 2;
    const MarkArea now{left, top, right, bottom};
    MarkArea both = now;
    if (mark_area_.right > mark_area_.left) {
        both.left = std::min(both.left, mark_area_.left);
        both.top = std::min(both.top, mark_area_.top);
        both.right = std::max(both.right, mark_area_.right);
        both.bottom = std::max(both.bottom, mark_area_.bottom);
    }
    mark_area_ = now;
    mark_dirty({both.left, both.top}, {both.right - both.left, both.bottom - both.top});
}

fw::VotingResult ShopItemButtonControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::PositionEvent*>(&event) || dynamic_cast<const fw::SelectPressEvent*>(&event);
}

bool ShopItemButtonControl::card_holds(const PointI& p) const {
    if (!info_->get_parent()) return false;
    if (point_in(*info_, p)) return true;
    const PointI card = info_->get_absolute_position();
    const auto size = info_->get_dimensions();
    const int foot = card.y + size.height;
    return p.x >= card.x && p.x < card.x + size.width && p.y >= foot && p.y < get_absolute_position().y;
}

fw::HandlingResult ShopItemButtonControl::process_event(const fw::events::Event& event) {
    if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        const PointI p = move->get_position();
        // A pointer going up to the card's Buy crosses the gap between the two: the card
        // stays (it closed there, and its Buy could only be reached by a jump).
        if (card_holds(p)) return false;
        const auto* panel = shop_ && shop_->items_panel() ? &shop_->items_panel()->panel() : nullptr;
        hovered_ = panel && point_in(*panel, p) && point_in(*this, p);
        return false;
    }
    // A press on the button is taken and buys nothing: the card's Buy is the one way to
    // buy (a click meant to look at an item spent 120 gold at once).
    if (const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event))
        return hovered_ && point_in(*this, press->get_position());
    return false;
}

void ShopItemButtonControl::on_draw(Fw::Graphics* g) {
    auto item = item_.lock();
    if (!item) return;
    const auto size = get_dimensions();
    const auto& current = pictures_[current_index_];
    const float s = picture_scale();
    if (current) {
        g->DrawImageStretched(current.get(), 0, 0, size.width, size.height);
    } else {
        const Fw::Color previous = g->GetColor();
        g->SetColor(Fw::Color(100, 100, 100, 255));
        g->FillRect(0, 0, size.width, size.height);
        g->SetColor(previous);
    }
    if (icon_ && current) {
        const int x = static_cast<int>(std::lround(s * ((current->GetWidth() - icon_->GetWidth()) / 2)));
        const int y = static_cast<int>(std::lround(s * ((current->GetHeight() - icon_->GetHeight()) / 2)));
        g->DrawImageStretched(icon_.get(), x, y, static_cast<int>(std::lround(s * icon_->GetWidth())),
                              static_cast<int>(std::lround(s * icon_->GetHeight())));
    } else {
        if (!name_font_ && resources_) name_font_ = resources_->get_font("default");
        if (name_font_) {
            const std::string kind = item->kind();
            const std::wstring name(kind.begin(), kind.end());
            write_text(g, name_font_, name, (size.width - name_font_->StringWidth(name)) / 2, size.height / 2,
                       Fw::Color(255, 255, 255, 255));
        }
    }
    if (new_icon_) {
        new_icon_->set_position(new_icon_position_.x * s, new_icon_position_.y * s);
        new_icon_->set_scale(s);
        new_icon_->render(*g);
    }
}

}  // namespace kolta::verdane
