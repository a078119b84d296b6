#include "verdane/game/game_events_listener.h"

#include <algorithm>

#include "kolta/fw/sound_facade.h"

namespace kolta::verdane {

GameFeedback::GameFeedback(SoundPlayer sounds) : sounds_(std::move(sounds)) {
    if (!sounds_) sounds_ = [](const std::string& name) { fw::play_sound(name, false, true); };
}

void GameFeedback::remove_listener(GameEventsListener* listener) { std::erase(listeners_, listener); }

template <class Call>
void GameFeedback::fire(const char* sound, Call&& call) {
    if (sound) sounds_(sound);
    // A listener may leave during its own event: walk a copy.
    const auto listeners = listeners_;
    for (auto* listener : listeners) call(*listener);
}

void GameFeedback::on_update(float dt) {
    fire(nullptr, [&](GameEventsListener& l) { l.on_update(dt); });
}
void GameFeedback::on_boss_bug_died(BossBug& boss) {
    fire("data/sounds/boss_bug_die", [&](GameEventsListener& l) { l.on_boss_bug_died(boss); });
}
void GameFeedback::on_gather_product(Vegetation* plant, Product& item, const PointI& p, int flag) {
    fire("data/sounds/product_harvest", [&](GameEventsListener& l) { l.on_gather_product(plant, item, p, flag); });
}
void GameFeedback::on_gather_quest_item(InventoryItem& item, Game& game) {
    fire(nullptr, [&](GameEventsListener& l) { l.on_gather_quest_item(item, game); });
}
void GameFeedback::on_gather_prize_item(DroppedItem& prize, Game& game) {
    fire("data/sounds/gather_dropped_item", [&](GameEventsListener& l) { l.on_gather_prize_item(prize, game); });
}
void GameFeedback::on_gather_dropped_bug_item(InventoryItem& item, Game& game) {
    fire("data/sounds/dropped_bug_item_harvest", [&](GameEventsListener& l) { l.on_gather_dropped_bug_item(item, game); });
}
void GameFeedback::on_day_start() {
    fire(nullptr, [&](GameEventsListener& l) { l.on_day_start(); });
}
void GameFeedback::on_combo_attack(Bug& bug, int count, float multiplier) {
    fire(nullptr, [&](GameEventsListener& l) { l.on_combo_attack(bug, count, multiplier); });
}
void GameFeedback::on_combo_attack_boss(BossBug& boss, int count, float multiplier) {
    fire(nullptr, [&](GameEventsListener& l) { l.on_combo_attack_boss(boss, count, multiplier); });
}
void GameFeedback::on_no_room(const PointI& p, Game& game) {
    fire("data/sounds/no_room", [&](GameEventsListener& l) { l.on_no_room(p, game); });
}
void GameFeedback::on_no_room_water(const PointI& p, Game& game) {
    fire("data/sounds/no_room_water", [&](GameEventsListener& l) { l.on_no_room_water(p, game); });
}
void GameFeedback::on_no_water_helper(Helper& helper) {
    fire("data/sounds/no_water", [&](GameEventsListener& l) { l.on_no_water_helper(helper); });
}
void GameFeedback::on_critial_attack(Bug& bug) {
    fire("data/sounds/critial_attack", [&](GameEventsListener& l) { l.on_critial_attack(bug); });
}
void GameFeedback::on_perk_stun(Bug& bug) {
    fire(nullptr, [&](GameEventsListener& l) { l.on_perk_stun(bug); });
}

}  // namespace kolta::verdane
