#include "verdane/shop/change_capacity_shop_item.h"

#include <algorithm>

#include "framework/images/color.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/progress/game_bonuses.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/state/game_holder.h"
#include "verdane/game/items/items.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/shop/change_capacity_item.h"
#include "verdane/shop/shop_services.h"
#include "verdane/shop/storages.h"

namespace kolta::verdane {

std::wstring capacity_level_title(const ChangeCapacityObj& building, const std::string& location, int n) {
    TextParams params;
    const std::string placeholder = "%" + building.name() + "_level%";
    params.set(std::wstring(placeholder.begin(), placeholder.end()), delimiter_int(building.level() + 1));
    return shop_text("root/" + location + "/item_names/@" + building.name() + "_" +
                         std::to_string(building.has_own_name() ? n : 1),
                     params);
}

ChangeCapacityShopItem::ChangeCapacityShopItem(Game* game, const std::string& name)
    : game_(game), name_(name), location_(game ? game->current_location() : std::string()) {
    if (!fw::property_manager(fw::common_property_manager_id)) return;
    holder_ = std::make_unique<fw::FwPropertyHolder>("root/common/decorations", fw::common_property_manager_id);
    buy_blink_time_ =
        holder_->float_value("buy_blink_time", 2.0f, properties::make_value_updater(&buy_blink_time_));
    blink_delay_ = holder_->float_value("blink_delay", 0.15f, properties::make_value_updater(&blink_delay_));
}

ChangeCapacityShopItem::~ChangeCapacityShopItem() {
    // The holder's updaters point at this item.
    holder_.reset();
}

int ChangeCapacityShopItem::depth_key() const {
    const ChangeCapacityObj* b = building();
    if (!b || b->level_map_empty()) return 0;
    const auto data = b->level_data(b->level());
    return data ? data->position.y : 0;
}

bool ChangeCapacityShopItem::has_offer() {
    ChangeCapacityObj* b = building();
    if (!b) return false;
    if (!b->is_loaded()) b->load_levels();
    if (!b->can_upgrade()) return false;
    return game_ && game_->have_mark(name_ + "_" + std::to_string(b->level() + 1));
}

bool ChangeCapacityShopItem::is_available(Game*) {
    const bool offer = sold_out_ ? false : has_offer();
    const ChangeCapacityObj* b = building();
    return (b && b->level() > 0) || offer;
}

int ChangeCapacityShopItem::price() {
    const ChangeCapacityObj* b = building();
    return b ? b->next_level_price() : 0;
}

bool ChangeCapacityShopItem::is_locked() { return sold_out_ || !has_offer(); }

int ChangeCapacityShopItem::cursor() { return (sold_out_ || !has_offer()) ? 1 : 7; }

std::shared_ptr<InventoryItem> ChangeCapacityShopItem::inventory_item() const { return make_inventory_item(); }

std::string ChangeCapacityShopItem::kind_with_level(const std::string& prefix) {
    const ChangeCapacityObj* b = building();
    if (has_offer() && b) return prefix + "_" + std::to_string(b->level() + 1);
    return prefix + "_";
}

void ChangeCapacityShopItem::refresh() {
    if (!is_available(game_)) return;
    ChangeCapacityObj* b = target_building();
    if (!b) return;
    const int n = has_offer() ? b->level() + 1 : b->level();
    description_ = shop_text("root/" + location_ + "/desc/@" + name_ + "_" + std::to_string(b->has_own_desc() ? n : 1));
    title_ = capacity_level_title(*b, location_, n);
    make_icon();
}

void ChangeCapacityShopItem::make_icon() {
    ChangeCapacityObj* b = target_building();
    if (!b) return;
    // A building at its last level has no next one to show (nor its files to look for).
    if (!has_offer()) {
        icon_ = nullptr;
        return;
    }
    const int next = b->level() + 1;
    icon_ = VDResourceManager::instance()->image("data/shop_items/" + location_ + "/" + name_ + "_" +
                                                 std::to_string(next));
    if (!icon_) icon_ = level_picture(*b, next);
}

std::shared_ptr<Fw::Image> ChangeCapacityShopItem::level_picture(ChangeCapacityObj& building, int level) {
    const auto& render = building.level_renders(level).main;
    const auto animation = render ? render->animation() : nullptr;
    if (!animation) return nullptr;
    const float end = animation->play_time();
    const math::Box2<float> box = animation->dimensions(end);
    const int width = static_cast<int>(box.right - box.left + 0.5f);
    const int height = static_cast<int>(box.bottom - box.top + 0.5f);
    if (width <= 0 || height <= 0) return nullptr;
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(width, height);
    picture->ClearBits();
    const auto kept = render->get_position();
    render->set_time(end);
    // The box's corner goes to the picture's corner: a building standing on its origin
    // reaches above it, and drawn at (0, 0) it would fall outside the picture.
    render->set_position(-box.left, -box.top);
    {
        Fw::Graphics g(picture.get());
        render->render(g);
    }
    render->set_position(kept);
    return picture;
}

bool ChangeCapacityShopItem::update(float dt) {
    cache_depth();
    if (blink_time_left_ != 0.0f) {
        if (blink_time_left_ > 0.0f) {
            blink_time_left_ -= dt;
            if (phase_time_left_ > 0.0f) {
                phase_time_left_ -= dt;
            } else {
                phase_time_left_ = blink_delay_;
                blink_on_ = !blink_on_;
            }
        }
        if (blink_time_left_ < 0.0f) blink_time_left_ = 0.0f;
    }
    ProfileBlock scope("ChangeCapacityShopItem::update(float dt)");
    if (refresh_pending_) {
        refresh_pending_ = false;
        refresh();
    }
    ChangeCapacityObj* b = target_building();
    if (b && !b->is_all_in_one()) {
        levels_.clear();
        for (int i = 1; i <= b->level(); ++i) {
            const auto& renders = b->level_renders(i);
            const auto data = b->level_data(i);
            if (!data) return false;
            LevelEntry entry{nullptr, data->sort_index, i};
            if (renders.main) {
                const float fill = data->max_capacity == 0
                                       ? 0.0f
                                       : static_cast<float>(data->amount) / static_cast<float>(data->max_capacity);
                renders.main->set_time(renders.main->play_time() * fill);
                renders.main->set_position(static_cast<float>(data->position.x), static_cast<float>(data->position.y));
                entry.render = renders.main;
            }
            levels_.push_back(entry);
            if (renders.background) {
                renders.background->update(dt);
                renders.particles->update(dt);
                renders.foreground->update(dt);
            }
        }
        // A handful of levels, sorted every frame: an insertion sort keeps equal indices in
        // their order as a stable sort does, without the buffer that one allocates each time.
        for (std::size_t i = 1; i < levels_.size(); ++i) {
            LevelEntry entry = std::move(levels_[i]);
            std::size_t j = i;
            for (; j > 0 && entry.sort_index < levels_[j - 1].sort_index; --j) levels_[j] = std::move(levels_[j - 1]);
            levels_[j] = std::move(entry);
        }
    }
    return true;
}

void ChangeCapacityShopItem::draw(Fw::Graphics& g) {
    ProfileBlock scope("ChangeCapacityShopItem::draw");
    ChangeCapacityObj* b = building();
    if (!b) return;
    if (b->is_all_in_one()) {
        const int s = (blink_time_left_ != 0.0f && blink_on_) ? b->level() - 1 : b->level();
        if (s < 1) return;
        const auto& renders = b->level_renders(s);
        const auto data = b->level_data(s);
        if (!renders.main || !data) return;
        const float fill = data->max_capacity == 0
                               ? 0.0f
                               : static_cast<float>(data->amount) / static_cast<float>(data->max_capacity);
        renders.main->set_time(renders.main->play_time() * fill);
        renders.main->set_position(static_cast<float>(data->position.x), static_cast<float>(data->position.y));
        Fw::Color colour = renders.main->get_color();
        colour.mAlpha = 255;
        renders.main->set_color(colour);
        renders.main->set_scale(b->level_scale(s));
        renders.main->render(g);
        return;
    }
    for (const LevelEntry& entry : levels_) {
        if (!entry.render) continue;
        entry.render->set_scale(b->level_scale(entry.level));
        // The newly bought level blinks.
        if (blink_time_left_ != 0.0f && !blink_on_ && entry.level == b->level()) continue;
        const auto& renders = b->level_renders(entry.level);
        const auto data = b->level_data(entry.level);
        if (renders.background && data) {
            renders.background->set_position(static_cast<float>(data->position.x),
                                              static_cast<float>(data->position.y));
            renders.background->set_scale(b->level_scale(entry.level));
            renders.background->render(g);
            entry.render->set_position(0.0f, 0.0f);
            entry.render->set_time(entry.render->play_time() * b->fill_ratio(entry.level));
            entry.render->render(g);
            renders.particles->render(g);
            renders.foreground->render(g);
        } else {
            entry.render->render(g);
        }
    }
}

bool ChangeCapacityShopItem::hit_test(const PointI& p) {
    ChangeCapacityObj* b = building();
    if (!b) return false;
    if (!b->is_loaded()) b->load_levels();
    int hit = 0;
    if (b->is_all_in_one()) {
        const auto& renders = b->level_renders(b->level());
        const auto data = b->level_data(b->level());
        if (!renders.main || !renders.main->has_animation() || !data) return false;
        if (ChangeCapacityObj::in_level_box(p, *data, *data)) hit = b->level();
    } else {
        if (b->level_map_empty()) return false;
        const auto current = b->level_data(b->level());
        if (!current) return false;
        for (int i = 1; i <= b->level() && hit == 0; ++i) {
            const auto& renders = b->level_renders(i);
            const auto data = b->level_data(i);
            if (!renders.main || !data) continue;
            // The box of the current level serves every level.
            if (ChangeCapacityObj::in_level_box(p, *data, *current)) hit = i;
        }
    }
    if (hit == 0) return false;
    b->set_selected_level(hit);
    was_hit_ = true;
    return true;
}

void ChangeCapacityShopItem::buy() {
    ChangeCapacityObj* b = target_building();
    if (!b || !game_) return;
    const PointI centre = b->center();
    float cost = static_cast<float>(price());
    if (game_->bonuses().buy_items_cheap > random_between(0.0f, 1.0f)) {
        cost *= 0.5f;
        game_->feedback().on_perk_chance_buy_items_cheap(game_->mouse_position());
    }
    game_->set_money_display(game_->money());
    game_->add_money(-static_cast<int>(cost + 0.5f));
    game_->show_money_change(game_->money(), centre);
    if (auto item = make_inventory_item()) game_->add_item(item->clone());
    if (has_offer())
        refresh_pending_ = true;
    else
        sold_out_ = true;
    post_shop_statistics("change_capacity_buy&name=" + location_ + "_" + name_ + "_" + std::to_string(b->level()));
    blink_time_left_ = buy_blink_time_;
    phase_time_left_ = blink_delay_;
    blink_on_ = false;
}

namespace {

Farm* current_farm_of(Game* game) { return game ? game->current_farm() : nullptr; }

}  // namespace

// ------------------------------------------------------------------- water tank

ChangeCapacityObj* WaterStorageObjShopItem::building() const {
    Farm* farm = current_farm_of(game());
    return farm ? &farm->water_storage() : nullptr;
}

std::shared_ptr<ChangeCapacityItem> WaterStorageObjShopItem::make_inventory_item() const {
    return std::make_shared<WaterStorageObjItem>(game() ? game()->holder_ptr() : nullptr, name());
}

std::shared_ptr<ShopItem> WaterStorageObjShopItem::clone() const {
    return std::make_shared<WaterStorageObjShopItem>(game(), name());
}

bool WaterStorageObjShopItem::update(float dt) {
    ChangeCapacityShopItem::update(dt);
    if (Farm* farm = current_farm_of(game())) farm->water_storage().refresh_cant_buy();
    return true;
}

bool WaterStorageObjShopItem::on_click(ShopItemHost*) {
    Game* g = game();
    if (g && !Water().is_full(g) && !g->have_mark("cant_buy_water") && was_hit()) {
        buy_water_screen_ = make_buy_water_screen(*g);
        push_shop_screen_over(*g, buy_water_screen_);
    }
    return true;
}

void WaterStorageObjShopItem::buy() {
    ChangeCapacityShopItem::buy();
    if (Farm* farm = current_farm_of(game())) farm->water_storage().update_progress();
}

void WaterStorageObjShopItem::attach(ShopItemHost* control) {
    shop_control_ = control;
    Farm* farm = current_farm_of(game());
    if (!farm) return;
    if (fw::Control* parent = control ? control->panel_parent() : nullptr) farm->water_storage().attach_to_shop(*parent);
    farm->water_storage().on_inventory_changed(farm->inventory_manager());
}

int WaterStorageObjShopItem::cursor() {
    Game* g = game();
    if (!g || g->have_mark("cant_buy_water")) return 1;
    Farm* farm = current_farm_of(g);
    return farm && water_not_full(*g, farm->inventory_manager()) ? 7 : 1;
}

// ------------------------------------------------------------- product storage

ChangeCapacityObj* ProductStorageObjShopItem::building() const {
    Farm* farm = current_farm_of(game());
    return farm ? &farm->product_storage() : nullptr;
}

std::shared_ptr<ChangeCapacityItem> ProductStorageObjShopItem::make_inventory_item() const {
    return std::make_shared<ProductStorageObjItem>(game() ? game()->holder_ptr() : nullptr, name());
}

std::shared_ptr<ShopItem> ProductStorageObjShopItem::clone() const {
    return std::make_shared<ProductStorageObjShopItem>(game(), name());
}

bool ProductStorageObjShopItem::update(float dt) {
    ChangeCapacityShopItem::update(dt);
    return true;
}

bool ProductStorageObjShopItem::on_click(ShopItemHost*) {
    Game* g = game();
    Farm* farm = current_farm_of(g);
    if (g && farm && can_sell_products(*g, farm->inventory_manager())) farm->product_storage().request_bouquets_screen();
    return true;
}

void ProductStorageObjShopItem::buy() {
    ChangeCapacityShopItem::buy();
    if (Farm* farm = current_farm_of(game())) farm->product_storage().update_progress();
}

void ProductStorageObjShopItem::attach(ShopItemHost* control) {
    shop_control_ = control;
    Farm* farm = current_farm_of(game());
    if (!farm) return;
    if (fw::Control* parent = control ? control->panel_parent() : nullptr)
        farm->product_storage().attach_to_shop(*parent);
    farm->product_storage().on_inventory_changed(farm->inventory_manager());
}

int ProductStorageObjShopItem::cursor() {
    Game* g = game();
    if (!g || g->have_mark("cant_sell_items")) return 1;
    Farm* farm = current_farm_of(g);
    return farm && can_sell_products(*g, farm->inventory_manager()) ? 7 : 1;
}

// ------------------------------------------------------------------------- well

ChangeCapacityObj* WellObjShopItem::building() const {
    Farm* farm = current_farm_of(game());
    return farm ? &farm->well() : nullptr;
}

std::shared_ptr<ChangeCapacityItem> WellObjShopItem::make_inventory_item() const {
    return std::make_shared<WellObjItem>(game() ? game()->holder_ptr() : nullptr, name());
}

std::shared_ptr<ShopItem> WellObjShopItem::clone() const { return std::make_shared<WellObjShopItem>(game(), name()); }

bool WellObjShopItem::update(float dt) {
    ChangeCapacityShopItem::update(dt);
    return true;
}

bool WellObjShopItem::is_locked() { return was_hit() || ChangeCapacityShopItem::is_locked(); }

int WellObjShopItem::cursor() { return was_hit() ? 1 : ChangeCapacityShopItem::cursor(); }

}  // namespace kolta::verdane
