#pragma once
// The farm's game events, and the feedback hub that plays each event's sound and passes
// it on to every registered listener in registration order (the hint layer, each farm's
// bug arrival, the user's skill events). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "verdane/farm/farm_types.h"

namespace Fw {
class Font;
}
namespace kolta::fw {
class StringSpot;
}

namespace kolta::verdane {

class BossBug;
class Bug;
class DroppedItem;
class Game;
class GameFeedback;
class Helper;
class InventoryItem;
class Product;
class Vegetation;

// One operation per event, each empty here: a listener overrides what it cares for. A
// listener leaves every hub it joined when it is destroyed, so a hub never calls a
// listener that is gone.
class GameEventsListener {
public:
    GameEventsListener() = default;
    GameEventsListener(const GameEventsListener&) = delete;
    GameEventsListener& operator=(const GameEventsListener&) = delete;
    virtual ~GameEventsListener();

    virtual void on_update(float dt) {}
    virtual void on_attack_bug(Bug& bug, float damage) {}
    virtual void on_attack_boss_bug(BossBug& boss, float damage) {}
    virtual void on_bug_die(Bug& bug) {}
    virtual void on_boss_bug_die(BossBug& boss) {}
    virtual void on_product_appear(Vegetation* plant, Product& product) {}
    virtual void on_gather_product(Vegetation* plant, Product& product, const PointI& p, bool by_helper) {}
    virtual void on_gather_quest_item(InventoryItem& item, Game& game) {}
    virtual void on_gather_dropped_item(DroppedItem& prize, Game& game) {}
    virtual void on_gather_dropped_bug_item(InventoryItem& item, Game& game) {}
    virtual void on_attack_vegetation(Vegetation* plant, float damage) {}
    virtual void on_vegetation_killed(Vegetation* plant) {}
    virtual void on_vegetation_die(Vegetation* plant) {}
    virtual void on_vegetation_hunger(Vegetation* plant) {}
    virtual void on_helper_hunger(Helper& helper) {}
    virtual void on_pour(Vegetation* plant, bool by_player, bool no_bonus) {}
    virtual void on_helper_hunger_start(Helper& helper) {}
    virtual void on_fast_pour() {}
    virtual void on_fast_gather() {}
    virtual void on_day_start() {}
    virtual void on_day_end() {}
    virtual void on_reserved_22() {}
    virtual void on_buy_water_in_game(Game& game, const PointI& p) {}
    virtual void on_combo_attack(Bug& bug, int hits, float factor) {}
    virtual void on_combo_attack_boss(BossBug& boss, int hits, float factor) {}
    virtual void on_no_room(const PointI& p, Game& game) {}
    virtual void on_no_room_water(const PointI& p, Game& game) {}
    virtual void on_no_water(Vegetation* plant) {}
    virtual void on_no_water_helper(Helper& helper) {}
    virtual void on_reserved_30(int value) {}
    virtual void on_sell(int money) {}
    virtual void on_water_from_well(int amount, const PointI& p, Game& game) {}
    virtual void on_critial_attack(Bug& bug) {}
    virtual void on_produce_on_pour_perk(Vegetation* plant) {}
    virtual void on_upgrade_on_pour_perk(Vegetation* plant) {}
    virtual void on_pour_all_on_pour_perk(Vegetation* plant) {}
    virtual void on_perk_no_water_pour(Vegetation* plant) {}
    virtual void on_perk_multuple_exp_on_kill(Bug& bug) {}
    virtual void on_perk_stun(Bug& bug) {}
    virtual void on_perk_chance_sell_bouquet_2_price(const PointI& p) {}
    virtual void on_perk_chance_buy_items_cheap(const PointI& p) {}
    virtual void on_no_money(const PointI& p) {}
    virtual void on_no_money_on_screen(Game& game, const PointI& p) {}

private:
    friend class GameFeedback;
    std::vector<GameFeedback*> hubs_;
};

class GameFeedback : public GameEventsListener {
public:
    using SoundPlayer = std::function<void(const std::string& name)>;
    // The no-money text, placed, with the font it draws with; the game's flying-text control
    // takes it over.
    using FlyingTextSink = std::function<void(Game& game, std::shared_ptr<fw::StringSpot> spot,
                                              std::shared_ptr<Fw::Font> font)>;

    // Sounds go to the player (by default the sound facade, once, loaded on first use).
    explicit GameFeedback(SoundPlayer sounds = {});
    ~GameFeedback() override;

    // A listener added again moves to the end: it is called once per event.
    void add_listener(GameEventsListener* listener);
    // Unknown listeners are ignored.
    void remove_listener(GameEventsListener* listener);
    // In broadcast order.
    std::vector<GameEventsListener*> listeners() const;
    void set_flying_text_sink(FlyingTextSink sink) { flying_texts_ = std::move(sink); }
    // Hands a placed text to the game's flying-text control (nothing without one).
    void show_flying_text(Game& game, std::shared_ptr<fw::StringSpot> spot, std::shared_ptr<Fw::Font> font) {
        if (flying_texts_) flying_texts_(game, std::move(spot), std::move(font));
    }

    // The font name and colour of a flying text of a kind, from "root/common/flying_text/"
    // + kind in the language properties, falling back to ".../default" and then to the
    // caller's default.
    static std::string flying_text_font(const std::string& kind, const std::string& fallback);
    static Fw::Color flying_text_color(const std::string& kind, const Fw::Color& fallback);

    void on_update(float dt) override;
    void on_attack_bug(Bug& bug, float damage) override;
    void on_attack_boss_bug(BossBug& boss, float damage) override;
    void on_bug_die(Bug& bug) override;
    void on_boss_bug_die(BossBug& boss) override;
    void on_product_appear(Vegetation* plant, Product& product) override;
    void on_gather_product(Vegetation* plant, Product& product, const PointI& p, bool by_helper) override;
    void on_gather_quest_item(InventoryItem& item, Game& game) override;
    void on_gather_dropped_item(DroppedItem& prize, Game& game) override;
    void on_gather_dropped_bug_item(InventoryItem& item, Game& game) override;
    void on_attack_vegetation(Vegetation* plant, float damage) override;
    void on_vegetation_killed(Vegetation* plant) override;
    void on_vegetation_die(Vegetation* plant) override;
    void on_vegetation_hunger(Vegetation* plant) override;
    void on_helper_hunger(Helper& helper) override;
    void on_pour(Vegetation* plant, bool by_player, bool no_bonus) override;
    void on_helper_hunger_start(Helper& helper) override;
    void on_fast_pour() override;
    void on_fast_gather() override;
    void on_day_start() override;
    void on_day_end() override;
    void on_reserved_22() override;
    void on_buy_water_in_game(Game& game, const PointI& p) override;
    void on_combo_attack(Bug& bug, int hits, float factor) override;
    void on_combo_attack_boss(BossBug& boss, int hits, float factor) override;
    void on_no_room(const PointI& p, Game& game) override;
    void on_no_room_water(const PointI& p, Game& game) override;
    void on_no_water(Vegetation* plant) override;
    void on_no_water_helper(Helper& helper) override;
    void on_reserved_30(int value) override;
    void on_sell(int money) override;
    void on_water_from_well(int amount, const PointI& p, Game& game) override;
    void on_critial_attack(Bug& bug) override;
    void on_produce_on_pour_perk(Vegetation* plant) override;
    void on_upgrade_on_pour_perk(Vegetation* plant) override;
    void on_pour_all_on_pour_perk(Vegetation* plant) override;
    void on_perk_no_water_pour(Vegetation* plant) override;
    void on_perk_multuple_exp_on_kill(Bug& bug) override;
    void on_perk_stun(Bug& bug) override;
    void on_perk_chance_sell_bouquet_2_price(const PointI& p) override;
    void on_perk_chance_buy_items_cheap(const PointI& p) override;
    void on_no_money(const PointI& p) override;
    void on_no_money_on_screen(Game& game, const PointI& p) override;

private:
    template <class Call>
    void broadcast(Call&& call);
    void play(const std::string& sound) { sounds_(sound); }
    void forget(GameEventsListener* listener);
    void compact();

    SoundPlayer sounds_;
    FlyingTextSink flying_texts_;
    // Entries removed during a broadcast turn null and go once it is over; entries added
    // during a broadcast are not called by it.
    std::vector<GameEventsListener*> listeners_;
    int broadcasting_ = 0;
};

// Where a text of a size centred on a point has its top-left corner (halves truncated).
PointI centred_top_left(const PointI& centre, const PointI& size);

}  // namespace kolta::verdane
