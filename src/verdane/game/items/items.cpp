#include "verdane/game/items/items.h"

#include <cmath>
#include <stdexcept>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "kolta/xml/xml_node_reader.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/farm/bonus.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/rain.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_host.h"

namespace kolta::verdane {

namespace {

bool common_database() { return fw::property_manager(fw::common_property_manager_id) != nullptr; }

std::shared_ptr<fw::FwPropertyHolder> holder_on(const std::string& path, const char* manager) {
    if (!fw::property_manager(manager)) return nullptr;
    return std::make_shared<fw::FwPropertyHolder>(path, manager);
}

template <class T>
properties::UpdaterPtr bind(T* field) {
    return properties::make_value_updater(field);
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

void write_point(io::OStream& s, const PointI& p) { s << std::int32_t(p.x) << std::int32_t(p.y); }

void read_point(io::IStream& s, PointI& p) {
    std::int32_t x = 0, y = 0;
    s >> x >> y;
    if (s.ok()) p = {x, y};
}

std::shared_ptr<fw::a3d::AnimationRender> render_of(const std::string& file) {
    auto loaded = farm_animation(file);
    if (!loaded) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(std::move(loaded));
    return render;
}

// The render's bounding-box height at its current time, rounded.
int render_height(const fw::a3d::AnimationRender& render) {
    const auto box = render.animation()->dimensions(render.get_time());
    return static_cast<int>(box.bottom - box.top + 0.5f);
}

// The product factor of a weather kind; 1 for a kind outside the table.
float weather_product_factor(const Game* game, int weather) {
    const WeatherCoefficients* factors = game ? game->weather_coefficients() : nullptr;
    return factors ? factors->product_factor(weather) : vegetation_host().weather_product(weather);
}

float scale_of(float wanted, float measured) { return measured > 0.0f ? wanted / measured : 1.0f; }

// In design mode the property window offers the drawn heights from 1 to 768 pixels.
void offer_height_ranges(const std::string& path) {
    properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    if (!selecters) return;
    for (const char* key : {"height", "height_for_shop"})
        selecters->set(path, key, std::make_shared<properties::ValueRangePropertyValueSelecter>(1.0f, 1.0f, 768.0f));
}

}  // namespace

// ---------------------------------------------------------------- Product

Product::Product() = default;

Product::Product(const std::string& name, const std::string& location) { init(name, location); }

Product::Product(const Product& other) : InventoryItem(other) { *this = other; }

Product& Product::operator=(const Product& other) {
    if (this == &other) return *this;
    InventoryItem::operator=(other);
    bonuses_ = other.bonuses_;
    bouquet_point_ = other.bouquet_point_;
    name_ = other.name_;
    price_ = other.price_;
    exp_ = other.exp_;
    shooting_ = other.shooting_;
    gathered_ = other.gathered_;
    dropped_ = other.dropped_;
    drop_point_ = other.drop_point_;
    orientation_min_ = other.orientation_min_;
    orientation_max_ = other.orientation_max_;
    orientation_to_zero_ = other.orientation_to_zero_;
    height_ = other.height_;
    height_for_shop_ = other.height_for_shop_;
    size_cached_ = other.size_cached_;
    animation_size_ = other.animation_size_;
    bouquet_slot_ = other.bouquet_slot_;
    min_product_delay_ = other.min_product_delay_;
    max_product_delay_ = other.max_product_delay_;
    sort_index_ = other.sort_index_;
    grab_set_mark_ = other.grab_set_mark_;
    location_ = other.location_;
    render_ = other.render_;
    offset_ = other.offset_;
    radius_ = other.radius_;
    // The holders write into the fields of the object they were bound with.
    holder_.reset();
    node_holder_.reset();
    if (!name_.empty()) configure();
    return *this;
}

Product::~Product() = default;

void Product::reset() {
    name_.clear();
    bonuses_.clear();
    price_ = 0;
    exp_ = 1;
    shooting_ = gathered_ = dropped_ = false;
    height_ = height_for_shop_ = 100.0f;
    size_cached_ = false;
    render_.reset();
}

void Product::init(const std::string& name, const std::string& location) {
    reset();
    name_ = name;
    location_ = location;
    configure();
}

void Product::set_bonus_text(const std::string& text) {
    const auto names = split_semicolon_list(text);
    bonuses_.assign(names.begin(), names.end());
}

void Product::configure() {
    holder_ = holder_on("root/products/" + name_, fw::common_property_manager_id);
    if (!holder_) return;
    fw::FwPropertyHolder& h = *holder_;
    price_ = h.int_value("price", 1, bind(&price_));
    exp_ = h.int_value("exp", 1, bind(&exp_));
    set_bonus_text(h.value("bonuses", "",
                           properties::make_property_value_updater<const std::string&>(
                               [this](const std::string& text) { set_bonus_text(text); })));
    shooting_ = h.bool_value("shooting", false, bind(&shooting_));
    orientation_to_zero_ = h.float_value("orientation_to_zero", 0.0f, bind(&orientation_to_zero_));
    orientation_min_ = h.float_value("orientation_min", 0.0f, bind(&orientation_min_));
    orientation_max_ = h.float_value("orientation_max", 0.0f, bind(&orientation_max_));
    sort_index_ = h.int_value("sort_index", 0, bind(&sort_index_));
    grab_set_mark_ = h.value("grab_set_mark", "", bind(&grab_set_mark_));
    height_ = h.float_value("height", 100.0f, bind(&height_));
    height_for_shop_ = h.float_value("height_for_shop", 100.0f, bind(&height_for_shop_));
    offer_height_ranges(h.path());
    min_product_delay_ = h.int_value("min_product_delay", 5, bind(&min_product_delay_));
    max_product_delay_ = h.int_value("max_product_delay", 25, bind(&max_product_delay_));
    node_holder_ = holder_on(h.path() + "/" + name_, fw::common_property_manager_id);
    offset_ = node_holder_->vector_value("offset", {0, 0}, bind(&offset_));
    radius_ = node_holder_->int_value("radius", 25, bind(&radius_));
}

std::shared_ptr<InventoryItem> Product::clone() const { return std::make_shared<Product>(name_, location_); }

bool Product::is_full(Game* game) const { return product_storage_full(*this, game); }

void Product::save(io::OStream& s) const {
    s << std::uint32_t(0);
    InventoryItem::save(s);
    io::write_string(s, name_);
    io::write_byte(s, gathered_);
    io::write_byte(s, dropped_);
    write_point(s, drop_point_);
    write_point(s, bouquet_point_);
    s << std::int32_t(sort_index_);
    io::write_string(s, grab_set_mark_);
    io::write_string(s, location_);
    s << std::int32_t(bouquet_slot_);
}

void Product::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    InventoryItem::load(s);
    io::read_string(s, name_);
    io::read_byte(s, gathered_);
    io::read_byte(s, dropped_);
    read_point(s, drop_point_);
    read_point(s, bouquet_point_);
    std::int32_t sort_index = 0, slot = -1;
    s >> sort_index;
    io::read_string(s, grab_set_mark_);
    io::read_string(s, location_);
    s >> slot;
    if (!s.ok()) return;
    sort_index_ = sort_index;
    bouquet_slot_ = slot;
    configure();
}

const std::shared_ptr<fw::a3d::AnimationRender>& Product::animation() {
    if (render_ && render_->has_animation()) return render_;
    if (auto render = render_of("data/products_a3d/" + name_ + "/" + name_ + ".a3d")) {
        render_ = std::move(render);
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

float Product::field_scale() { return scale_of(height_, animation_size().y); }
float Product::shop_scale() { return scale_of(height_for_shop_, animation_size().y); }

PointI Product::animation_position() const {
    if (name_.empty() || !render_) return {0, 0};
    const auto p = render_->get_position();
    return {static_cast<int>(p.x + 0.5f), static_cast<int>(p.y + 0.5f)};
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
    const float w = weather_product_factor(game, farm ? farm->weather() : 0);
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

void Product::apply_bonuses(Game& game) const { verdane::apply_bonuses(game, bonuses_); }

// ---------------------------------------------------------------- Water

namespace {

int& water_price_value() {
    static int price = 0;
    return price;
}

}  // namespace

Water::Water(const std::string& location) { update_water_price(location); }

int Water::water_price(const std::string& location) { return water_price(items_xml(), location); }

int Water::water_price(const fw::xml::XmlNodeReader& items, const std::string& location) {
    const auto node = items.node("items/water");
    if (!node) return 0;
    const auto* own = node->find_attribute(location + "_price");
    if (own && own->text_as_int() != 0) return own->text_as_int();
    const auto* price = node->find_attribute("price");
    return price ? price->text_as_int() : 0;
}

void Water::update_water_price(const std::string& location) { water_price_value() = water_price(location); }

int Water::current_price() { return water_price_value(); }

bool Water::is_full(Game* game) const {
    Farm* farm = game ? game->current_farm() : nullptr;
    return !farm || game->inventory_manager(*this).items_count(*this) >= farm->water_capacity();
}

// ---------------------------------------------------------------- Weapon

namespace {

std::map<std::string, Weapon>& weapon_cache() {
    static std::map<std::string, Weapon> cache;
    return cache;
}

}  // namespace

void Weapon::configure(const std::string& name) { configure(items_xml(), name); }

void Weapon::configure(const fw::xml::XmlNodeReader& items, const std::string& name) {
    auto& cache = weapon_cache();
    if (const auto found = cache.find(name); found != cache.end()) {
        *this = found->second;
        return;
    }
    const auto node = items.node("weapons/" + name);
    if (!node) throw std::string("Can't find product: " + name);
    name_ = name;
    if (const auto* a = node->find_attribute("attack")) attack_ = a->text_as_float();
    if (const auto* c = node->find_attribute("cursor")) cursor_ = to_ansi_string(c->text());
    if (const auto* p = node->find_attribute("price")) price_ = p->text_as_int();
    cache.emplace(name, *this);
}

std::shared_ptr<InventoryItem> Weapon::clone() const {
    auto weapon = std::make_shared<Weapon>();
    weapon->configure(name_);
    return weapon;
}

void Weapon::on_added(Game* game) {
    if (!game) return;
    auto own = std::dynamic_pointer_cast<Weapon>(game->inventory_manager(*this).find(*this));
    if (own) game->choose_weapon(own);
}

void Weapon::save(io::OStream& s) const {
    s << std::uint32_t(1);
    InventoryItem::save(s);
    io::write_string(s, name_);
    s << attack_ << std::int32_t(price_);
    io::write_string(s, cursor_);
}

void Weapon::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    InventoryItem::load(s);
    io::read_string(s, name_);
    std::int32_t price = 0;
    s >> attack_ >> price;
    if (s.ok()) price_ = price;
    if (version >= 1) io::read_string(s, cursor_);
}

// ---------------------------------------------------------------- FieldItem

bool FieldItem::pixel_hit(const PointI& p) const {
    if (!render_ || !render_->has_animation()) return false;
    const std::uint32_t colour = render_->get_pixel({p.x - position_.x, p.y - position_.y});
    return (colour >> 24) >= 10;
}

bool FieldItem::hit_test(const PointI& p) const {
    if (pixel_hit(p)) return true;
    const double dx = p.x - position_.x;
    const double dy = p.y - position_.y;
    const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    return d < radius();
}

// ---------------------------------------------------------------- DroppedBugItem

DroppedBugItem::DroppedBugItem(const std::string& name, const std::string& location) { init(name, location); }

DroppedBugItem::~DroppedBugItem() = default;

void DroppedBugItem::init(const std::string& name, const std::string& location) {
    name_.clear();
    height_ = height_for_shop_ = 100.0f;
    price_ = 0;
    exp_ = 1;
    name_ = name;
    location_ = location;
    configure();
}

void DroppedBugItem::configure() {
    if (location_.empty() || name_.empty()) return;
    holder_ = holder_on("root/locations/" + location_ + "/dropped_bug_items/" + name_, fw::common_property_manager_id);
    if (!holder_) return;
    fw::FwPropertyHolder& h = *holder_;
    price_ = h.int_value("price", 1, bind(&price_));
    exp_ = h.int_value("exp", 1, bind(&exp_));
    radius_ = h.int_value("radius", 20, bind(&radius_));
    click_offset_ = h.vector_value("click_offset", {0, 0}, bind(&click_offset_));
    height_ = h.float_value("height", 100.0f, bind(&height_));
    height_for_shop_ = h.float_value("height_for_shop", 100.0f, bind(&height_for_shop_));
    offer_height_ranges(h.path());
}

std::shared_ptr<InventoryItem> DroppedBugItem::clone() const {
    return std::make_shared<DroppedBugItem>(name_, location_);
}

bool DroppedBugItem::is_full(Game* game) const { return product_storage_full(*this, game); }

void DroppedBugItem::save(io::OStream& s) const {
    s << std::uint32_t(0);
    InventoryItem::save(s);
    io::write_string(s, name_);
    write_point(s, bouquet_point_);
    io::write_string(s, location_);
    s << std::int32_t(bouquet_slot_);
    write_point(s, position_);
}

void DroppedBugItem::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    InventoryItem::load(s);
    io::read_string(s, name_);
    read_point(s, bouquet_point_);
    io::read_string(s, location_);
    std::int32_t slot = -1;
    s >> slot;
    read_point(s, position_);
    if (!s.ok()) return;
    bouquet_slot_ = slot;
    configure();
}

const std::shared_ptr<fw::a3d::AnimationRender>& DroppedBugItem::animation() {
    if (render_ && render_->has_animation()) return render_;
    if (auto render = render_of("data/bug_items_a3d/" + name_ + ".a3d")) {
        render_ = std::move(render);
        size_cached_ = false;
    }
    return render_;
}

float DroppedBugItem::animation_height() {
    if (!size_cached_ && render_ && render_->has_animation()) {
        const auto box = render_->animation()->dimensions(0.0f);
        box_top_ = box.top;
        box_bottom_ = box.bottom;
        size_cached_ = true;
    }
    return box_bottom_ - box_top_;
}

float DroppedBugItem::field_scale() { return scale_of(height_, animation_height()); }
float DroppedBugItem::shop_scale() { return scale_of(height_for_shop_, animation_height()); }

void DroppedBugItem::update(float dt) {
    cache_depth();
    if (animation()) render_->update(dt);
}

void DroppedBugItem::draw(Fw::Graphics& g) {
    if (!animation()) return;
    render_->set_position(static_cast<float>(position_.x), static_cast<float>(position_.y));
    render_->set_scale(field_scale());
    render_->render(g);
}

// ---------------------------------------------------------------- DroppedItem

DroppedItem::DroppedItem(const std::string& name) { configure(name); }

DroppedItem::~DroppedItem() = default;

void DroppedItem::configure(const std::string& name) {
    name_ = name;
    if (!common_database()) return;
    {
        fw::FwPropertyHolder folders("root/dropped_items/dropped_item_folder", fw::common_property_manager_id);
        folder_ = folders.value("folder", "data/prize_items/");
        folder_a3d_ = folders.value("folder_a3d", "data/prize_items_a3d/");
    }
    holder_ = holder_on("root/dropped_items/" + name, fw::common_property_manager_id);
    const std::string image = holder_->value(
        "image", "",
        properties::make_property_value_updater<const std::string&>([this](const std::string& text) { set_image(text); }));
    set_image(image);
    // Only a configured value replaces the item's own: reading a missing one would create
    // it with this item's value, which the next prize of the name would then take for its
    // configuration (and a loaded prize would lose its saved value).
    if (holder_->properties() && holder_->properties()->property("value"))
        value_ = holder_->int_value("value", value_, bind(&value_));
}

void DroppedItem::set_image(const std::string& image) {
    if (auto render = render_of(folder_a3d_ + image + ".a3d")) render_ = std::move(render);
}

std::shared_ptr<InventoryItem> DroppedItem::clone() const { return std::make_shared<DroppedItem>(name_); }

void DroppedItem::save(io::OStream& s) const {
    s << std::uint32_t(1);
    InventoryItem::save(s);
    io::write_string(s, name_);
    write_point(s, position_);
    s << std::int32_t(value_);
}

void DroppedItem::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    InventoryItem::load(s);
    std::string name;
    io::read_string(s, name);
    read_point(s, position_);
    if (version == 0) {
        std::uint8_t skipped = 0;
        io::read_byte(s, skipped);
    }
    std::int32_t value = 0;
    s >> value;
    if (!s.ok()) return;
    value_ = value;
    configure(name);
}

int DroppedItem::depth_key() const {
    if (!render_ || !render_->has_animation()) return position_.y;
    const int r = render_height(*render_);
    return position_.y + r / 2 - r;
}

void DroppedItem::update(float dt) {
    cache_depth();
    if (render_) render_->update(dt);
}

void DroppedItem::draw(Fw::Graphics& g) {
    if (!render_ || !render_->has_animation()) return;
    render_->set_position(static_cast<float>(position_.x), static_cast<float>(position_.y));
    render_->render(g);
}

// ---------------------------------------------------------------- QuestItem

QuestItem::QuestItem(const std::string& name, const std::string& location) { configure(name, location); }

QuestItem::~QuestItem() = default;

void QuestItem::configure(const std::string& name, const std::string& location) {
    name_ = name;
    location_ = location;
    holder_ = holder_on("root/game/dropped_bug_quest_items/" + name, fw::lang_property_manager_id);
    if (holder_) radius_ = holder_->int_value("radius", 20, bind(&radius_));
}

std::shared_ptr<InventoryItem> QuestItem::clone() const { return std::make_shared<QuestItem>(name_, location_); }

void QuestItem::save(io::OStream& s) const {
    s << std::uint32_t(1);
    InventoryItem::save(s);
    io::write_string(s, name_);
    write_point(s, position_);
    io::write_string(s, location_);
    io::write_byte(s, landed_);
}

void QuestItem::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    InventoryItem::load(s);
    io::read_string(s, name_);
    read_point(s, position_);
    io::read_string(s, location_);
    landed_ = false;
    if (version >= 1) io::read_byte(s, landed_);
}

const std::shared_ptr<fw::a3d::AnimationRender>& QuestItem::animation() {
    if (render_ && render_->has_animation()) return render_;
    if (auto render = render_of("data/quest_items_a3d/" + name_ + "/" + name_ + ".a3d")) render_ = std::move(render);
    return render_;
}

int QuestItem::depth_key() const {
    if (render_ && render_->has_animation()) return position_.y - render_height(*render_);
    if (image_) return position_.y - image_->GetHeight() / 2;
    return 0;
}

void QuestItem::update(float dt) {
    cache_depth();
    if (render_) render_->update(dt);
}

void QuestItem::draw(Fw::Graphics& g) {
    if (animation()) {
        render_->set_position(static_cast<float>(position_.x), static_cast<float>(position_.y));
        render_->render(g);
        return;
    }
    if (!image_asked_) {
        image_asked_ = true;
        if (auto resources = VDResourceManager::instance()) image_ = resources->image("root/quest_items/" + name_);
    }
    if (image_) g.DrawImage(image_.get(), position_.x - image_->GetWidth() / 2, position_.y - image_->GetHeight() / 2);
}

// ---------------------------------------------------------------- BugItem

std::shared_ptr<InventoryItem> BugItem::clone() const {
    auto item = std::make_shared<BugItem>();
    item->set_name(name_);
    return item;
}

void BugItem::save(io::OStream& s) const {
    s << std::uint32_t(0);
    InventoryItem::save(s);
    io::write_string(s, name_);
    write_point(s, position_);
}

void BugItem::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    InventoryItem::load(s);
    io::read_string(s, name_);
    read_point(s, position_);
}

}  // namespace kolta::verdane
