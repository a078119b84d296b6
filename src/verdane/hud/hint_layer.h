#pragma once
// The invisible layer over the farm field that answers the game's events: rising texts
// for hints, fast actions, combos and prizes, heart rows over attacked bugs and plants,
// the companion's hunger row and the water progress over thirsty plants. Its listener
// also credits the experience of gathering and watering and pays picked-up prizes, so
// the field registers it with the game's feedback hub while it lives. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/timer.h"
#include "verdane/farm/farm_types.h"
#include "verdane/game/state/game_events_listener.h"

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class Farm;
class Game;
class HeartProgress;

class HintLayer : public fw::Control {
public:
    class Impl;
    // The plants' water mark: a bar over the plant, full at the animation's end.
    static constexpr const char* water_animation_path = "data/game/a3d_progress/water.a3d";

    // The throttle timers read the counter (null: the performance counter).
    HintLayer(fw::Control* parent, Game* game, Timer::Counter counter = nullptr);
    ~HintLayer() override;

    // What the field registers with the game's feedback hub.
    GameEventsListener& listener();
    Impl& impl() { return *impl_; }

    void on_draw(Fw::Graphics* g) override;

private:
    std::unique_ptr<Impl> impl_;
    Game* game_;
};

class HintLayer::Impl : public GameEventsListener {
public:
    using SoundPlayer = std::function<void(const std::string& name)>;
    enum class Place { centred, above, raised, at };

    // A heart row over a bug or the boss: it holds 2 s after the last hit, then fades in 0.5 s.
    struct LifeMark {
        PointI position;
        float life = 0.0f;
        float max_life = 0.0f;
        bool finished = false;
        float hold = 0.0f;
        float fade = 0.0f;
        std::shared_ptr<HeartProgress> indicator;
        bool strong = false;
    };
    struct PlantMark {
        PointI position;
        float life = 0.0f;
        float max_life = 0.0f;
        float hold = 0.0f;
        float fade = 0.0f;
        std::shared_ptr<HeartProgress> indicator;
    };
    // The water progress over a thirsty plant, against the water it had at its thirst.
    struct WaterMark {
        PointI position;
        float water = 0.0f;
        float reference = 0.0f;
        float fade = 1.0f;
        bool finished = false;
        std::shared_ptr<fw::a3d::AnimationRender> animation;
    };
    struct HungerMark {
        PointI position;
        float hunger = 0.0f;
        float max_hunger = 0.0f;
        float fade = 1.0f;
        bool finished = false;
        std::shared_ptr<HeartProgress> indicator;
    };

    static constexpr float mark_hold = 2.0f;
    static constexpr float fast_window = 1.0f;
    static constexpr float economical_water = 3.0f;
    static constexpr std::int64_t throttle_ms = 3000;

    Impl(Game* game, Timer::Counter counter = nullptr);
    ~Impl() override;

    // The share of a plant's water used up since its thirst, within 0 and 1; a reference
    // of 0 or less counts as all used.
    static float water_progress(float water, float reference);
    // x + 0.5 truncated.
    static int round_half(float x);

    void show_water_progress(Vegetation* plant);
    void show_helper_hunger(Helper& helper);
    void draw(Fw::Graphics& g);
    void set_sound_player(SoundPlayer sounds) { sounds_ = std::move(sounds); }

    const std::map<const Bug*, LifeMark>& bug_marks() const { return bug_marks_; }
    const std::map<const BossBug*, LifeMark>& boss_marks() const { return boss_marks_; }
    const std::map<const Vegetation*, PlantMark>& plant_marks() const { return plant_marks_; }
    const std::map<const Vegetation*, WaterMark>& water_marks() const { return water_marks_; }
    const std::map<const Helper*, HungerMark>& hunger_marks() const { return hunger_marks_; }
    int gather_combo() const { return gather_combo_; }
    int pour_combo() const { return pour_combo_; }
    bool gather_window_open(const Product* product) const { return gather_windows_.count(product) != 0; }
    bool pour_window_open(const Vegetation* plant) const { return pour_windows_.count(plant) != 0; }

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
    void on_vegetation_hunger(Vegetation* plant) override;
    void on_helper_hunger(Helper& helper) override;
    void on_pour(Vegetation* plant, bool by_player, bool no_bonus) override;
    void on_helper_hunger_start(Helper& helper) override;
    void on_fast_pour() override;
    void on_fast_gather() override;
    void on_day_end() override;
    void on_buy_water_in_game(Game& game, const PointI& p) override;
    void on_combo_attack(Bug& bug, int hits, float factor) override;
    void on_combo_attack_boss(BossBug& boss, int hits, float factor) override;
    void on_no_room(const PointI& p, Game& game) override;
    void on_no_room_water(const PointI& p, Game& game) override;
    void on_no_water(Vegetation* plant) override;
    void on_no_water_helper(Helper& helper) override;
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

private:
    void show_text(Game* game, const std::string& style, const std::wstring& text, const Fw::Color& colour,
                   const PointI& p, Place place);
    void show_styled(Game* game, const std::string& style, const std::string& path, const Fw::Color& fallback,
                     const PointI& p, Place place = Place::centred);
    void show_water_text(Game& game, const std::string& style, int value, const PointI& p);
    void show_pour_text(Vegetation* plant, const std::wstring& text, const Fw::Color& colour, int exp, bool by_player);
    void credit(int exp, bool by_player, const PointI& p);
    void add_to_counter(const std::string& name);
    void play(const std::string& sound) const;
    Farm* farm() const;
    PointI plant_position(const Vegetation* plant) const;
    // The bug (plant, companion) is still on the field: only then is it read.
    bool bug_alive_on_field(const Bug* bug) const;
    bool plant_on_field(const Vegetation* plant) const;
    void life_mark(LifeMark& mark, bool created, const PointI& position, float life, float max_life);
    void age_life_marks(float dt);
    // "combo_hits" with the count, and the damage factor when it changed and is not 1.
    std::wstring combo_attack_text(int hits, float factor);

    std::map<const Bug*, LifeMark> bug_marks_;
    std::map<const BossBug*, LifeMark> boss_marks_;
    std::map<const Vegetation*, PlantMark> plant_marks_;
    std::map<const Vegetation*, WaterMark> water_marks_;
    std::map<const Helper*, HungerMark> hunger_marks_;
    std::map<const Product*, float> gather_windows_;
    std::map<const Vegetation*, float> pour_windows_;
    Timer no_water_timer_;
    Timer no_room_timer_;
    int gather_combo_ = 1;
    int pour_combo_ = 1;
    float last_multiplier_ = 1.0f;
    Fw::Color water_colour_{100, 100, 255, 255};
    Game* game_;
    SoundPlayer sounds_;
};

}  // namespace kolta::verdane
