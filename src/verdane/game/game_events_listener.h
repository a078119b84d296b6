#pragma once
// The farm's game events, and the feedback hub that plays each event's sound and fires
// it to every registered listener (the hint layer, quests, the tutorial).
#include <functional>
#include <string>
#include <vector>

#include "verdane/farm/farm_types.h"

namespace kolta::verdane {

class BossBug;
class Bug;
class DroppedItem;
class Game;
class Helper;
class InventoryItem;
class Product;
class Vegetation;

class GameEventsListener {
public:
    virtual ~GameEventsListener() = default;
    virtual void on_update(float dt) {}
    virtual void on_boss_bug_died(BossBug& boss) {}
    virtual void on_gather_product(Vegetation* plant, Product& item, const PointI& p, int flag) {}
    virtual void on_gather_quest_item(InventoryItem& item, Game& game) {}
    virtual void on_gather_prize_item(DroppedItem& prize, Game& game) {}
    virtual void on_gather_dropped_bug_item(InventoryItem& item, Game& game) {}
    virtual void on_day_start() {}
    virtual void on_combo_attack(Bug& bug, int count, float multiplier) {}
    virtual void on_combo_attack_boss(BossBug& boss, int count, float multiplier) {}
    virtual void on_no_room(const PointI& p, Game& game) {}
    virtual void on_no_room_water(const PointI& p, Game& game) {}
    virtual void on_no_water_helper(Helper& helper) {}
    virtual void on_critial_attack(Bug& bug) {}
    virtual void on_perk_stun(Bug& bug) {}
};

class GameFeedback : public GameEventsListener {
public:
    using SoundPlayer = std::function<void(const std::string& name)>;

    // Sounds go to the player (by default the sound facade, not looping, loaded on demand).
    explicit GameFeedback(SoundPlayer sounds = {});

    void add_listener(GameEventsListener* listener) { listeners_.push_back(listener); }
    void remove_listener(GameEventsListener* listener);

    void on_update(float dt) override;
    void on_boss_bug_died(BossBug& boss) override;
    void on_gather_product(Vegetation* plant, Product& item, const PointI& p, int flag) override;
    void on_gather_quest_item(InventoryItem& item, Game& game) override;
    void on_gather_prize_item(DroppedItem& prize, Game& game) override;
    void on_gather_dropped_bug_item(InventoryItem& item, Game& game) override;
    void on_day_start() override;
    void on_combo_attack(Bug& bug, int count, float multiplier) override;
    void on_combo_attack_boss(BossBug& boss, int count, float multiplier) override;
    void on_no_room(const PointI& p, Game& game) override;
    void on_no_room_water(const PointI& p, Game& game) override;
    void on_no_water_helper(Helper& helper) override;
    void on_critial_attack(Bug& bug) override;
    void on_perk_stun(Bug& bug) override;

private:
    template <class Call>
    void fire(const char* sound, Call&& call);

    SoundPlayer sounds_;
    std::vector<GameEventsListener*> listeners_;
};

}  // namespace kolta::verdane
