#pragma once
// A bouquet order at one of the farm's bouquet points, and the items its places ask for
// and hold. The farm makes its bouquets, the bouquets screen shows them and moves items
// onto them, and a bouquet whose product places are filled is sold. Its price starts from
// the configured prices of the requested products ("root/products/<name>", "price"),
// raised by its own and the common factor, the "sell_goods" skill, the difficulty, the
// trade and sale bonuses and the bonuses of the bug items placed in it. Each step rounds
// half up. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "framework/images/geometry.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/io/object.h"
#include "verdane/farm/farm_types.h"

namespace Fw {
class Graphics;
class MemoryImage;
}
namespace kolta::fw {
class FwPropertyHolder;
class TextSpotProp;
}
namespace kolta::fw::a3d {
class Animation;
class AnimationRender;
}

namespace kolta::verdane {

class DroppedBugItem;
class Farm;
class Game;
class InventoryItem;
class Product;

// What a place asks for or holds: one inventory item of the game, a product or a
// dropped bug item. Items are shared between the storage boxes and the bouquet places.
// Its shadow follows "color", "offset" and "scale" of
// "root/common/storages/items_shadow_prop", or of ".../dragged_items_shadow_prop" while
// the item is dragged.
class BouquetItem : public io::Object {
public:
    // Reads the shadow settings.
    BouquetItem();
    ~BouquetItem() override;
    BouquetItem(const BouquetItem&) = delete;
    BouquetItem& operator=(const BouquetItem&) = delete;

    virtual InventoryItem* inventory_item() const = 0;
    // Product requests must be filled for a sale; bug items are optional.
    virtual bool need_for_bouquet() const { return true; }
    // The configured price of the wrapped item (no skill or difficulty factor).
    virtual int price() const = 0;
    // Same kind and name for products; any two bug items.
    virtual bool equal(const BouquetItem& other) const = 0;
    // The wrapped item's animation; null without one (never drawn, never hit).
    virtual std::shared_ptr<fw::a3d::Animation> animation() const = 0;
    // What a free place shows of its request: the animation, none for a bug item.
    virtual std::shared_ptr<fw::a3d::Animation> request_animation() const { return animation(); }
    virtual float scale() const { return 1.0f; }
    virtual int radius() const = 0;
    // Where the item's centre lies from its position.
    virtual PointI offset() const { return {0, 0}; }
    // Whether the point hits the item's animation drawn at its position and scale.
    bool inside(const PointI& p) const;
    // Marks the wrapped item used up.
    void mark_removed();
    // Hands the wrapped item back to the game's inventory.
    void return_to_game(Game& game);
    // The position and the storage index go to the wrapped item too.
    void set_storage_index(int index);
    // The item's name, "" without one; the kind of its inventory ("product", "bug_item").
    std::string inventory_item_name() const;
    std::string inventory_name() const;

    const PointI& position() const { return position_; }
    void set_position(const PointI& p) { position_ = p; }
    std::int32_t storage_index() const { return storage_index_; }
    void set_storage_index_only(std::int32_t index) { storage_index_ = index; }
    bool is_dragged() const { return dragged_; }
    // Reads the shadow settings of the new state, even when the flag does not change.
    void set_dragged(bool dragged);
    const Fw::Color& shadow_color() const { return shadow_color_; }
    const PointI& shadow_offset() const { return shadow_offset_; }
    float shadow_scale() const { return shadow_scale_; }
    bool shadow_loaded() const { return shadow_loaded_; }

protected:
    // u32 version 0, the position (2 x i32) and the storage index (i32).
    void save_base(io::OStream& s) const;
    void load_base(io::IStream& s);

private:
    void load_shadow();

    PointI position_;
    std::int32_t storage_index_ = 0;
    bool dragged_ = false;
    std::shared_ptr<fw::FwPropertyHolder> shadow_holder_;
    Fw::Color shadow_color_{0, 0, 0, 100};
    PointI shadow_offset_{10, 10};
    float shadow_scale_ = 1.0f;
    bool shadow_loaded_ = false;
};

class ProductBouquetItem : public BouquetItem {
public:
    ProductBouquetItem() = default;
    explicit ProductBouquetItem(std::shared_ptr<Product> product);

    InventoryItem* inventory_item() const override;
    const std::shared_ptr<Product>& product() const { return product_; }
    int price() const override;
    bool equal(const BouquetItem& other) const override;
    std::shared_ptr<fw::a3d::Animation> animation() const override;
    float scale() const override;
    int radius() const override;
    PointI offset() const override;

    // u32 version 0, the base, the product as a shared reference.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    std::shared_ptr<Product> product_;
};

// A dropped bug item in a bouquet: optional for a sale, and its configured bonuses
// ("root/locations/<location>/dropped_bug_items/<name>", "bonus_count", "bonus.<n>" with
// "bonus_type" money or exp, "multiply" and "add") raise the bouquet's price or
// experience. A bug item without a name (a place's request) carries none.
class DroppedBugBouquetItem : public BouquetItem {
public:
    struct Bonus {
        // 0 money, 1 exp, -1 neither (no effect).
        int type = -1;
        float multiply = 1.0f;
        int add = 0;
    };

    DroppedBugBouquetItem() = default;
    explicit DroppedBugBouquetItem(std::shared_ptr<DroppedBugItem> item);

    InventoryItem* inventory_item() const override;
    const std::shared_ptr<DroppedBugItem>& bug_item() const { return item_; }
    bool need_for_bouquet() const override { return false; }
    int price() const override;
    bool equal(const BouquetItem& other) const override;
    std::shared_ptr<fw::a3d::Animation> animation() const override;
    std::shared_ptr<fw::a3d::Animation> request_animation() const override { return nullptr; }
    float scale() const override;
    int radius() const override;
    const std::vector<Bonus>& bonuses() const { return bonuses_; }
    void set_bonuses(std::vector<Bonus> bonuses) { bonuses_ = std::move(bonuses); }
    const std::shared_ptr<fw::a3d::Animation>& frame_animation() const { return frame_animation_; }

    // As a product item's, with the bug item; the bonuses come from the configuration.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    void init_bonuses();

    std::shared_ptr<DroppedBugItem> item_;
    std::vector<Bonus> bonuses_;
    std::shared_ptr<fw::a3d::Animation> frame_animation_;
};

// A bouquet order of the farm: places that each ask for one item. Its configuration is
// shared by the bouquets of one points path and number of product places N, under
// "<points path>/c<N>": "price_k", "bug_items_count", "zoom", "animation_name",
// "price_dim", "price_texture_name", and each place's "position" under "p<k>" (product
// places) or "bi<k>" (bug-item places). It is a control at its control path (position and
// dimensions from the language layout), drawn through its own animation with the places'
// items over it, and hit only where that animation is drawn.
class Bouquet : public fw::Control {
public:
    struct Place {
        std::shared_ptr<BouquetItem> request;
        std::shared_ptr<BouquetItem> placed;
        PointI position;
        bool highlight = false;
        // An item is on its way to the place.
        bool reserved = false;
        float placed_time = 0.0f;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };

    explicit Bouquet(const std::string& control_name,
                     const std::string& points_path = "root/bouquets_screen/bouquet_points", Farm* farm = nullptr);
    ~Bouquet() override;
    Bouquet(const Bouquet&) = delete;
    Bouquet& operator=(const Bouquet&) = delete;

    // Inside the control's rectangle and on a pixel that its animation draws there (the
    // animation stands at the control's top left corner); never without an animation.
    bool inside(const math::Point2<int>& point) const override;
    // Bouquets are edited in design mode.
    bool is_editable() const override { return true; }

    const std::string& control_name() const { return control_name_; }
    // "root/bouquets_screen/bouquets_control/" + the control name.
    std::string control_path() const { return "root/bouquets_screen/bouquets_control/" + control_name_; }
    const std::string& points_path() const { return points_path_; }
    Farm* farm() const { return farm_; }

    void add_place(std::shared_ptr<BouquetItem> request);
    int places_count() const { return static_cast<int>(places_.size()); }
    int n_places() const { return places_count(); }
    int needed_count() const;
    const Place& place(int j) const { return places_.at(static_cast<std::size_t>(j)); }
    // An index past the end does nothing.
    void remove_place(int j);
    // The request of a place; std::out_of_range for a bad index.
    const BouquetItem& request(int j) const;
    std::shared_ptr<BouquetItem> request_ptr(int j) const;
    // Null for a free place or a bad index.
    std::shared_ptr<BouquetItem> placed_item(int j) const;
    // Puts an item on place j (marking its inventory item used); takes it out again.
    void put_item(std::shared_ptr<BouquetItem> item, int j);
    void place_item(int j, std::shared_ptr<BouquetItem> item);
    std::shared_ptr<BouquetItem> take_out(int j);
    void release_place(int j);
    // A bad index is ignored by the setters; is_highlighted throws like request.
    void set_highlight(int j);
    void reset_highlight(int j);
    bool is_highlighted(int j) const;
    // A place promised to an item on its way; a bad index is ignored, and answers false.
    void reserve_slot(int j);
    void free_slot(int j);
    bool is_reserved(int j) const;
    // Neither holding an item nor reserved.
    bool is_slot_free(int j) const;
    // Whether the helpers of the auto-bouquet level may fill it (not the timed bouquet).
    virtual bool auto_fillable() const { return is_plain(); }
    // At least one place holds an item.
    bool has_items() const;
    int placed_count() const;
    // Every place holds an item (true without places).
    bool is_full() const;
    // Every product place is filled; never without places.
    bool can_be_salled() const;

    // Binds the places and the bouquet's properties.
    void layout();
    void init_places();
    bool ready() const { return ready_; }
    // The control's position in its parent and its dimensions.
    PointI position() const { return get_position(); }
    SizeI size() const { return get_dimensions(); }
    PointI place_position(int j) const;
    PointI global_place_position(int j) const;

    void set_bug_items_count(int count);
    void set_price_k(float k);
    // "data/bouquets_shop/bouquets_a3d/<name>.a3d"; a file that does not load leaves none.
    void set_animation_name(const std::string& name);
    const std::shared_ptr<fw::a3d::AnimationRender>& animation() const { return animation_; }
    float price_k() const { return price_k_; }
    float zoom() const { return zoom_; }
    const SizeI& price_dim() const { return price_dim_; }
    const std::string& price_texture_name() const { return price_texture_name_; }

    // Computes the price and the experience bonus of a sale.
    void update_price();
    int price() const { return price_; }
    int exp() const { return exp_; }
    virtual int sell_price() const;
    int sell_exp() const { return exp_; }
    virtual bool is_plain() const { return true; }
    // The farm's no-price mode: no money, the label shows the skin's text.
    virtual bool no_price_mode() const;

    // Per frame: the price, the label (made again only when the sold price changes) and
    // the placed items' times.
    void on_update(float dt) override;
    // The animation with this bouquet's label at the control's origin, then each place: a
    // bug-item request's frame, a free product place's request greyed, a placed item at its
    // placed time. With "debug/@debug_draw_bouquet" a grey rectangle stands in for a
    // missing animation and a green cross marks each place.
    void on_draw(Fw::Graphics* g) override;
    // The label, a picture of price_dim pasted over the animation's texture
    // price_texture_name: the text spot kPriceTextPath (language properties) shows the sold
    // price with the thousands separator, or in no-price mode the skin text
    // "root/hint/bouquet_price/@text", and the location's money icon
    // ("data/interface/money/<location>") stands at its top right, shrunk to fit.
    static const char* const kPriceTextPath;
    const std::wstring& label_text() const { return label_text_; }
    // Whether the money icon was drawn, and where.
    bool label_has_icon() const { return label_has_icon_; }
    const Fw::Rect& label_icon_rect() const { return label_icon_rect_; }
    // The icon's place on a label: scaled down (never up) to the label's height, and to its
    // width when that asks for less, each side rounded half up, its right edge on the
    // label's; empty for an empty icon.
    static Fw::Rect fit_money_icon(const SizeI& label, int icon_width, int icon_height);
    int label_renders() const { return label_renders_; }
    const std::shared_ptr<Fw::MemoryImage>& label_image() const { return label_image_; }

    // u32 version 1, u32 place count, per place (u32 version 1, the request and the placed
    // item as shared references, the position as 2 x i32), the price (i32), the ready byte
    // and the points path.
    void save(io::OStream& s) const;
    void load(io::IStream& s);

private:
    std::string config_path() const;
    void bind_place(Place& place, const std::string& path, const PointI& fallback);
    void init_properties();
    void render_label();

    std::string control_name_;
    std::string points_path_;
    Farm* farm_;
    std::vector<Place> places_;
    int price_ = 0;
    int exp_ = 0;
    int shown_price_ = -1;
    float price_k_ = 1.0f;
    float zoom_ = 1.0f;
    SizeI price_dim_{104, 36};
    std::string price_texture_name_ = "PRICE_TEXT.PNG";
    std::string animation_name_;
    bool ready_ = false;
    std::wstring label_text_;
    bool label_has_icon_ = false;
    Fw::Rect label_icon_rect_;
    std::shared_ptr<fw::TextSpotProp> price_text_;
    int label_renders_ = 0;
    std::shared_ptr<Fw::MemoryImage> label_image_;
    std::shared_ptr<fw::FwPropertyHolder> properties_;
    std::shared_ptr<fw::a3d::AnimationRender> animation_;
};

// The farm's bouquet points: a u32 count, then each bouquet. The reader names them
// "buqet_1", "buqet_2" and so on whatever they were called when written.
void write_bouquets(io::OStream& s, const std::vector<std::shared_ptr<Bouquet>>& bouquets);
void read_bouquets(io::IStream& s, std::vector<std::shared_ptr<Bouquet>>& bouquets, Farm* farm);

void register_bouquet_classes();

}  // namespace kolta::verdane
