#pragma once
// The bouquets screen's controls for putting bouquets together: the drag control that
// picks items out of the storage cells and the bouquet places, carries them, snaps them to
// matching free places, places, sells or sends them back, and gives the help of the
// auto-bouquet level; the two sell buttons that switch the drag control into selling one
// item at a time or every stored item of a name. They see the screen through a
// BouquetsBoard: its bouquets in order, its storage cells by index, the item under the
// cursor, the needed-item mark and the information texts. Main thread only.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kolta/fw/gui/controls/control.h"
#include "verdane/farm/farm_types.h"
#include "verdane/scripting/script_faces.h"

namespace Fw {
class Image;
}

namespace kolta::fw {
class ControlPropertyHolder;
class FwPropertyHolder;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class Bouquet;
class BouquetItem;
class BouquetItems;
class DragBouquetItemControl;
class Game;
class SellAllBouquetItemControl;
class SellOneBouquetItemControl;
class StaticTextSpotPropFarm;

// What the player receives for one stored item: the inventory item's price with the
// "sell_goods" skill and the difficulty's sell factor, rounded half up, plus the trade
// bonus of that, rounded half up. The sale and the information panel both use it.
int bouquet_item_sell_price(Game& game, const BouquetItem& item);

// The bouquets screen as its controls see it. The screen fills the lists; tests fill them
// by hand.
class BouquetsBoard {
public:
    using Placeholders = std::vector<std::pair<std::wstring, std::wstring>>;

    BouquetsBoard(Game* game, fw::Control* root, std::string skin_path = "root/bouquets_screen");
    virtual ~BouquetsBoard();
    BouquetsBoard(const BouquetsBoard&) = delete;
    BouquetsBoard& operator=(const BouquetsBoard&) = delete;

    Game* game() const { return game_; }
    fw::Control* root() const { return root_; }
    const std::string& skin_path() const { return skin_path_; }

    // The farm's bouquets in order, then the timed bouquet when there is one.
    virtual std::vector<Bouquet*> bouquets() const { return bouquets_; }
    void set_bouquets(std::vector<Bouquet*> bouquets) { bouquets_ = std::move(bouquets); }
    // The storage cells by index, visited in ascending order.
    virtual std::map<int, BouquetItems*> cells() const { return cells_; }
    void set_cells(std::map<int, BouquetItems*> cells) { cells_ = std::move(cells); }

    // The item under the cursor, for the information panel.
    const std::shared_ptr<BouquetItem>& hovered_item() const { return hovered_; }
    void set_hovered_item(std::shared_ptr<BouquetItem> item) { hovered_ = std::move(item); }
    // What the free place under the cursor asks for (auto-bouquet level 1 and up).
    const std::shared_ptr<BouquetItem>& needed_item() const { return needed_; }
    void set_needed_item(std::shared_ptr<BouquetItem> item) { needed_ = std::move(item); }

    // A hint another control puts up for the information panel: skin paths of a title and
    // a text and their placeholders. Empty paths: no hint.
    void set_info_text(std::string title_path, std::string text_path, Placeholders placeholders = {});
    void clear_info_text();
    const std::string& info_title_path() const { return info_title_; }
    const std::string& info_text_path() const { return info_text_; }
    const Placeholders& info_placeholders() const { return info_placeholders_; }

    // A bouquet or a storage cell holds an item.
    virtual bool has_sellable() const;
    // The storage changed: the screen lays its cells out again.
    virtual void refresh_items() {}
    // The auto-bouquet level of the current location; 0 without a player.
    virtual int auto_bouquet_level() const;
    // Whether the screen is the top screen (always without a root), and whether it is
    // also idle (its screen system has no queued commands).
    virtual bool on_top() const;
    virtual bool idle_on_top() const { return on_top(); }
    // Shows the screen announcing a new auto-bouquet level: the result screen
    // "medal_<level>" with its pictures in "data/bouquets_shop/medals/".
    virtual void announce_level(int level) {}
    // Sets the pointer ("normal", "sell").
    virtual void set_cursor(const std::string& kind) { cursor_ = kind; }
    const std::string& cursor() const { return cursor_; }

    DragBouquetItemControl* drag = nullptr;
    SellOneBouquetItemControl* sell_one = nullptr;
    SellAllBouquetItemControl* sell_all = nullptr;

private:
    Game* game_;
    fw::Control* root_;
    std::string skin_path_;
    std::vector<Bouquet*> bouquets_;
    std::map<int, BouquetItems*> cells_;
    std::shared_ptr<BouquetItem> hovered_;
    std::shared_ptr<BouquetItem> needed_;
    std::string info_title_;
    std::string info_text_;
    Placeholders info_placeholders_;
    std::string cursor_;
};

// Lies over the whole screen; its input handler takes the screen's cursor and key events
// and hands them, relative to the screen's origin, to on_move, on_press and on_release.
// "time_to_fly" and "click_time" (0.25 s each) are read at
// "<skin path>/drag_bouquet_item_control".
class DragBouquetItemControl : public fw::Control, public DragBouquetItemControlScript {
public:
    struct Flight {
        PointF from{0, 0};
        PointF to{0, 0};
        float elapsed = 0.0f;
        int bouquet = -1;
        int slot = -1;
        std::shared_ptr<BouquetItem> item;
    };

    class InputHandler : public fw::Control {
    public:
        explicit InputHandler(DragBouquetItemControl& owner);
        fw::VotingResult catch_event(const fw::events::Event& event) override;
        fw::HandlingResult process_event(const fw::events::Event& event) override;

    private:
        DragBouquetItemControl& owner_;
    };

    explicit DragBouquetItemControl(BouquetsBoard& board);
    ~DragBouquetItemControl() override;

    void on_update(float dt) override;
    void on_draw(Fw::Graphics* g) override;

    void on_move(const PointI& p);
    // Whether it took or sold an item.
    bool on_press(const PointI& p);
    void on_release(const PointI& p) override;

    // 0 normal, 1 selling one item at a time, 2 selling every stored item of a name; the
    // sell buttons follow.
    void set_drag_state(int state);
    void reset_drag_state_to_normal() override { set_drag_state(0); }
    int drag_state() const { return drag_state_; }

    std::shared_ptr<BouquetItem> drag_item() const override { return dragged_; }
    void set_drag_item(std::shared_ptr<BouquetItem> item) override { dragged_ = std::move(item); }
    // Only storage items equal to it may be picked up. Held weakly: once the item is sold
    // or the storage is laid out anew, the limit ends with it.
    void set_need_bi(std::shared_ptr<BouquetItem> item) override { need_bi_ = item; }
    void reset_need_bi() override { need_bi_.reset(); }
    std::shared_ptr<BouquetItem> need_bi() const { return need_bi_.lock(); }
    void set_need_bouquet_index(int index) override { need_bouquet_index_ = index; }
    void reset_need_bouquet_index() override { need_bouquet_index_ = -1; }
    void set_bouquet_place_index(int index) override { bouquet_place_index_ = index; }
    void reset_bouquet_place_index() override { bouquet_place_index_ = -1; }

    float time_to_fly() const { return time_to_fly_; }
    float click_time() const { return click_time_; }
    float click_timer() const { return click_timer_; }
    const std::list<Flight>& fly_queue() const { return fly_queue_; }
    const std::list<Flight>& fly_back() const { return fly_back_; }
    const PointI& origin_position() const { return origin_position_; }
    InputHandler& input_handler() { return *input_handler_; }
    // The cheat key R (with "debug/@cheats_enabled"): every script is loaded again and the
    // quests of the current location's town are brought up to date.
    virtual bool cheats_enabled() const;
    virtual void reload_scripts_and_quests();

    // The help of the auto-bouquet level: a matching stored item flies into the free
    // place under p (level 2), into every free place of the bouquet under p (level 3).
    bool auto_fill_slot(const PointI& p);
    bool auto_fill_bouquet(const PointI& p);

private:
    struct Candidate {
        BouquetItems* cell = nullptr;
        std::shared_ptr<BouquetItem> item;
    };
    struct Slot {
        int bouquet = -1;
        int slot = -1;
    };

    PointI slot_position(const Bouquet& bouquet, int j) const;
    bool bouquet_allowed(int index) const;
    bool place_allowed(int j) const;
    // The item the pointer is on: the topmost whose picture lies under it (the cells draw
    // in order, each its items in order, the last on top), else the nearest within its
    // radius in any cell; the filter skips items.
    Candidate nearest_stored(const PointI& p, const std::function<bool(const BouquetItem&)>& filter) const;
    void highlight_needed(const PointI& p);
    void update_hovered(const PointI& p);
    // Places, sells, returns to a cell or sends back the dragged item; an item arriving
    // back at its origin is never sent again.
    void drop(bool arrived);
    void refresh_buttons();
    void sell_with_one(const std::shared_ptr<BouquetItem>& item);
    // Moves the flights; true when one arrived.
    void move_flight(Flight& flight, float dt, bool& arrived);
    Bouquet* bouquet_at(int index) const;

    BouquetsBoard& board_;
    std::list<Flight> fly_queue_;
    std::list<Flight> fly_back_;
    std::shared_ptr<BouquetItem> dragged_;
    PointI origin_position_;
    int origin_bouquet_ = -1;
    int origin_slot_ = -1;
    int need_bouquet_index_ = -1;
    int bouquet_place_index_ = -1;
    float time_to_fly_ = 0.25f;
    float click_time_ = 0.25f;
    int drag_state_ = 0;
    float click_timer_ = 1.25f;
    // Where the last press was, and how far from it a release still ends a click.
    PointI press_point_{0, 0};
    // The last press took an item from the pile or a place to carry it.
    bool took_on_press_ = false;
    static constexpr int kClickSlack = 4;
    bool pressed_on_sell_one_ = false;
    bool pressed_on_sell_all_ = false;
    std::weak_ptr<BouquetItem> need_bi_;
    std::unique_ptr<InputHandler> input_handler_;
    std::string cursor_kind_;
    std::shared_ptr<fw::FwPropertyHolder> properties_;
};

// The sell-all button: drag state 2, in which a click on a stored item sells every stored
// item of its name. "<skin path>/sell_all_bi": "normal_image" and "active_image"
// (default "data/bouquets_shop/sell_all_bi"), "font", "color", and the caption
// "root/shop/buttons/@sell_all_item" at ".../caption". It takes no input itself: the drag
// control tests its rectangle and calls it.
class SellAllBouquetItemControl : public fw::Control, public SellBouquetItemControlScript {
public:
    explicit SellAllBouquetItemControl(BouquetsBoard& board);
    ~SellAllBouquetItemControl() override;

    // On the button's rectangle on the screen.
    bool inside(const math::Point2<int>& point) const override;
    bool is_editable() const override { return true; }
    math::Point2<int> absolute_position() const override { return get_absolute_position(); }
    math::Dimensions2<int> dimensions() const override { return get_dimensions(); }
    void hide() override { set_visible(false); }
    void show(bool visible) override { set_visible(visible); }
    // The click on the button: into its sale (out again on a second click); with nothing to
    // sell, back to normal, and the information panel says there is nothing.
    void toggle_mode();
    void update_image();
    // The words of the sale that waits for a click on an item, on the information panel.
    void on_update(float dt) override;
    bool has_update_work() const override { return true; }
    // Pays for every stored item of the item's name, and exactly those leave.
    virtual void sell_item(const std::shared_ptr<BouquetItem>& item);
    bool shows_active_image() const { return active_shown_; }

protected:
    SellAllBouquetItemControl(BouquetsBoard& board, const std::string& suffix, const std::string& caption_text,
                              int state, const std::string& hint_text);
    void raise_caption();
    void after_sale();

    BouquetsBoard& board_;
    int state_;
    std::string caption_text_;
    std::string hint_text_;
    float nothing_note_left_ = 0.0f;
    static constexpr float kNothingNoteSeconds = 2.5f;

private:
    void load_image(std::shared_ptr<Fw::Image>& slot, const std::string& name);

    std::unique_ptr<fw::ControlPropertyHolder> layout_;
    std::unique_ptr<fw::StaticImage> image_;
    std::unique_ptr<StaticTextSpotPropFarm> caption_;
    std::shared_ptr<Fw::Image> active_image_;
    std::shared_ptr<Fw::Image> normal_image_;
    std::shared_ptr<fw::FwPropertyHolder> properties_;
    std::string font_;
    bool active_shown_ = false;
};

// The sell-one button: drag state 1, in which every clicked item is sold by itself.
class SellOneBouquetItemControl : public SellAllBouquetItemControl {
public:
    explicit SellOneBouquetItemControl(BouquetsBoard& board);
    void sell_item(const std::shared_ptr<BouquetItem>& item) override;
};

// The bouquets screen's panel about the item under the cursor: its name, description,
// how many the storage holds and what one sells for (the sale's own price), or the
// dropped bug items' text, or a hint another control put on the board. Its node is the
// parent's path + "/items_info_control", with the labels "name_label", "text_label",
// "count_label", "price_label" and "dropped_item_label" below it, each a skin template
// at "<label>/@text". Its frame shows only while it tells something.
class BouquetItemInfoControl : public fw::Control {
public:
    BouquetItemInfoControl(fw::Control& parent, BouquetsBoard& board);
    ~BouquetItemInfoControl() override;

    bool is_editable() const override { return true; }
    void on_update(float dt) override;

    enum Label { name_label = 0, text_label, count_label, price_label, dropped_item_label, label_count };
    StaticTextSpotPropFarm& label(Label which) { return *labels_[which]; }
    const std::wstring& label_text(Label which) const { return texts_[which]; }
    bool label_visible(Label which) const;
    bool frame_visible() const { return background_->is_visible(); }
    const std::shared_ptr<BouquetItem>& shown_item() const { return shown_; }
    int refreshes() const { return refreshes_; }
    // The count and the price of one last shown for a named item.
    int shown_count() const { return shown_count_; }
    int shown_price() const { return shown_price_; }

private:
    void show_text(Label which, const std::wstring& text);

    BouquetsBoard& board_;
    std::unique_ptr<fw::Control> background_;
    std::unique_ptr<StaticTextSpotPropFarm> labels_[label_count];
    std::wstring texts_[label_count];
    std::shared_ptr<BouquetItem> shown_;
    int refreshes_ = 0;
    int shown_count_ = 0;
    int shown_price_ = 0;
};

}  // namespace kolta::verdane
