#include "verdane/shop/decoration_shop_item.h"

#include <map>

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/farm/farm.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/progress/game_bonuses.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/shop/shop_services.h"

namespace kolta::verdane {

namespace {

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

DecorationShopItem::DecorationShopItem(Decoration* decoration, Game* game, const std::string& name,
                                       const std::string& location)
    : decoration_(decoration), game_(game), name_(name), location_(location) {
    if (fw::property_manager(fw::common_property_manager_id)) {
        holder_ = std::make_unique<fw::FwPropertyHolder>("root/common/decorations", fw::common_property_manager_id);
        buy_effect_zoom_ =
            holder_->float_value("buy_effect_zoom", 2.0f, properties::make_value_updater(&buy_effect_zoom_));
        buy_effect_time_ =
            holder_->float_value("buy_effect_time", 0.5f, properties::make_value_updater(&buy_effect_time_));
    }
    if (has_offer()) {
        const std::string key = "root/decorations/" + name_ + "_" + std::to_string(decoration_->level() + 1);
        title_ = shop_text(key + "/@name");
        description_ = shop_text(key + "/@desc");
    }
}

DecorationShopItem::~DecorationShopItem() {
    // The holder's updaters point at this item.
    holder_.reset();
}

int DecorationShopItem::depth_key() const { return decoration_ ? decoration_->depth() : 0; }

bool DecorationShopItem::has_offer() {
    return decoration_ && decoration_->level() < decoration_->max_level() &&
           decoration_->level_conditions_met(decoration_->level() + 1);
}

bool DecorationShopItem::is_upgrade() { return decoration_ && decoration_->level() > 0; }

std::string DecorationShopItem::kind() {
    if (!has_offer()) return name_;
    return name_ + "_" + std::to_string(decoration_->level() + 1);
}

const std::wstring& DecorationShopItem::title() {
    if (!has_offer()) return title_;
    const int next = decoration_->level() + 1;
    TextParams params;
    params.set(wide("%" + name_ + "_level%"), delimiter_int(next));
    const int key = decoration_->own_name() ? next : 1;
    title_ = shop_text("root/decorations/" + name_ + "_" + std::to_string(key) + "/@name", params);
    return title_;
}

const std::wstring& DecorationShopItem::description() {
    if (!has_offer()) return description_;
    const int next = decoration_->level() + 1;
    std::map<std::wstring, int> percents;
    decoration_->add_bonus_percents(percents, next);
    TextParams params;
    for (const auto& [placeholder, percent] : percents) params.set(placeholder, percent);
    const int key = decoration_->own_desc() ? next : 1;
    description_ = shop_text("root/decorations/" + name_ + "_" + std::to_string(key) + "/@desc", params);
    return description_;
}

int DecorationShopItem::price() {
    if (!has_offer()) return 0;
    const auto data = decoration_->level_data(decoration_->level() + 1);
    const float p = data ? static_cast<float>(data->price) : 0.0f;
    const float a = (game_ ? game_->skill("buy_goods") : 1.0f) * p;
    const float factor = has_current_difficult() ? current_difficult().buy_price() : 1.0f;
    const float b = factor * a;
    const float decrease = game_ ? game_->bonuses().decoration_price_decrease : 0.0f;
    const float c = b - b * decrease;
    return static_cast<int>(c + 0.5f);
}

std::shared_ptr<Fw::Image> DecorationShopItem::icon() {
    icon_ = image_or_none("data/shop_items/" + location_ + "/" + kind());
    return icon_;
}

void DecorationShopItem::draw_preview(Fw::Graphics* g, const PointI& at) {
    if (!g || !has_offer()) return;
    const int next = decoration_->level() + 1;
    const auto render = decoration_->level_animation_render(next);
    if (!render || !render->has_animation()) return;
    render->set_scale(decoration_->level_scale(next));
    render->set_position(static_cast<float>(at.x), static_cast<float>(at.y));
    render->render(*g);
}

void DecorationShopItem::buy() {
    if (!decoration_) return;
    float cost = static_cast<float>(price());
    decoration_->level_up();
    PointI centre;
    if (const auto data = decoration_->level_data(decoration_->level()))
        centre = {data->position.x + data->dimensions.width / 2, data->position.y + data->dimensions.height / 2};
    if (game_) {
        if (game_->bonuses().buy_items_cheap > random_between(0.0f, 1.0f)) {
            cost *= 0.5f;
            game_->feedback().on_perk_chance_buy_items_cheap(centre);
        }
        game_->set_money_display(game_->money());
        game_->add_money(-static_cast<int>(cost + 0.5f));
        game_->show_money_change(game_->money(), centre);
    }
    if (has_offer()) {
        const std::string key = "root/decorations/" + name_ + "_" + std::to_string(decoration_->level() + 1);
        title_ = shop_text(key + "/@name");
        description_ = shop_text(key + "/@desc");
    }
    effect_time_left_ = buy_effect_time_;
    post_shop_statistics("decoration_buy&name=" + location_ + "_" + name_ + "_" +
                         std::to_string(decoration_->level()));
}

bool DecorationShopItem::update(float dt) {
    cache_depth();
    if (effect_time_left_ != 0.0f) {
        // Two steps per update: the cross-fade takes half of buy_effect_time.
        if (effect_time_left_ > 0.0f) {
            effect_time_left_ -= dt;
            if (effect_time_left_ > 0.0f) effect_time_left_ -= dt;
        }
        if (effect_time_left_ < 0.0f) effect_time_left_ = 0.0f;
    }
    return false;
}

void DecorationShopItem::draw(Fw::Graphics& g) {
    if (!decoration_) return;
    if (effect_time_left_ == 0.0f || buy_effect_time_ <= 0.0f) {
        decoration_->draw1(g);
        return;
    }
    const float d = effect_time_left_ / buy_effect_time_;
    decoration_->draw(g, 1.0f, decoration_->level() - 1, 1.0f);
    decoration_->draw(g, 1.0f - d, decoration_->level(), buy_effect_zoom_ * d + 1.0f);
}

std::shared_ptr<ShopItem> DecorationShopItem::clone() const {
    if (game_ && game_->has_farm(location_)) {
        const auto farm = game_->farm(location_);
        for (const auto& decoration : farm->decorations())
            if (decoration && decoration->name() == name_)
                return std::make_shared<DecorationShopItem>(decoration.get(), game_, name_, location_);
        return nullptr;
    }
    return std::make_shared<DecorationShopItem>(decoration_, game_, name_, location_);
}

}  // namespace kolta::verdane
