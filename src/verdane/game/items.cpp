#include "verdane/game/items.h"

#include "kolta/fw_helpers/rand.h"
#include "kolta/factory.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/game/game.h"
#include "verdane/game/inventory_manager.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_host.h"

namespace kolta::verdane {

namespace {

// A key of the common database; the fallback without one.
int common_int(const std::string& path, const char* name, int fallback) {
    if (!fw::property_manager(fw::common_property_manager_id)) return fallback;
    return fw::FwPropertyHolder(path, fw::common_property_manager_id).int_value(name, fallback);
}

// Products and bug items share the product storage of the current farm.
bool product_storage_full(const InventoryItem& item, Game* game) {
    if (!game) return true;
    InventoryManager& manager = game->inventory_manager(item);
    const Inventory* products = manager.items("product");
    const Inventory* bug_items = manager.items("bug_item");
    const Farm* farm = game->current_farm();
    if (!products || !bug_items || !farm) return true;
    return products->items_count() + bug_items->items_count() >= farm->product_capacity();
}

}  // namespace

bool Water::is_full(Game* game) const {
    Farm* farm = game ? game->current_farm() : nullptr;
    return !farm || game->inventory_manager(*this).items_count(*this) >= farm->water_capacity();
}

namespace {

// The record of a named item after the base record: version 0, name, location.
void save_named(io::OStream& s, const std::string& name, const std::string& location) {
    s << std::uint32_t(0);
    io::write_string(s, name);
    io::write_string(s, location);
}

void load_named(io::IStream& s, std::string& name, std::string& location) {
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, name);
    io::read_string(s, location);
}

}  // namespace

void Product::save(io::OStream& s) const {
    InventoryItem::save(s);
    save_named(s, name_, location_);
}

std::shared_ptr<InventoryItem> Product::clone() const {
    auto product = std::make_shared<Product>();
    product->init(name_, location_);
    return product;
}

bool Product::is_full(Game* game) const { return product_storage_full(*this, game); }

void Product::load(io::IStream& s) {
    InventoryItem::load(s);
    load_named(s, name_, location_);
    if (s.ok()) init(name_, location_);
}

void Product::init(const std::string& name, const std::string& location) {
    name_ = name;
    location_ = location;
    if (!fw::property_manager(fw::common_property_manager_id)) return;
    fw::FwPropertyHolder kind("root/products/" + name, fw::common_property_manager_id);
    price_ = kind.int_value("price", 1);
    set_size(kind.int_value("radius", size()));
    const auto bonuses = split_semicolon_list(kind.value("bonuses", ""));
    bonuses_.assign(bonuses.begin(), bonuses.end());
    orientation_min_ = kind.float_value("orientation_min", 0.0f);
    orientation_max_ = kind.float_value("orientation_max", 0.0f);
    grab_set_mark_ = kind.value("grab_set_mark", "");
    height_ = kind.float_value("height", 100.0f);
    min_product_delay_ = kind.int_value("min_product_delay", 5);
    max_product_delay_ = kind.int_value("max_product_delay", 25);
}

const std::shared_ptr<fw::a3d::AnimationRender>& Product::animation() {
    if (render_ && render_->has_animation()) return render_;
    if (auto loaded = farm_animation("data/products_a3d/" + name_ + "/" + name_ + ".a3d")) {
        render_ = std::make_shared<fw::a3d::AnimationRender>();
        render_->set_animation(std::move(loaded));
        size_cached_ = false;
    }
    return render_;
}

math::Vector2<float> Product::animation_size() {
    if (!size_cached_ && render_ && render_->has_animation()) {
        const auto box = render_->animation()->dimensions(0.0f);
        animation_size_ = {box.right - box.left, box.bottom - box.top};
        size_cached_ = true;
    }
    return animation_size_;
}

float Product::field_scale() {
    const float h = animation_size().y;
    return h > 0.0f ? height_ / h : 1.0f;
}

namespace {

// The scaled delay bounds (lo, hi) and the shared random share of a plant's product.
struct DelayDraw {
    int lo = 0;
    int hi = 0;
    float share = 0.0f;
};

DelayDraw draw_delay(const Product& product, const Vegetation& plant) {
    VegetationHost& host = vegetation_host();
    Game* game = plant.game();
    const float k = host.skill(game, "new_product") * host.skill(game, "new_product_specific_" + plant.name());
    const Farm* farm = plant.farm();
    const float w = host.weather_product(farm ? farm->weather() : 0);
    DelayDraw d;
    d.lo = static_cast<int>(static_cast<float>(product.min_product_delay()) * k * w + 0.5f);
    d.hi = static_cast<int>(static_cast<float>(product.max_product_delay()) * k * w + 0.5f);
    d.share = static_cast<float>(Fw::Rand() % 32767) / 32767.0f;
    return d;
}

}  // namespace

float Product::next_product_delay(const Vegetation& plant) const {
    const DelayDraw d = draw_delay(*this, plant);
    return d.share * static_cast<float>(d.hi - d.lo) + static_cast<float>(d.lo);
}

float Product::first_product_delay(const Vegetation& plant) const {
    const DelayDraw d = draw_delay(*this, plant);
    return d.share * static_cast<float>(d.hi);
}

void DroppedBugItem::save(io::OStream& s) const {
    InventoryItem::save(s);
    save_named(s, name_, location_);
}

void DroppedBugItem::load(io::IStream& s) {
    InventoryItem::load(s);
    load_named(s, name_, location_);
    if (s.ok()) configure();
}

void DroppedBugItem::configure() {
    set_size(common_int("root/dropped_bug_items/" + name_, "size", 20));
    price_ = common_int("root/dropped_bug_items/" + name_, "price", 1);
}

std::shared_ptr<InventoryItem> DroppedBugItem::clone() const {
    return std::make_shared<DroppedBugItem>(name_, location_);
}

bool DroppedBugItem::is_full(Game* game) const { return product_storage_full(*this, game); }

void DroppedItem::save(io::OStream& s) const {
    InventoryItem::save(s);
    s << std::uint32_t(0);
    io::write_string(s, name_);
}

void DroppedItem::load(io::IStream& s) {
    InventoryItem::load(s);
    std::uint32_t version = 0;
    s >> version;
    std::string name;
    io::read_string(s, name);
    if (s.ok()) set_name(name);
}

void register_item_classes() {
    static Factory<Water, 2> water("class kolta::verdane::Water");
    static Factory<Product, 2> product("class kolta::verdane::Product");
    static Factory<DroppedItem, 2> dropped("class kolta::verdane::DroppedItem");
    static Factory<DroppedBugItem, 2> bug_item("class kolta::verdane::DroppedBugItem");
}

std::shared_ptr<InventoryItem> DroppedItem::clone() const { return std::make_shared<DroppedItem>(name_); }

bool FieldItem::hit_test(const PointI& p) const {
    return distance(to_float(p), position_) < static_cast<float>(size_);
}

DroppedBugItem::DroppedBugItem(const std::string& name, const std::string& location) : name_(name), location_(location) {
    configure();
}

QuestItem::QuestItem(const std::string& name, const std::string& location) : name_(name), location_(location) {
    set_size(common_int("root/game/dropped_bug_quest_items/" + name, "radius", 20));
}

std::shared_ptr<InventoryItem> QuestItem::clone() const { return std::make_shared<QuestItem>(name_, location_); }

void DroppedItem::set_name(const std::string& name) {
    name_ = name;
    amount_ = common_int("root/dropped_items/" + name, "amount", 0);
    set_size(20);
}

}  // namespace kolta::verdane
