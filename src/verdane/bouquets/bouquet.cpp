#include "verdane/bouquets/bouquet.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/string_helpers.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/game/state/common_param.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/progress/game_bonuses.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/farm_text_controls.h"

#include "kolta/factory.h"
#include "verdane/farm/farm_classes.h"
#include "kolta/io/ptr_io.h"
#include "kolta/profiler.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "kolta/fw/gui/controls/position_on_window_selecter.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "verdane/game/items/items.h"

namespace kolta::verdane {

namespace {

int round_half_up(float value) { return static_cast<int>(value + 0.5f); }

bool has_common_database() { return fw::property_manager(fw::common_property_manager_id) != nullptr; }

Game* game_of(const Farm* farm) { return farm ? farm->game() : nullptr; }

std::shared_ptr<fw::a3d::Animation> animation_of(const std::shared_ptr<fw::a3d::AnimationRender>& render) {
    return render ? render->animation() : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ items

BouquetItem::BouquetItem() { load_shadow(); }

BouquetItem::~BouquetItem() {
    // The holder's updaters point at this item.
    shadow_holder_.reset();
}

void BouquetItem::set_dragged(bool dragged) {
    dragged_ = dragged;
    load_shadow();
}

void BouquetItem::load_shadow() {
    shadow_holder_.reset();
    if (!has_common_database()) return;
    shadow_holder_ = std::make_shared<fw::FwPropertyHolder>(
        dragged_ ? "root/common/storages/dragged_items_shadow_prop" : "root/common/storages/items_shadow_prop",
        fw::common_property_manager_id);
    shadow_color_ = shadow_holder_->color_value("color", Fw::Color(0, 0, 0, 100),
                                                properties::make_value_updater(&shadow_color_));
    shadow_offset_ = shadow_holder_->point_value("offset", {10, 10}, properties::make_value_updater(&shadow_offset_));
    shadow_scale_ = shadow_holder_->float_value("scale", 1.0f, properties::make_value_updater(&shadow_scale_));
    shadow_loaded_ = true;
}

bool BouquetItem::inside(const PointI& p) const {
    const auto shown = animation();
    if (!shown) return false;
    fw::a3d::AnimationRender render;
    render.set_animation(shown);
    render.set_position(static_cast<float>(position_.x), static_cast<float>(position_.y));
    render.set_scale(scale());
    return render.hit_test(static_cast<float>(p.x), static_cast<float>(p.y));
}

void BouquetItem::mark_removed() {
    if (InventoryItem* item = inventory_item()) item->mark_removed();
}

void BouquetItem::return_to_game(Game& game) {
    InventoryItem* item = inventory_item();
    if (!item) return;
    if (auto* product = dynamic_cast<ProductBouquetItem*>(this)) {
        game.add_item(product->product());
    } else if (auto* bug = dynamic_cast<DroppedBugBouquetItem*>(this)) {
        game.add_item(bug->bug_item());
    }
}

void BouquetItem::set_storage_index(int index) {
    if (auto* product = dynamic_cast<ProductBouquetItem*>(this); product && product->product()) {
        product->product()->set_bouquet_point(position_);
        product->product()->set_bouquet_slot(index);
    } else if (auto* bug = dynamic_cast<DroppedBugBouquetItem*>(this); bug && bug->bug_item()) {
        bug->bug_item()->set_bouquet_point(position_);
        bug->bug_item()->set_bouquet_slot(index);
    }
}

std::string BouquetItem::inventory_item_name() const {
    const InventoryItem* item = inventory_item();
    return item ? item->name() : std::string();
}

std::string BouquetItem::inventory_name() const {
    const InventoryItem* item = inventory_item();
    return item ? item->kind() : std::string();
}

void BouquetItem::save_base(io::OStream& s) const {
    s << std::uint32_t(0) << std::int32_t(position_.x) << std::int32_t(position_.y) << storage_index_;
}

void BouquetItem::load_base(io::IStream& s) {
    std::uint32_t version = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    s >> version >> x >> y >> storage_index_;
    position_ = {x, y};
}

ProductBouquetItem::ProductBouquetItem(std::shared_ptr<Product> product) : product_(std::move(product)) {
    if (product_) set_position(product_->bouquet_point());
}

InventoryItem* ProductBouquetItem::inventory_item() const { return product_.get(); }

int ProductBouquetItem::price() const {
    if (!product_ || !has_common_database()) return 0;
    return fw::FwPropertyHolder("root/products/" + product_->name(), fw::common_property_manager_id)
        .int_value("price", 0);
}

bool ProductBouquetItem::equal(const BouquetItem& other) const {
    const auto* same = dynamic_cast<const ProductBouquetItem*>(&other);
    return same && product_ && same->product_ && product_->name() == same->product_->name();
}

std::shared_ptr<fw::a3d::Animation> ProductBouquetItem::animation() const {
    return product_ ? animation_of(product_->animation()) : nullptr;
}

float ProductBouquetItem::scale() const { return product_ ? product_->shop_scale() : 1.0f; }

int ProductBouquetItem::radius() const { return product_ ? product_->radius() : 0; }

PointI ProductBouquetItem::offset() const {
    if (!product_) return {0, 0};
    return {product_->offset().x, product_->offset().y};
}

void ProductBouquetItem::save(io::OStream& s) const {
    s << std::uint32_t(0);
    save_base(s);
    s << product_;
}

void ProductBouquetItem::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    load_base(s);
    s >> product_;
}

DroppedBugBouquetItem::DroppedBugBouquetItem(std::shared_ptr<DroppedBugItem> item) : item_(std::move(item)) {
    if (item_) set_position(item_->bouquet_point());
    init_bonuses();
}

InventoryItem* DroppedBugBouquetItem::inventory_item() const { return item_.get(); }

int DroppedBugBouquetItem::price() const { return item_ ? item_->price() : 0; }

bool DroppedBugBouquetItem::equal(const BouquetItem& other) const {
    const auto* same = dynamic_cast<const DroppedBugBouquetItem*>(&other);
    return same && item_ && same->item_ && item_->kind() == same->item_->kind();
}

std::shared_ptr<fw::a3d::Animation> DroppedBugBouquetItem::animation() const {
    return item_ ? animation_of(item_->animation()) : nullptr;
}

float DroppedBugBouquetItem::scale() const { return item_ ? item_->shop_scale() : 1.0f; }

int DroppedBugBouquetItem::radius() const { return item_ ? item_->radius() : 0; }

void DroppedBugBouquetItem::init_bonuses() {
    frame_animation_ = shop_animation("data/bouquets_shop/dropped_bug_bi/dropped_bug_bi.a3d");
    bonuses_.clear();
    if (!item_ || item_->name().empty() || !has_common_database()) return;
    const std::string path = "root/locations/" + item_->location() + "/dropped_bug_items/" + item_->name();
    fw::FwPropertyHolder holder(path, fw::common_property_manager_id);
    const int count = holder.int_value("bonus_count", 0);
    for (int i = 1; i <= count; ++i) {
        fw::FwPropertyHolder entry(path + "/bonus." + format_index(i), fw::common_property_manager_id);
        Bonus bonus;
        std::string type = entry.value("bonus_type", "money");
        std::transform(type.begin(), type.end(), type.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        bonus.type = type == "money" ? 0 : type == "exp" ? 1 : -1;
        bonus.add = entry.int_value("add", 0);
        bonus.multiply = entry.float_value("multiply", 1.0f);
        bonuses_.push_back(bonus);
    }
}

void DroppedBugBouquetItem::save(io::OStream& s) const {
    s << std::uint32_t(0);
    save_base(s);
    s << item_;
}

void DroppedBugBouquetItem::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    load_base(s);
    s >> item_;
    if (s.ok()) init_bonuses();
}

// ---------------------------------------------------------------- bouquet

Bouquet::Bouquet(const std::string& control_name, const std::string& points_path, Farm* farm)
    // Without the language layout (tools, benchmarks) the control stands unbound.
    : fw::Control(fw::property_manager(fw::lang_property_manager_id)
                      ? "root/bouquets_screen/bouquets_control/" + control_name
                      : std::string(),
                  fw::lang_property_manager_id),
      control_name_(control_name),
      points_path_(points_path),
      farm_(farm) {}

Bouquet::~Bouquet() {
    // The holders' updaters point at this bouquet.
    properties_.reset();
    places_.clear();
}

void Bouquet::add_place(std::shared_ptr<BouquetItem> request) {
    Place place;
    place.request = std::move(request);
    places_.push_back(std::move(place));
}

int Bouquet::needed_count() const {
    int n = 0;
    for (const auto& place : places_)
        if (place.request && place.request->need_for_bouquet()) ++n;
    return n;
}

void Bouquet::remove_place(int j) {
    if (j < 0 || j >= places_count()) return;
    places_.erase(places_.begin() + j);
}

const BouquetItem& Bouquet::request(int j) const {
    const auto item = request_ptr(j);
    if (!item) throw std::out_of_range("invalid vector<T> subscript");
    return *item;
}

std::shared_ptr<BouquetItem> Bouquet::request_ptr(int j) const {
    if (j < 0 || j >= places_count()) throw std::out_of_range("invalid vector<T> subscript");
    return places_[static_cast<std::size_t>(j)].request;
}

std::shared_ptr<BouquetItem> Bouquet::placed_item(int j) const {
    if (j < 0 || j >= places_count()) return nullptr;
    return places_[static_cast<std::size_t>(j)].placed;
}

void Bouquet::put_item(std::shared_ptr<BouquetItem> item, int j) {
    if (j < 0 || j >= places_count() || !item) return;
    if (farm_ && farm_->game())
        farm_->game()->farm_parts().play_sound("data/sounds/bouquet_shop/place_in_bouquet_" + item->inventory_name());
    item->mark_removed();
    places_[static_cast<std::size_t>(j)].placed = std::move(item);
}

void Bouquet::place_item(int j, std::shared_ptr<BouquetItem> item) {
    places_.at(static_cast<std::size_t>(j)).placed = std::move(item);
}

std::shared_ptr<BouquetItem> Bouquet::take_out(int j) {
    return std::exchange(places_.at(static_cast<std::size_t>(j)).placed, nullptr);
}

void Bouquet::release_place(int j) {
    if (j < 0 || j >= places_count()) return;
    places_[static_cast<std::size_t>(j)].placed.reset();
}

void Bouquet::set_highlight(int j) {
    if (j >= 0 && j < places_count()) places_[static_cast<std::size_t>(j)].highlight = true;
}

void Bouquet::reset_highlight(int j) {
    if (j >= 0 && j < places_count()) places_[static_cast<std::size_t>(j)].highlight = false;
}

bool Bouquet::is_highlighted(int j) const {
    if (j < 0 || j >= places_count()) throw std::out_of_range("invalid vector<T> subscript");
    return places_[static_cast<std::size_t>(j)].highlight;
}

void Bouquet::reserve_slot(int j) {
    if (j >= 0 && j < places_count()) places_[static_cast<std::size_t>(j)].reserved = true;
}

void Bouquet::free_slot(int j) {
    if (j >= 0 && j < places_count()) places_[static_cast<std::size_t>(j)].reserved = false;
}

bool Bouquet::is_reserved(int j) const {
    return j >= 0 && j < places_count() && places_[static_cast<std::size_t>(j)].reserved;
}

bool Bouquet::is_slot_free(int j) const {
    if (j < 0 || j >= places_count()) return false;
    const Place& place = places_[static_cast<std::size_t>(j)];
    return !place.placed && !place.reserved;
}

bool Bouquet::has_items() const { return placed_count() > 0; }

int Bouquet::placed_count() const {
    int n = 0;
    for (const auto& place : places_)
        if (place.placed) ++n;
    return n;
}

bool Bouquet::is_full() const {
    for (const auto& place : places_)
        if (!place.placed) return false;
    return true;
}

bool Bouquet::can_be_salled() const {
    if (places_.empty()) return false;
    for (const auto& place : places_)
        if (!place.placed && place.request && place.request->need_for_bouquet()) return false;
    return true;
}

std::string Bouquet::config_path() const { return points_path_ + "/c" + std::to_string(needed_count()); }

void Bouquet::bind_place(Place& place, const std::string& path, const PointI& fallback) {
    place.highlight = false;
    place.placed_time = 0.0f;
    if (!has_common_database()) {
        place.position = fallback;
        return;
    }
    place.holder = std::make_shared<fw::FwPropertyHolder>(path, fw::common_property_manager_id);
    // The designer picks a place on the window, measured from the bouquet's corner.
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
        selecters->set(path, "position", fw::make_position_on_window_selecter(get_position(), path, true));
    place.position = place.holder->point_value("position", fallback);
}

void Bouquet::layout() { init_places(); }

void Bouquet::init_places() {
    if (places_.empty()) return;
    ready_ = true;
    price_ = 0;
    const std::string base = config_path();
    int k = 0;
    for (std::size_t j = 0; j < places_.size(); ++j) {
        Place& place = places_[j];
        if (!place.request || !place.request->need_for_bouquet()) continue;
        ++k;
        // Unconfigured places stand in a row, 64 pixels apart.
        bind_place(place, base + "/p" + std::to_string(k), {static_cast<int>(j) * 64, 0});
        price_ += place.request->price();
    }
    init_properties();
}

void Bouquet::init_properties() {
    if (!has_common_database()) return;
    properties_ = std::make_shared<fw::FwPropertyHolder>(config_path(), fw::common_property_manager_id);
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
        selecters->set(config_path(), "zoom",
                       std::make_shared<properties::ValueRangePropertyValueSelecter>(0.1f, 0.01f, 100.0f));
    zoom_ = properties_->float_value("zoom", 1.0f, properties::make_value_updater(&zoom_));
    properties_->float_value("price_k", 1.0f,
                             properties::make_property_value_updater<float>([this](float k) { set_price_k(k); }));
    properties_->value("edit", "");
    properties_->int_value("bug_items_count", 0,
                           properties::make_property_value_updater<int>([this](int n) { set_bug_items_count(n); }));
    properties_->value("animation_name", "", properties::make_property_value_updater<std::string>(
                                                 [this](const std::string& name) { set_animation_name(name); }));
    price_dim_ = properties_->dimensions_value("price_dim", {104, 36},
                                               properties::make_value_updater(&price_dim_));
    price_texture_name_ = properties_->value("price_texture_name", "PRICE_TEXT.PNG",
                                             properties::make_value_updater(&price_texture_name_));
}

void Bouquet::set_animation_name(const std::string& name) {
    animation_name_ = name;
    animation_.reset();
    if (name.empty()) return;
    if (auto loaded = shop_animation("data/bouquets_shop/bouquets_a3d/" + name + ".a3d")) {
        animation_ = std::make_shared<fw::a3d::AnimationRender>();
        animation_->set_animation(std::move(loaded));
    }
}

void Bouquet::set_price_k(float k) {
    price_k_ = k;
    update_price();
}

void Bouquet::set_bug_items_count(int a) {
    Game* game = game_of(farm_);
    if (!game || !game->have_mark("shop_dropped_bug_items")) return;
    const int b = places_count() - needed_count();
    if (a == b) return;
    int have = b;
    if (a < b) {
        // Items already put on the places go back to the game before their places go.
        for (auto& place : places_) {
            if (place.request && place.request->inventory_name() == "bug_item" && place.placed) {
                place.placed->return_to_game(*game);
                place.placed.reset();
            }
        }
        std::erase_if(places_, [](const Place& place) {
            return place.request && place.request->inventory_name() == "bug_item";
        });
        have = 0;
    }
    const std::string base = config_path();
    for (int k = have + 1; k <= a; ++k) {
        Place place;
        place.request = std::make_shared<DroppedBugBouquetItem>(std::make_shared<DroppedBugItem>());
        bind_place(place, base + "/bi" + std::to_string(k), {0, 0});
        places_.push_back(std::move(place));
    }
}

bool Bouquet::no_price_mode() const { return farm_ && farm_->no_price_bouquets_mode(); }

int Bouquet::sell_price() const { return no_price_mode() ? 0 : price_; }

PointI Bouquet::place_position(int j) const {
    if (j < 0 || j >= places_count()) return {};
    return places_[static_cast<std::size_t>(j)].position;
}

PointI Bouquet::global_place_position(int j) const {
    const PointI p = place_position(j);
    const PointI at = get_position();
    return {p.x + at.x, p.y + at.y};
}

bool Bouquet::inside(const math::Point2<int>& point) const {
    if (!fw::Control::inside(point) || !animation_) return false;
    // The animation is drawn with its origin at the control's top left corner, which on
    // the screen is the absolute position, not the position in the parent.
    const PointI origin = get_absolute_position();
    fw::a3d::AnimationRender probe;
    probe.set_animation(animation_->animation());
    probe.set_time(animation_->get_time());
    return probe.hit_test(static_cast<float>(point.x - origin.x), static_cast<float>(point.y - origin.y));
}

void Bouquet::update_price() {
    if (no_price_mode()) {
        price_ = 0;
        return;
    }
    Game* game = game_of(farm_);
    float price = 0.0f;
    for (const auto& place : places_)
        if (place.request && place.request->need_for_bouquet()) price += static_cast<float>(place.request->price());
    const GameBonuses bonuses = game ? game->bonuses() : GameBonuses{};
    int p = round_half_up(CommonParam::instance().bouquet_price_k() * price * price_k_);
    const float skill = game ? game->skill("sell_goods") : 1.0f;
    const float difficulty = has_current_difficult() ? current_difficult().sell_price() : 1.0f;
    p = round_half_up(skill * static_cast<float>(p) * difficulty);
    p += round_half_up(static_cast<float>(p) * bonuses.trade);
    p += round_half_up(static_cast<float>(p) * bonuses.sell_bouquet_price);
    int exp = 0;
    for (const auto& place : places_) {
        if (!place.placed || place.placed->need_for_bouquet() || place.placed->inventory_name() != "bug_item") continue;
        const auto* bug = dynamic_cast<const DroppedBugBouquetItem*>(place.placed.get());
        if (!bug) continue;
        for (const auto& bonus : bug->bonuses()) {
            if (bonus.type == 0)
                p = round_half_up(bonus.multiply * static_cast<float>(p)) + bonus.add;
            else if (bonus.type == 1)
                exp += round_half_up(bonus.multiply * static_cast<float>(p)) + bonus.add;
        }
    }
    price_ = p;
    exp_ = exp;
}

void Bouquet::on_update(float dt) {
    update_price();
    if (!animation_) {
        for (auto& place : places_)
            if (place.placed) place.placed_time += dt;
        return;
    }
    animation_->update(dt);
    const int sold = sell_price();
    if (sold != shown_price_) {
        shown_price_ = sold;
        render_label();
    }
    for (auto& place : places_)
        if (place.placed) place.placed_time += dt;
}

namespace {

bool debug_draw_bouquet() {
    if (!has_common_database()) return false;
    return fw::FwPropertyHolder("root/debug", fw::common_property_manager_id).bool_value("debug_draw_bouquet", false);
}

// A fresh render of the animation for one drawing.
void draw_animation(Fw::Graphics& g, const std::shared_ptr<fw::a3d::Animation>& animation, const PointI& at,
                    float scale, const Fw::Color& colour, float time) {
    fw::a3d::AnimationRender render;
    render.set_animation(animation);
    render.set_sounds_enabled(false);
    render.set_time(time);
    render.set_position(static_cast<float>(at.x), static_cast<float>(at.y));
    render.set_scale(scale);
    render.set_color(colour);
    render.render(g);
}

}  // namespace

void Bouquet::on_draw(Fw::Graphics* graphics) {
    ProfileBlock scope("BouquetsScreen::on_screen_control_draw");
    if (!graphics) return;
    Fw::Graphics& g = *graphics;
    const bool debug = debug_draw_bouquet();
    if (debug && !animation_) {
        const Fw::Color before = g.GetColor();
        g.SetColor(Fw::Color(100, 100, 100, 255));
        const SizeI size = get_dimensions();
        g.FillRect(0, 0, size.width, size.height);
        g.SetColor(before);
    }
    if (animation_) {
        animation_->set_position(0.0f, 0.0f);
        // The resource manager may share the animation between bouquets: each puts its
        // own label on it right before it renders.
        if (label_image_) {
            animation_->set_texture(price_texture_name_, label_image_);
            if (animation_->animation()) animation_->animation()->set_texture(price_texture_name_, label_image_);
        }
        animation_->render(g);
    }
    for (const auto& place : places_) {
        if (!place.request) continue;
        if (const auto* bug = dynamic_cast<const DroppedBugBouquetItem*>(place.request.get());
            bug && bug->frame_animation())
            draw_animation(g, bug->frame_animation(), place.position, zoom_, Fw::Color(255, 255, 255, 255), 0.0f);
        if (!place.placed) {
            if (const auto shown = place.request->request_animation()) {
                const float scale = place.request->scale() * zoom_;
                draw_animation(g, shown, place.position, scale, Fw::Color(255, 255, 255, 150), 0.0f);
                const std::int32_t op = g.GetColorOp();
                g.SetColorOp(3);
                draw_animation(g, shown, place.position, scale, Fw::Color(150, 150, 150, 40), 0.0f);
                g.SetColorOp(op);
            }
        } else if (const auto shown = place.placed->animation()) {
            draw_animation(g, shown, place.position, place.placed->scale() * zoom_, Fw::Color(255, 255, 255, 255),
                           place.placed_time);
        }
    }
    if (debug) {
        const Fw::Color before = g.GetColor();
        g.SetColor(Fw::Color(0, 255, 0, 255));
        for (const auto& place : places_) {
            const PointI p = place.position;
            g.DrawLine(p.x - 5, p.y - 5, p.x + 5, p.y + 5);
            g.DrawLine(p.x + 5, p.y - 5, p.x - 5, p.y + 5);
        }
        g.SetColor(before);
    }
}

const char* const Bouquet::kPriceTextPath = "root/bouquets_screen/bouquets_control/text_spot";

Fw::Rect Bouquet::fit_money_icon(const SizeI& label, int icon_width, int icon_height) {
    if (icon_width <= 0 || icon_height <= 0) return {};
    float f = 1.0f;
    if (icon_height > label.height) f = static_cast<float>(label.height) / static_cast<float>(icon_height);
    if (icon_width > label.width) {
        const float across = static_cast<float>(label.width) / static_cast<float>(icon_width);
        if (across < f) f = across;
    }
    const int w = round_half_up(static_cast<float>(icon_width) * f);
    const int h = round_half_up(static_cast<float>(icon_height) * f);
    return {label.width - w, 0, w, h};
}

void Bouquet::render_label() {
    ++label_renders_;
    const bool text_only = no_price_mode();
    label_text_ = text_only ? shop_text("root/hint/bouquet_price/@text") : delimiter_int(shown_price_);
    label_has_icon_ = false;
    label_icon_rect_ = {};
    const SizeI size{std::max(price_dim_.width, 1), std::max(price_dim_.height, 1)};
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(size.width, size.height);
    image->ClearBits();
    {
        Fw::Graphics g(image.get());
        if (!price_text_)
            price_text_ = construct_text_spot_prop_farm(nullptr, kPriceTextPath, fw::lang_property_manager_id,
                                                        fw::lang_property_manager_id);
        if (price_text_) {
            fw::TextSpot& spot = *price_text_->spot();
            spot.set_position(0, 0);
            spot.set_dimensions(size.width, size.height);
            spot.set_text(label_text_);
            spot.draw(&g);
        }
        const std::string location = farm_ ? farm_->location() : std::string();
        const auto icon = shop_image("data/interface/money/" + location);
        if (icon && !text_only) {
            const Fw::Rect at = fit_money_icon(size, icon->GetWidth(), icon->GetHeight());
            if (at.mWidth > 0 && at.mHeight > 0) {
                g.DrawImageStretched(icon.get(), at, Fw::Rect{0, 0, icon->GetWidth(), icon->GetHeight()});
                label_has_icon_ = true;
                label_icon_rect_ = at;
            }
        }
    }
    image->OnBitsChanged();
    label_image_ = std::move(image);
    if (animation_) {
        animation_->set_texture(price_texture_name_, label_image_);
        if (animation_->animation()) animation_->animation()->set_texture(price_texture_name_, label_image_);
    }
}

void Bouquet::save(io::OStream& s) const {
    s << std::uint32_t(1) << std::uint32_t(places_.size());
    for (const auto& place : places_) {
        if (!s.ok()) break;
        s << std::uint32_t(1) << place.request << place.placed;
        s << std::int32_t(place.position.x) << std::int32_t(place.position.y);
    }
    s << std::int32_t(price_);
    io::write_byte(s, ready_);
    io::write_string(s, points_path_);
}

void Bouquet::load(io::IStream& s) {
    places_.clear();
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    s >> version >> count;
    // Places are added one by one while the stream holds: a damaged count fails at the
    // end of the bytes instead of allocating what it claims.
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        Place place;
        std::uint32_t place_version = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
        s >> place_version >> place.request >> place.placed >> x >> y;
        place.position = {x, y};
        if (s.ok()) places_.push_back(std::move(place));
    }
    std::int32_t price = 0;
    s >> price;
    price_ = price;
    io::read_byte(s, ready_);
    io::read_string(s, points_path_);
}

void write_bouquets(io::OStream& s, const std::vector<std::shared_ptr<Bouquet>>& bouquets) {
    s << std::uint32_t(bouquets.size());
    for (const auto& bouquet : bouquets) {
        if (!s.ok()) break;
        bouquet->save(s);
    }
}

void read_bouquets(io::IStream& s, std::vector<std::shared_ptr<Bouquet>>& bouquets, Farm* farm) {
    bouquets.clear();
    std::uint32_t count = 0;
    s >> count;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        auto bouquet = std::make_shared<Bouquet>("buqet_" + std::to_string(i + 1),
                                                 "root/bouquets_screen/bouquet_points", farm);
        bouquet->load(s);
        if (s.ok()) bouquets.push_back(std::move(bouquet));
    }
}

void register_bouquet_classes() { register_farm_factories(); }

}  // namespace kolta::verdane
