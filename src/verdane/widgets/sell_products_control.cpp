#include "verdane/widgets/sell_products_control.h"

#include <algorithm>

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/profiler.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/rectangle_property_holder.h"
#include "properties/value_updater.h"
#include "verdane/game/progress/change_value_effect.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/items.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/shop/farm_str_button.h"
#include "verdane/widgets/farm_tooltip.h"

namespace kolta::verdane {

namespace {

const std::string kPath = kSellProductsPath;

// What one sale of the item pays: its sell price with the player's skills.
int paid_for(Game& game, const InventoryItem& item) {
    if (User* user = game.user()) return sell_price(item, user->skills());
    static const CharacterSkills no_skills(fw::xml::XmlNodeReader{});
    return sell_price(item, no_skills);
}

}  // namespace

SellProductsControl::Slot::Slot(SellProductsControl& owner, int index)
    : fw::Control(owner, kPath + "/slots/slot_" + std::to_string(index + 1), fw::common_property_manager_id),
      owner_(owner) {
    image_holder_ = std::make_unique<fw::RectanglePropertyHolder>(kPath + "/image", fw::common_property_manager_id);
    image_position_ = image_holder_->position();
    image_dimensions_ = image_holder_->dimensions();
    const auto resources = owner.resources();
    const auto text_spot = [this, &resources](std::unique_ptr<fw::StringSpot>& spot,
                                              std::unique_ptr<fw::PropertySpotHolder>& holder,
                                              const std::string& path) {
        spot = std::make_unique<fw::StringSpot>();
        holder = std::make_unique<fw::PropertySpotHolder>(*spot, this, path, fw::common_property_manager_id);
        fw::StringSpot* raw = spot.get();
        holder->value("font", "", properties::make_property_value_updater<const std::string&>(
                                      [raw, resources](const std::string& name) {
                                          if (auto font = resources->get_font(name)) raw->set_font(font);
                                      }));
        holder->color_value<Fw::Color>("color", Fw::Color(0, 0, 0),
                                       properties::make_property_value_updater<const Fw::Color&>(
                                           [raw](const Fw::Color& color) { raw->set_color(color); }));
    };
    text_spot(count_text_, count_holder_, kPath + "/count_text");
    text_spot(price_text_, price_holder_, kPath + "/price_text");
    sell_button_ = std::make_unique<FarmStrButton>(*this, kPath + "/sell", "root/button_styles/menu_small");
    sell_button_->set_text(fw::skin_text("root/button/shop/sell/@label"));
    sell_button_->set_on_click([this] { sell_one(); });
    sell_all_button_ = std::make_unique<FarmStrButton>(*this, kPath + "/sell_all", "root/button_styles/menu_small");
    sell_all_button_->set_text(fw::skin_text("root/button/shop/sell_all/@label"));
    sell_all_button_->set_on_click([this] { sell_all(); });
    image_control_ = std::make_unique<fw::Control>();
    add_child(*image_control_);
    count_text_->set_text(L"0");
    show_parts(false);
}

SellProductsControl::Slot::~Slot() = default;

void SellProductsControl::Slot::show_parts(bool shown) {
    image_control_->set_visible(shown);
    sell_button_->set_visible(shown);
    sell_all_button_->set_visible(shown);
}

void SellProductsControl::Slot::set_products(const Items& products) {
    products_ = products;
    if (!products_.empty() && owner_.game()) {
        // The text shows exactly what a click pays.
        const int price = paid_for(*owner_.game(), *products_.front());
        TextParams params;
        params.set(L"%price%", delimiter_int(price));
        std::wstring text = fw::skin_text("root/shop_screen_farm/sell_prod/@price");
        params.apply(text);
        price_text_->set_text(text);
        image_control_->set_tooltip(FarmTooltip::make("root/tooltip", "sell_products_tooltip",
                                                      "root/item_names/@" + products_.front()->name() + "_desc",
                                                      owner_.resources()));
    } else {
        image_control_->set_tooltip(nullptr);
    }
    count_text_->set_text(std::to_wstring(products_.size()));
    image_control_->set_position(image_position_);
    image_control_->set_dimensions(image_dimensions_);
    show_parts(!products_.empty());
}

void SellProductsControl::Slot::drop_gone_items() {
    products_.remove_if([](const std::shared_ptr<InventoryItem>& item) { return !item || item->is_removed(); });
}

int SellProductsControl::Slot::pay_for(const std::shared_ptr<InventoryItem>& item) {
    Game& game = *owner_.game();
    const int price = paid_for(game, *item);
    game.money_change_effect().set_value(game.money());
    game.add_money(price);
    game.feedback().on_sell(price);
    game.money_change_effect().show_change(game.money(), false, {});
    if (owner_.on_sell_) owner_.on_sell_(item);
    item->mark_removed();
    return price;
}

void SellProductsControl::Slot::sell_one() {
    if (products_.empty() || !owner_.game()) return;
    // Items another part of the game took since the refresh are not paid again.
    drop_gone_items();
    if (products_.empty()) {
        owner_.refresh();
        return;
    }
    fw::play_sound("data/sounds/sell_one", false, false);
    const auto item = products_.front();
    pay_for(item);
    products_.pop_front();
    owner_.game()->clean_inventories();
    if (!products_.empty()) count_text_->set_text(std::to_wstring(products_.size()));
    else owner_.refresh();
    mark_dirty();
}

void SellProductsControl::Slot::sell_all() {
    if (products_.empty() || !owner_.game()) return;
    drop_gone_items();
    if (!products_.empty()) fw::play_sound("data/sounds/sell_all", false, false);
    const Items selling = products_;
    for (const auto& item : selling) pay_for(item);
    set_products({});
    owner_.game()->clean_inventories();
    mark_dirty();
    owner_.refresh();
}

void SellProductsControl::Slot::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("SellProductsControl::Slot::on_draw");
    if (products_.empty()) return;
    if (auto* product = dynamic_cast<Product*>(products_.front().get())) {
        const auto& render = product->animation();
        if (render && render->has_animation()) {
            render->set_position(static_cast<float>(image_position_.x), static_cast<float>(image_position_.y));
            render->set_scale(product->shop_scale());
            render->render(*g);
        }
    }
    count_text_->draw(g);
    price_text_->draw(g);
}

SellProductsControl::SellProductsControl(Game* game, OnSell on_sell, std::shared_ptr<VDResourceManager> resources)
    : fw::Control(kPath, fw::common_property_manager_id), game_(game), on_sell_(std::move(on_sell)),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()) {
    keys_ = std::make_unique<fw::FwPropertyHolder>(kPath, fw::common_property_manager_id);
    keys_->int_value("slots_count", 0, properties::make_property_value_updater<int>([this](int count) {
                         on_slots_count_changed(count);
                     }));
    first_ = 0;
    refresh();
}

SellProductsControl::~SellProductsControl() = default;

void SellProductsControl::on_slots_count_changed(int count) {
    kept_slots_.insert(kept_slots_.end(), slots_.begin(), slots_.end());
    slots_.clear();
    for (int i = 0; i < count; ++i) slots_.push_back(std::make_shared<Slot>(*this, i));
}

bool SellProductsControl::groups(std::vector<Items>& out) const {
    if (!game_) return false;
    Inventory* products = game_->inventory_manager(Product()).items("product");
    if (!products) return false;
    for (const auto& [name, items] : products->items()) {
        Items group;
        for (const auto& item : items)
            if (item && !item->is_removed()) group.push_back(item);
        if (!group.empty()) out.push_back(std::move(group));
    }
    const auto sort_index = [](const Items& group) {
        const auto* product = dynamic_cast<const Product*>(group.front().get());
        return product ? product->sort_index() : 0;
    };
    std::stable_sort(out.begin(), out.end(),
                     [&sort_index](const Items& a, const Items& b) { return sort_index(a) < sort_index(b); });
    return true;
}

void SellProductsControl::refresh() {
    kept_slots_.insert(kept_slots_.end(), slots_.begin(), slots_.end());
    for (const auto& slot : slots_) slot->set_products({});
    std::vector<Items> found;
    if (!groups(found)) return;
    const int g = static_cast<int>(found.size());
    // A page emptied by sales goes back one page, never before the first.
    if (g - first_ <= 0) {
        first_ = std::max(0, first_ - kPageSize);
        has_next_page_ = false;
    } else {
        has_next_page_ = true;
    }
    if (g - first_ - kPageSize <= 0) has_next_page_ = false;
    if (first_ <= 0) has_previous_page_ = false;
    else if (first_ > 0) has_previous_page_ = true;
    std::size_t slot = 0;
    for (int i = first_; i < g && slot < slots_.size(); ++i, ++slot) slots_[slot]->set_products(found[i]);
}

void SellProductsControl::next_page() {
    std::vector<Items> found;
    if (!groups(found)) return;
    if (static_cast<int>(found.size()) - first_ - kPageSize > 0) {
        first_ += kPageSize;
        has_previous_page_ = true;
    }
}

void SellProductsControl::previous_page() {
    std::vector<Items> found;
    if (!groups(found) || first_ <= 0) return;
    first_ = std::max(0, first_ - kPageSize);
    if (first_ == 0) has_previous_page_ = false;
}

}  // namespace kolta::verdane
