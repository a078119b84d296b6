#pragma once
// The items the farm makes, sells or picks up: products of plants, water, weapons, the
// bug items and prizes that dead bugs leave on the field, quest items and plain saved bug
// items. Each reports its kind, by which the inventories file it, and its name, by which
// an inventory groups it and the item creator makes new ones. Main thread only.
#include <list>
#include <map>
#include <memory>
#include <string>

#include "kolta/math/vector2.h"
#include "verdane/farm/farm_types.h"
#include "verdane/farm/visual_object.h"
#include "verdane/game/items/inventory_item.h"

namespace Fw {
class Image;
}

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw::xml {
class XmlNodeReader;
}

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class Vegetation;

// A product of a plant: hung on a plant node, gathered by a click or the helper, kept in
// the farm's product storage, sold alone or in bouquets. Its configuration comes from
// "root/products/<name>" and stays bound, so a design-mode edit changes it at once.
class Product : public InventoryItem {
public:
    Product();
    // init (name, location).
    Product(const std::string& name, const std::string& location);
    // A copy is bound to the configuration of its own.
    Product(const Product& other);
    Product& operator=(const Product& other);
    ~Product() override;

    int base_buy_price() const override { return price_; }
    int base_sell_price() const override { return price_; }
    std::string name() const override { return name_; }
    std::string kind() const override { return "product"; }
    // A new product of the same name and location, configured; nothing else is copied.
    std::shared_ptr<InventoryItem> clone() const override;
    bool is_farm_item() const override { return true; }
    // Products and bug items share the product storage: full at its capacity, and full
    // when the inventory of either kind does not exist.
    bool is_full(Game* game) const override;

    // u32 version 0, the base block, name, gathered, dropped, drop point, bouquet point,
    // sort index, grab mark, location, bouquet slot. Reading configures the product again
    // from its name, so the configured fields follow the current configuration.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    void reset();
    void init(const std::string& name, const std::string& location);

    const std::string& location() const { return location_; }
    int price() const { return price_; }
    int exp() const { return exp_; }
    bool shooting() const { return shooting_; }
    const std::list<std::string>& bonuses() const { return bonuses_; }
    bool gathered() const { return gathered_; }
    void mark_gathered() { gathered_ = true; }
    bool dropped() const { return dropped_; }
    const PointI& drop_point() const { return drop_point_; }
    void set_drop_point(const PointI& p) {
        dropped_ = true;
        drop_point_ = p;
    }
    const PointI& bouquet_point() const { return bouquet_point_; }
    void set_bouquet_point(const PointI& p) { bouquet_point_ = p; }
    int bouquet_slot() const { return bouquet_slot_; }
    void set_bouquet_slot(int slot) { bouquet_slot_ = slot; }
    float orientation_min() const { return orientation_min_; }
    float orientation_max() const { return orientation_max_; }
    float orientation_to_zero() const { return orientation_to_zero_; }
    float height() const { return height_; }
    float height_for_shop() const { return height_for_shop_; }
    int min_product_delay() const { return min_product_delay_; }
    int max_product_delay() const { return max_product_delay_; }
    int sort_index() const { return sort_index_; }
    const std::string& grab_set_mark() const { return grab_set_mark_; }
    const math::Vector2<int>& offset() const { return offset_; }
    int radius() const { return radius_; }

    // Its animation instance, "data/products_a3d/<name>/<name>.a3d", made on first use; a
    // missing file is asked for again at the next call.
    const std::shared_ptr<fw::a3d::AnimationRender>& animation();
    // Width and height of the animation's bounds at time 0, measured once it has one.
    math::Vector2<float> animation_size();
    // The drawn height on the field / in shop views over the animation's height; 1 while
    // the height is unmeasured or zero.
    float field_scale();
    float shop_scale();
    // The render's position rounded; (0, 0) without a name or a render.
    PointI animation_position() const;

    // The delays of a plant's next product, in seconds: between the scaled minimum and
    // maximum, and (the first of a day) a share of the scaled maximum. The scale is the
    // player's product skills times the weather's product factor of the plant's farm.
    float next_product_delay(const Vegetation& plant) const;
    float first_product_delay(const Vegetation& plant) const;

    // Applies the game's bonuses named in "bonuses", in order; unknown names are passed over.
    void apply_bonuses(Game& game) const;

private:
    void configure();
    void set_bonus_text(const std::string& text);

    std::list<std::string> bonuses_;
    PointI bouquet_point_{0, 0};
    std::string name_;
    int price_ = 0;
    int exp_ = 1;
    bool shooting_ = false;
    bool gathered_ = false;
    bool dropped_ = false;
    PointI drop_point_{0, 0};
    float orientation_min_ = 0.0f;
    float orientation_max_ = 0.0f;
    float orientation_to_zero_ = 0.0f;
    float height_ = 100.0f;
    float height_for_shop_ = 100.0f;
    bool size_cached_ = false;
    math::Vector2<float> animation_size_{0.0f, 0.0f};
    int bouquet_slot_ = -1;
    int min_product_delay_ = 0;
    int max_product_delay_ = 0;
    int sort_index_ = 0;
    std::string grab_set_mark_;
    std::string location_;
    std::shared_ptr<fw::a3d::AnimationRender> render_;
    math::Vector2<int> offset_{0, 0};
    int radius_ = 25;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
    std::shared_ptr<fw::FwPropertyHolder> node_holder_;
};

// One unit of water in the farm's tank. Its buy price is the price of the current
// location, kept process-wide.
class Water : public InventoryItem {
public:
    // Leaves the water price as it is.
    Water() = default;
    // Sets the water price from the location first.
    explicit Water(const std::string& location);

    int base_buy_price() const override { return current_price(); }
    int base_sell_price() const override { return 0; }
    std::string name() const override { return "water"; }
    std::string kind() const override { return "water"; }
    std::shared_ptr<InventoryItem> clone() const override { return std::make_shared<Water>(); }
    bool is_farm_item() const override { return true; }
    // The water items of the current farm reach its tank's capacity (or there is no farm).
    bool is_full(Game* game) const override;

    // "items/water" of the items file: "<location>_price", or "price" when that is missing
    // or 0; 0 without the node.
    static int water_price(const std::string& location);
    static int water_price(const fw::xml::XmlNodeReader& items, const std::string& location);
    static void update_water_price(const std::string& location);
    static int current_price();
};

// A tool against bugs: its attack strength, the attack cursor it shows and its price,
// from "weapons/<name>" of the items file. The strongest weapon owned is the one used.
class Weapon : public InventoryItem {
public:
    Weapon() = default;
    Weapon(const Weapon&) = default;
    Weapon& operator=(const Weapon&) = default;

    int base_buy_price() const override { return price_; }
    int base_sell_price() const override { return price_; }
    std::string name() const override { return name_; }
    std::string kind() const override { return "weapon"; }
    const char* exclusive_id() const override { return "weapon"; }
    // A new weapon configured with the name.
    std::shared_ptr<InventoryItem> clone() const override;
    // Offers itself to the game's weapon choice.
    void on_added(Game* game) override;

    // u32 version 1, the base block, name, attack (f32), price, cursor. A version-0 weapon
    // keeps the cursor "attack"; a read weapon keeps the file's values.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    // From the process-wide cache, or the items file on first use of the name (then
    // cached). Throws the text "Can't find product: <name>" for an unknown name.
    void configure(const std::string& name);
    void configure(const fw::xml::XmlNodeReader& items, const std::string& name);

    float attack() const { return attack_; }
    const std::string& cursor() const { return cursor_; }
    int price() const { return price_; }

private:
    std::string cursor_ = "attack";
    std::string name_;
    float attack_ = 1.0f;
    int price_ = 0;
};

// An item that lies on the farm's field until it is picked up: drawn in depth order with
// the field's other objects, placed by its drop controller and hit by clicks.
class FieldItem : public InventoryItem, public VisualObject {
public:
    const PointI& position() const { return position_; }
    void set_position(const PointI& position) { position_ = position; }
    void set_position(const PointF& position) { position_ = rounded(position); }
    // The click radius on the field.
    virtual int radius() const = 0;
    // A pixel of the animation with alpha 10 or more at the point, or a distance (integer
    // part) below the radius.
    virtual bool hit_test(const PointI& p) const;
    const std::shared_ptr<fw::a3d::AnimationRender>& render() const { return render_; }

protected:
    bool pixel_hit(const PointI& p) const;

    PointI position_{0, 0};
    std::shared_ptr<fw::a3d::AnimationRender> render_;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
};

// A bug item, material for bouquets, configured per location under
// "root/locations/<location>/dropped_bug_items/<name>"; kept as "bug_item" in the farm's
// inventory, sharing the product storage with the products.
class DroppedBugItem : public FieldItem {
public:
    DroppedBugItem() = default;
    // init (name, location).
    DroppedBugItem(const std::string& name, const std::string& location);
    ~DroppedBugItem() override;

    int base_buy_price() const override { return price_; }
    int base_sell_price() const override { return price_; }
    std::string name() const override { return name_; }
    std::string kind() const override { return "bug_item"; }
    std::shared_ptr<InventoryItem> clone() const override;
    bool is_farm_item() const override { return true; }
    // As a product's: the product storage holds products and bug items.
    bool is_full(Game* game) const override;
    int radius() const override { return radius_; }

    // u32 version 0, the base block, name, bouquet point, location, bouquet slot,
    // position; configured again after reading.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    void init(const std::string& name, const std::string& location);
    const std::string& location() const { return location_; }
    int price() const { return price_; }
    int exp() const { return exp_; }
    float height() const { return height_; }
    float height_for_shop() const { return height_for_shop_; }
    const math::Vector2<int>& click_offset() const { return click_offset_; }
    const PointI& bouquet_point() const { return bouquet_point_; }
    void set_bouquet_point(const PointI& p) { bouquet_point_ = p; }
    int bouquet_slot() const { return bouquet_slot_; }
    void set_bouquet_slot(int slot) { bouquet_slot_ = slot; }

    // "data/bug_items_a3d/<name>.a3d", asked for again while it is missing.
    const std::shared_ptr<fw::a3d::AnimationRender>& animation();
    // 1 while the animation's height is unmeasured or zero.
    float field_scale();
    float shop_scale();

    // y + radius / 2.
    int depth_key() const override { return position_.y + radius_ / 2; }
    void update(float dt) override;
    void draw(Fw::Graphics& g) override;

private:
    void configure();
    float animation_height();

    PointI bouquet_point_{0, 0};
    std::string name_;
    int price_ = 0;
    int exp_ = 1;
    float height_for_shop_ = 100.0f;
    int radius_ = 20;
    int bouquet_slot_ = -1;
    float height_ = 100.0f;
    bool size_cached_ = false;
    float box_top_ = 0.0f;
    float box_bottom_ = 0.0f;
    std::string location_;
    math::Vector2<int> click_offset_{0, 0};
};

// A prize: its picture ("image" under "root/dropped_items/<name>", from the folder of
// "root/dropped_items/dropped_item_folder") and the amount it grants ("value"). Kept as
// "dropped_item" in the game-wide inventory. Its click radius is 20.
class DroppedItem : public FieldItem {
public:
    static constexpr int kRadius = 20;

    DroppedItem() = default;
    // configure (name).
    explicit DroppedItem(const std::string& name);
    ~DroppedItem() override;

    int base_buy_price() const override { return 0; }
    int base_sell_price() const override { return 0; }
    std::string name() const override { return name_; }
    std::string kind() const override { return "dropped_item"; }
    std::shared_ptr<InventoryItem> clone() const override;
    bool is_available(Game*) const override { return false; }
    int radius() const override { return kRadius; }

    // u32 version 1, the base block, name, position, value (a version-0 record has one
    // byte before the value). Configured again after reading: a configured "value" wins,
    // otherwise the saved one stays.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    void configure(const std::string& name);
    int value() const { return value_; }
    void set_value(int value) { value_ = value; }
    const std::string& folder() const { return folder_; }
    const std::string& folder_a3d() const { return folder_a3d_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& animation() const { return render_; }

    int depth_key() const override;
    void update(float dt) override;
    void draw(Fw::Graphics& g) override;

private:
    void set_image(const std::string& image);

    std::string name_;
    std::string folder_;
    std::string folder_a3d_;
    int value_ = 0;
};

// An item a quest asks for: radius from "root/game/dropped_bug_quest_items/<name>" of the
// language database; kept as "quest_item" in the game-wide inventory. It cannot be
// clicked before its drop flight has landed.
class QuestItem : public FieldItem {
public:
    QuestItem() = default;
    // configure (name, location).
    QuestItem(const std::string& name, const std::string& location);
    ~QuestItem() override;

    int base_buy_price() const override { return 0; }
    int base_sell_price() const override { return 0; }
    std::string name() const override { return name_; }
    std::string kind() const override { return "quest_item"; }
    std::shared_ptr<InventoryItem> clone() const override;
    bool is_available(Game*) const override { return false; }
    int radius() const override { return radius_; }
    bool hit_test(const PointI& p) const override { return landed_ && FieldItem::hit_test(p); }

    // u32 version 1, the base block, name, position, location, landed (from version 1).
    // Not configured again: a read quest item has the radius 20.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    void configure(const std::string& name, const std::string& location);
    const std::string& location() const { return location_; }
    bool landed() const { return landed_; }
    void set_landed(bool landed) { landed_ = landed; }

    // "data/quest_items_a3d/<name>/<name>.a3d", asked for again while it is missing.
    const std::shared_ptr<fw::a3d::AnimationRender>& animation();

    int depth_key() const override;
    void update(float dt) override;
    void draw(Fw::Graphics& g) override;

private:
    std::string name_;
    std::string location_;
    bool landed_ = false;
    int radius_ = 20;
    std::shared_ptr<Fw::Image> image_;
    bool image_asked_ = false;
};

// A plain bug item of a saved game: a name and a place, no drawing.
class BugItem : public InventoryItem {
public:
    int base_buy_price() const override { return 0; }
    int base_sell_price() const override { return 0; }
    std::string name() const override { return name_; }
    std::string kind() const override { return "bug_item"; }
    std::shared_ptr<InventoryItem> clone() const override;
    bool is_available(Game*) const override { return false; }
    // It lives in the game-wide inventory, which has no product storage: never full.
    bool is_full(Game*) const override { return false; }

    // u32 version 0, the base block, name, position.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    void set_name(const std::string& name) { name_ = name; }
    const PointI& position() const { return position_; }
    void set_position(const PointI& p) { position_ = p; }

private:
    std::string name_;
    PointI position_{0, 0};
};

}  // namespace kolta::verdane
