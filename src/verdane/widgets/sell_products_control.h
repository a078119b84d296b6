#pragma once
// A paged panel that sells the products of the farm's storage: one slot per product name
// (sorted by "sort_index"), each showing the product's animation, how many are stored,
// the price of one and two buttons, sell one and sell all. Pages hold 9 groups; the owner
// turns them with next_page and previous_page and refreshes. Layout at
// "root/shop_screen_farm/sell_products" of the common properties. No screen places it
// yet. Main thread only.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {
class FwPropertyHolder;
class PropertySpotHolder;
class RectanglePropertyHolder;
class StringSpot;
}  // namespace kolta::fw

namespace kolta::verdane {

class FarmStrButton;
class Game;
class InventoryItem;
class VDResourceManager;

inline constexpr const char* kSellProductsPath = "root/shop_screen_farm/sell_products";

class SellProductsControl : public fw::Control {
public:
    static constexpr int kPageSize = 9;
    using Items = std::list<std::shared_ptr<InventoryItem>>;
    using OnSell = std::function<void(const std::shared_ptr<InventoryItem>&)>;

    class Slot : public fw::Control {
    public:
        Slot(SellProductsControl& owner, int index);
        ~Slot() override;

        // An empty list empties the slot.
        void set_products(const Items& products);
        void sell_one();
        void sell_all();

        const Items& products() const { return products_; }
        const fw::StringSpot& count_text() const { return *count_text_; }
        const fw::StringSpot& price_text() const { return *price_text_; }
        FarmStrButton& sell_button() { return *sell_button_; }
        FarmStrButton& sell_all_button() { return *sell_all_button_; }
        fw::Control& image_control() { return *image_control_; }

        void on_draw(Fw::Graphics* g) override;

    private:
        void show_parts(bool shown);
        int pay_for(const std::shared_ptr<InventoryItem>& item);
        void drop_gone_items();

        SellProductsControl& owner_;
        Items products_;
        math::Point2<int> image_position_{0, 0};
        math::Dimensions2<int> image_dimensions_{50, 50};
        std::unique_ptr<fw::StringSpot> count_text_;
        std::unique_ptr<fw::StringSpot> price_text_;
        std::unique_ptr<fw::RectanglePropertyHolder> image_holder_;
        std::unique_ptr<fw::PropertySpotHolder> count_holder_;
        std::unique_ptr<fw::PropertySpotHolder> price_holder_;
        std::unique_ptr<FarmStrButton> sell_button_;
        std::unique_ptr<FarmStrButton> sell_all_button_;
        std::unique_ptr<fw::Control> image_control_;
    };

    SellProductsControl(Game* game, OnSell on_sell, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~SellProductsControl() override;

    void refresh();
    void next_page();
    void previous_page();
    bool has_previous_page() const { return has_previous_page_; }
    bool has_next_page() const { return has_next_page_; }
    int first() const { return first_; }
    const std::vector<std::shared_ptr<Slot>>& slots() const { return slots_; }
    Game* game() const { return game_; }
    const std::shared_ptr<VDResourceManager>& resources() const { return resources_; }

    // Lets go of the slots a refresh replaced.
    void on_draw(Fw::Graphics* g) override { kept_slots_.clear(); }

private:
    friend class Slot;
    void on_slots_count_changed(int count);
    // The storage's groups, one per product name, sorted; false without a product list.
    bool groups(std::vector<Items>& out) const;

    Game* game_;
    OnSell on_sell_;
    std::shared_ptr<VDResourceManager> resources_;
    std::vector<std::shared_ptr<Slot>> slots_;
    std::vector<std::shared_ptr<Slot>> kept_slots_;
    std::unique_ptr<fw::FwPropertyHolder> keys_;
    int first_ = 0;
    bool has_previous_page_ = false;
    bool has_next_page_ = false;
};

}  // namespace kolta::verdane
