#include "verdane/hud/hint_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "fw_game/named_properties.h"
#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/profiler.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/creatures/boss_bug.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/helper.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/heart_progress.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/items/items.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/shop/water_storage.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

namespace {

const Fw::Color red_hint(0xFF, 0x37, 0x3B, 0xFF);
const Fw::Color green_hint(0x37, 0xFF, 0x3B, 0xFF);
const Fw::Color violet_hint(0x9B, 0x37, 0xFF, 0xFF);
const Fw::Color bonus_red(0xE8, 0x66, 0x66, 0xFF);
const Fw::Color bonus_gold(0xD2, 0xA5, 0x37, 0xFF);
const Fw::Color bonus_green(0x79, 0xD7, 0x81, 0xFF);

PointI truncated(const PointF& p) { return PointI(static_cast<int>(p.x), static_cast<int>(p.y)); }

PointI item_position(const InventoryItem& item) {
    const auto* on_field = dynamic_cast<const FieldItem*>(&item);
    return on_field ? on_field->position() : PointI();
}

// The grade of a fast action by the time left in its window.
struct Grade {
    const char* suffix;
    int multiplier;
    Fw::Color colour;
};

Grade grade_of(float left) {
    if (left > 0.5f) return {"_best", 4, bonus_red};
    if (left > 0.25f) return {"_good", 3, bonus_gold};
    return {"", 2, bonus_green};
}

std::shared_ptr<HeartProgress> make_indicator(const std::string& path) { return std::make_shared<HeartProgress>(path); }

float progresses_float(const char* key, float fallback) {
    if (!fw::property_manager(fw::lang_property_manager_id)) return fallback;
    return fw::FwPropertyHolder("root/progresses", fw::lang_property_manager_id).float_value(key, fallback);
}

// One step of a mark's fade-out with its indicator; false once it has gone.
template <class Mark>
bool faded_mark_lives(Mark& mark, float dt) {
    mark.fade -= 2.0f * dt;
    if (mark.indicator) mark.indicator->set_alpha(mark.fade);
    return mark.fade > 0.0f;
}

// One step of a mark that holds, then fades out; false once it has gone.
template <class Mark>
bool held_mark_lives(Mark& mark, float dt) {
    if (mark.hold <= 0.0f) return faded_mark_lives(mark, dt);
    mark.hold -= dt;
    return true;
}

}  // namespace

HintLayer::HintLayer(fw::Control* parent, Game* game, Timer::Counter counter)
    : impl_(std::make_unique<Impl>(game, counter)), game_(game) {
    if (parent) parent->add_child(*this);
    set_position({0, 0});
    if (parent) set_dimensions(parent->get_dimensions());
}

HintLayer::~HintLayer() = default;

GameEventsListener& HintLayer::listener() { return *impl_; }

void HintLayer::on_draw(Fw::Graphics* g) {
    if (g) impl_->draw(*g);
}

HintLayer::Impl::Impl(Game* game, Timer::Counter counter)
    : no_water_timer_(counter), no_room_timer_(counter), game_(game) {
    no_water_timer_.restart();
    no_room_timer_.restart();
    if (fw::property_manager(fw::common_property_manager_id)) {
        fw::FwPropertyHolder water("root/dropped_items/water", fw::common_property_manager_id);
        water_colour_ = water.color_value("float_string_color", Fw::Color(100, 100, 255, 255));
    }
    sounds_ = [](const std::string& name) { fw::play_sound(name, false, true); };
}

HintLayer::Impl::~Impl() = default;

float HintLayer::Impl::water_progress(float water, float reference) {
    if (!(reference > 0.0f)) return 1.0f;
    const float progress = 1.0f - water / reference;
    if (!(progress > 0.0f)) return 0.0f;
    return std::min(progress, 1.0f);
}

int HintLayer::Impl::round_half(float x) { return static_cast<int>(x + 0.5f); }

void HintLayer::Impl::play(const std::string& sound) const {
    if (sounds_) sounds_(sound);
}

Farm* HintLayer::Impl::farm() const { return game_ ? game_->current_farm() : nullptr; }

PointI HintLayer::Impl::plant_position(const Vegetation* plant) const {
    return plant && plant->ridge() ? plant->ridge()->center_position() : PointI();
}

bool HintLayer::Impl::bug_alive_on_field(const Bug* bug) const {
    Farm* f = farm();
    if (!f) return false;
    for (const auto& b : f->bugs())
        if (b.get() == bug) return true;
    return false;
}

bool HintLayer::Impl::plant_on_field(const Vegetation* plant) const {
    Farm* f = farm();
    if (!f || !plant) return false;
    for (const auto& ridge : f->ridges())
        if (ridge->vegetation().get() == plant) return true;
    return false;
}

void HintLayer::Impl::show_text(Game* game, const std::string& style, const std::wstring& text,
                                const Fw::Color& colour, const PointI& p, Place place) {
    if (!game) game = game_;
    if (!game) return;
    auto font = VDResourceManager::instance()->get_font(GameFeedback::flying_text_font(style, "bonus_events_white"));
    auto spot = std::make_shared<fw::StringSpot>();
    spot->set_font(font);
    spot->set_color(colour);
    spot->set_text(text);
    const auto [w, h] = spot->get_dimensions();
    spot->set_dimensions(w, h);
    PointI at = p;
    switch (place) {
    case Place::centred:
        at = centred_top_left(p, PointI(w, h));
        break;
    case Place::above: {
        const int text_width = font ? font->StringWidth(text) : 0;
        const int height = font ? font->GetHeight() : 0;
        at = PointI(p.x - text_width / 2, p.y - height);
        break;
    }
    case Place::raised:
        at = PointI(p.x - w / 2, p.y - h / 2 - 80);
        break;
    case Place::at:
        break;
    }
    spot->set_position(at.x, at.y);
    game->feedback().show_flying_text(*game, std::move(spot), std::move(font));
}

void HintLayer::Impl::show_styled(Game* game, const std::string& style, const std::string& path,
                                  const Fw::Color& fallback, const PointI& p, Place place) {
    show_text(game, style, fw::skin_text(path), GameFeedback::flying_text_color(style, fallback), p, place);
}

void HintLayer::Impl::show_water_text(Game& game, const std::string& style, int value, const PointI& p) {
    TextParams params;
    params.set(L"%value%", value);
    const std::wstring text = fw::skin_text("root/events/@dropped_item_water", params);
    if (!text.empty()) show_text(&game, style, text, water_colour_, p, Place::centred);
}

void HintLayer::Impl::credit(int exp, bool by_player, const PointI& p) {
    if (!game_) return;
    if (by_player) {
        game_->set_exp_display(game_->hero_exp());
        game_->add_hero_exp(exp);
        game_->show_exp_change(game_->hero_exp(), p);
    } else {
        game_->add_tamsel_exp(exp);
    }
}

void HintLayer::Impl::add_to_counter(const std::string& name) {
    fw_game::NamedProperties* counters = game_ ? game_->user_properties() : nullptr;
    if (!counters) return;
    auto& value = counters->parameters[name];
    value = std::to_string(std::atoi(value.c_str()) + 1);
}

// Marks.

void HintLayer::Impl::life_mark(LifeMark& mark, bool created, const PointI& position, float life, float max_life) {
    if (created) {
        mark.strong = progresses_float("strong_heart", 10.0f) <= max_life;
        mark.indicator = make_indicator(mark.strong ? "root/progresses/attack_bug_strong" : "root/progresses/attack_bug");
        mark.indicator->set_max(max_life);
    }
    mark.position = position;
    mark.life = life;
    mark.max_life = max_life;
    mark.finished = false;
    mark.hold = mark_hold;
    mark.fade = 1.0f;
    mark.indicator->set_value(life);
    mark.indicator->set_position(position);
    mark.indicator->set_alpha(1.0f);
}

void HintLayer::Impl::on_attack_bug(Bug& bug, float) {
    const auto [it, created] = bug_marks_.try_emplace(&bug);
    life_mark(it->second, created || !it->second.indicator, truncated(bug.position()), bug.life(), bug.max_life());
}

void HintLayer::Impl::on_attack_boss_bug(BossBug& boss, float) {
    const auto [it, created] = boss_marks_.try_emplace(&boss);
    life_mark(it->second, created || !it->second.indicator, truncated(boss.position()), boss.life(), boss.total_life());
}

void HintLayer::Impl::on_bug_die(Bug& bug) { bug_marks_[&bug].finished = true; }

void HintLayer::Impl::on_boss_bug_die(BossBug& boss) { boss_marks_[&boss].finished = true; }

void HintLayer::Impl::on_attack_vegetation(Vegetation* plant, float) {
    if (!plant) return;
    const auto [it, created] = plant_marks_.try_emplace(plant);
    PlantMark& mark = it->second;
    mark.position = plant_position(plant);
    mark.life = plant->life();
    mark.max_life = plant->max_life();
    mark.hold = mark_hold;
    mark.fade = 1.0f;
    if (created || !mark.indicator) {
        mark.indicator = make_indicator("root/progresses/attack_vegetation");
        mark.indicator->set_max(mark.max_life);
        mark.indicator->set_position(mark.position);
    }
    mark.indicator->set_value(mark.life);
    mark.indicator->set_alpha(1.0f);
}

void HintLayer::Impl::show_water_progress(Vegetation* plant) {
    if (!plant) return;
    const auto [it, created] = water_marks_.try_emplace(plant);
    WaterMark& mark = it->second;
    mark.position = plant_position(plant);
    mark.water = mark.reference = plant->water_left();
    mark.fade = 1.0f;
    mark.finished = false;
    if (!mark.animation) {
        mark.animation = std::make_shared<fw::a3d::AnimationRender>();
        mark.animation->set_animation(farm_animation(HintLayer::water_animation_path));
    }
    mark.animation->set_position(static_cast<float>(mark.position.x), static_cast<float>(mark.position.y));
    mark.animation->set_color(Fw::Color(255, 255, 255, 255));
}

void HintLayer::Impl::show_helper_hunger(Helper& helper) {
    const auto [it, created] = hunger_marks_.try_emplace(&helper);
    HungerMark& mark = it->second;
    mark.position = truncated(helper.position());
    mark.hunger = helper.hunger_time();
    mark.max_hunger = helper.hunger_period();
    mark.fade = 1.0f;
    mark.finished = false;
    if (!mark.indicator) {
        mark.indicator = make_indicator("root/progresses/helper_hunger");
    }
    mark.indicator->set_position(mark.position);
    mark.indicator->set_max(mark.max_hunger);
    mark.indicator->set_value(mark.hunger);
    mark.indicator->set_alpha(1.0f);
}

void HintLayer::Impl::on_vegetation_hunger(Vegetation* plant) {
    if (!plant) return;
    show_water_progress(plant);
    pour_windows_[plant] = fast_window;
}

void HintLayer::Impl::on_helper_hunger(Helper& helper) { show_helper_hunger(helper); }

void HintLayer::Impl::on_helper_hunger_start(Helper& helper) {
    // The companion was fed.
    const auto found = hunger_marks_.find(&helper);
    if (found == hunger_marks_.end()) return;
    found->second.hunger = helper.hunger_time();
    found->second.max_hunger = helper.hunger_period();
    found->second.finished = true;
}

void HintLayer::Impl::on_day_end() {
    bug_marks_.clear();
    boss_marks_.clear();
    plant_marks_.clear();
    water_marks_.clear();
    gather_combo_ = 2;
    pour_combo_ = 2;
}

void HintLayer::Impl::age_life_marks(float dt) {
    auto age = [dt](auto& marks, auto follow) {
        for (auto it = marks.begin(); it != marks.end();) {
            auto& mark = it->second;
            if (!mark.finished && mark.life > 0.0f) follow(it->first, mark);
            it = held_mark_lives(mark, dt) ? std::next(it) : marks.erase(it);
        }
    };
    // A creature is read only while it is still on the field; a mark of one that left
    // without dying keeps its last place.
    age(bug_marks_, [this](const Bug* bug, LifeMark& mark) {
        if (!bug_alive_on_field(bug)) return;
        mark.position = truncated(bug->position());
        if (mark.indicator) mark.indicator->set_position(mark.position);
    });
    age(boss_marks_, [this](const BossBug* boss, LifeMark& mark) {
        Farm* f = farm();
        if (!f || f->boss_bug().get() != boss) return;
        mark.position = truncated(boss->position());
        if (mark.indicator) mark.indicator->set_position(mark.position);
    });
}

void HintLayer::Impl::on_update(float dt) {
    ProfileBlock scope("HintLayer::Impl::update");
    age_life_marks(dt);
    for (auto it = plant_marks_.begin(); it != plant_marks_.end();) {
        auto& mark = it->second;
        if (!plant_on_field(it->first) || it->first->is_dead()) {
            it = plant_marks_.erase(it);
            continue;
        }
        it = held_mark_lives(mark, dt) ? std::next(it) : plant_marks_.erase(it);
    }
    for (auto it = water_marks_.begin(); it != water_marks_.end();) {
        auto& mark = it->second;
        // A plant that died (or left its ridge) cannot be watered any more: its mark fades.
        if (!mark.finished && (!plant_on_field(it->first) || it->first->is_dead())) mark.finished = true;
        if (!mark.finished) {
            mark.water = it->first->water_left();
            if (mark.animation)
                mark.animation->set_time(water_progress(mark.water, mark.reference) * mark.animation->play_time());
        } else {
            mark.fade -= 2.0f * dt;
            const float alpha = std::clamp(mark.fade, 0.0f, 1.0f);
            if (mark.animation) mark.animation->set_color(Fw::Color(255, 255, 255, round_half(alpha * 255.0f)));
            if (mark.fade <= 0.0f) {
                it = water_marks_.erase(it);
                continue;
            }
        }
        ++it;
    }
    Helper* helper = game_ ? game_->helper() : nullptr;
    for (auto it = hunger_marks_.begin(); it != hunger_marks_.end();) {
        auto& mark = it->second;
        if (!mark.finished) {
            if (helper == it->first) {
                mark.hunger = helper->hunger_time();
                mark.position = truncated(helper->position());
            }
            if (mark.indicator) {
                mark.indicator->set_value(mark.hunger);
                mark.indicator->set_position(mark.position);
            }
        } else if (!faded_mark_lives(mark, dt)) {
            it = hunger_marks_.erase(it);
            continue;
        }
        ++it;
    }
    auto age_windows = [dt](auto& windows, int& combo) {
        for (auto it = windows.begin(); it != windows.end();) {
            it->second -= dt;
            if (it->second <= 0.0f) {
                it = windows.erase(it);
                combo = 1;
            } else {
                ++it;
            }
        }
    };
    age_windows(gather_windows_, gather_combo_);
    age_windows(pour_windows_, pour_combo_);
}

void HintLayer::Impl::draw(Fw::Graphics& g) {
    ProfileBlock scope("HintLayer::on_draw");
    const Fw::Color saved = g.GetColor();
    auto draw_life = [&g](auto& marks) {
        for (auto it = marks.begin(); it != marks.end();) {
            if (it->second.finished) {
                it = marks.erase(it);
                continue;
            }
            if (it->second.indicator) it->second.indicator->draw(g);
            ++it;
        }
    };
    draw_life(bug_marks_);
    draw_life(boss_marks_);
    for (auto& [plant, mark] : plant_marks_)
        if (mark.indicator) mark.indicator->draw(g);
    for (auto& [plant, mark] : water_marks_) {
        if (!mark.animation) continue;
        mark.animation->set_position(static_cast<float>(mark.position.x), static_cast<float>(mark.position.y));
        mark.animation->render(g);
    }
    g.SetColor(saved);
    for (auto& [helper, mark] : hunger_marks_)
        if (mark.indicator) mark.indicator->draw(g);
}

// Gathering and watering.

void HintLayer::Impl::on_product_appear(Vegetation*, Product& product) { gather_windows_[&product] = fast_window; }

void HintLayer::Impl::on_gather_product(Vegetation*, Product& product, const PointI& p, bool by_helper) {
    const GameBonuses bonuses = game_ ? game_->bonuses() : GameBonuses{};
    const int base = product.exp() + round_half(static_cast<float>(product.exp()) * bonuses.exp_on_gather);
    const auto window = gather_windows_.find(&product);
    if (window == gather_windows_.end()) {
        credit(base, !by_helper, p);
        return;
    }
    const Grade grade = grade_of(window->second);
    gather_windows_.erase(window);
    if (game_) game_->feedback().on_fast_gather();
    std::wstring text = fw::skin_text(std::string("root/bonus_events/@fast_gather") + grade.suffix);
    if (gather_combo_ > 1) text += L" x" + std::to_wstring(gather_combo_);
    show_text(game_, "on_gather_product", text, grade.colour, p, Place::above);
    int exp = gather_combo_ * grade.multiplier * base;
    ++gather_combo_;
    if (grade.multiplier == 4) exp += round_half(static_cast<float>(exp) * bonuses.exp_fast_actions);
    credit(exp, !by_helper, p);
}

void HintLayer::Impl::show_pour_text(Vegetation* plant, const std::wstring& text, const Fw::Color& colour, int exp,
                                     bool by_player) {
    const PointI at = plant_position(plant);
    if (!text.empty()) show_text(game_, "pour_text", text, colour, at, Place::above);
    credit(exp, by_player, at);
    if (by_player) {
        if (Farm* f = farm()) f->water_effect_to(at);
    }
}

void HintLayer::Impl::on_pour(Vegetation* plant, bool by_player, bool no_bonus) {
    if (!plant) return;
    const auto mark = water_marks_.find(plant);
    if (plant->is_dried() || no_bonus) {
        if (mark != water_marks_.end()) mark->second.finished = true;
        return;
    }
    const bool economical = mark != water_marks_.end() && mark->second.water <= economical_water;
    if (mark != water_marks_.end()) {
        mark->second.water = mark->second.reference = plant->water_left();
        if (!plant->is_hungry()) mark->second.finished = true;
    }
    if (economical) {
        show_pour_text(plant, fw::skin_text("root/bonus_events/@econom_pour"), bonus_green, 2 * plant->exp_for_pour(),
                       by_player);
        add_to_counter("economical_watering");
        return;
    }
    if (Farm* f = farm(); f && !(f->time_left() < f->total_time() - 1.0f)) return;
    const int base = plant->exp_for_pour();
    const auto window = pour_windows_.find(plant);
    if (window == pour_windows_.end()) {
        show_pour_text(plant, std::wstring(), bonus_green, base, by_player);
        return;
    }
    const Grade grade = grade_of(window->second);
    pour_windows_.erase(window);
    if (game_) game_->feedback().on_fast_pour();
    std::wstring text = fw::skin_text(std::string("root/bonus_events/@fast_pour") + grade.suffix);
    if (pour_combo_ > 1) text += L" x" + std::to_wstring(pour_combo_);
    int exp = pour_combo_ * grade.multiplier * base;
    ++pour_combo_;
    if (grade.multiplier == 4) {
        const GameBonuses bonuses = game_ ? game_->bonuses() : GameBonuses{};
        exp += round_half(static_cast<float>(exp) * bonuses.exp_fast_actions);
    }
    show_pour_text(plant, text, grade.colour, exp, by_player);
}

void HintLayer::Impl::on_fast_pour() { add_to_counter("fast_pour"); }

void HintLayer::Impl::on_fast_gather() { add_to_counter("fast_gather"); }

// Items and prizes.

void HintLayer::Impl::on_gather_quest_item(InventoryItem& item, Game& game) {
    const std::string name = item.name();
    const int total = game.bug_items_total(name);
    const int left = game.bug_items_left(name);
    if (total <= 0) return;
    TextParams params;
    params.set(L"%total%", total);
    params.set(L"%left%", left - 1);
    params.set(L"%current%", total - left + 1);
    const bool last = total - left + 1 == total;
    play(last ? "data/sounds/gather_quest_item_last_item" : "data/sounds/gather_quest_item");
    const PointI at = item_position(item);
    show_text(&game, "on_gather_quest_item", fw::skin_text("root/events/@gather_quest_item", params),
              last ? green_hint : red_hint, at, Place::centred);
}

void HintLayer::Impl::on_gather_dropped_item(DroppedItem& prize, Game& game) {
    const std::string name = prize.name();
    const int value = prize.value();
    const int amount = value + round_half(static_cast<float>(value) * game.bonuses().prizes_bonus);
    const PointI at = prize.position();
    if (name.find("exp") != std::string::npos) {
        play("data/sounds/gather_prize_items/exp");
        game.set_exp_display(game.hero_exp());
        game.add_hero_exp(amount);
        game.show_exp_change(game.hero_exp(), at);
    } else if (name.find("gold") != std::string::npos) {
        play("data/sounds/gather_prize_items/money");
        game.set_money_display(game.money());
        game.add_money(amount);
        game.show_money_change(game.money(), at);
    } else if (name.find("water") != std::string::npos) {
        int added = 0;
        for (; added < amount; ++added) {
            auto water = std::make_shared<Water>();
            if (water->is_full(&game)) break;
            game.add_item(std::move(water));
        }
        Farm* f = game.current_farm();
        if (added > 0) {
            // The units that fitted, not the prize's whole amount.
            show_water_text(game, "on_gather_dropped_item", added, at);
            play("data/sounds/gather_prize_items/water");
            if (f) f->water_effect_from(at);
        }
        if (f) f->water_storage().update_progress();
    }
}

void HintLayer::Impl::on_gather_dropped_bug_item(InventoryItem& item, Game& game) {
    show_styled(&game, "on_gather_dropped_bug_item", "root/bouquet_items/" + item.name() + "/@name",
                Fw::Color(255, 255, 255, 255), item_position(item));
}

void HintLayer::Impl::on_water_from_well(int amount, const PointI& p, Game& game) {
    show_water_text(game, "on_water_from_well", amount, p);
}

void HintLayer::Impl::on_buy_water_in_game(Game& game, const PointI& p) {
    show_water_text(game, "on_buy_water_in_game", 1, p);
}

// Hints.

void HintLayer::Impl::on_no_room(const PointI& p, Game& game) {
    if (no_room_timer_.elapsed_ms() < throttle_ms) return;
    no_room_timer_.restart();
    show_text(&game, "on_no_room", fw::skin_text("root/events/@no_room"), red_hint, p, Place::raised);
}

void HintLayer::Impl::on_no_room_water(const PointI& p, Game& game) {
    show_text(&game, "on_no_room_water", fw::skin_text("root/events/@no_room_water"), red_hint, p, Place::raised);
}

void HintLayer::Impl::on_no_water(Vegetation* plant) {
    if (no_water_timer_.elapsed_ms() < throttle_ms) return;
    no_water_timer_.restart();
    show_text(game_, "on_no_water", fw::skin_text("root/events/@no_water"), violet_hint, plant_position(plant),
              Place::centred);
}

void HintLayer::Impl::on_no_water_helper(Helper& helper) {
    if (no_water_timer_.elapsed_ms() < throttle_ms) return;
    no_water_timer_.restart();
    show_text(game_, "on_no_water_helper", fw::skin_text("root/events/@no_water"), violet_hint,
              truncated(helper.position()), Place::centred);
}

void HintLayer::Impl::on_no_money(const PointI& p) {
    show_styled(game_, "on_no_money", "root/events/@no_money", Fw::Color(255, 0, 0, 255), p, Place::at);
}

std::wstring HintLayer::Impl::combo_attack_text(int hits, float factor) {
    std::wstring text = fw::skin_text("root/bonus_events/@combo_hits") + std::to_wstring(hits);
    if (factor != last_multiplier_) {
        last_multiplier_ = factor;
        if (factor != 1.0f) {
            std::wostringstream m;
            m << factor;
            text += L" " + fw::skin_text("root/bonus_events/@damages") + m.str();
        }
    }
    return text;
}

void HintLayer::Impl::on_combo_attack(Bug& bug, int hits, float factor) {
    if (hits < 3) return;
    const std::wstring text = combo_attack_text(hits, factor);
    show_text(game_, "on_combo_attack", text, GameFeedback::flying_text_color("on_combo_attack", bonus_red),
              truncated(bug.position()), Place::centred);
}

void HintLayer::Impl::on_combo_attack_boss(BossBug& boss, int hits, float factor) {
    if (hits < 3) return;
    const std::wstring text = combo_attack_text(hits, factor);
    show_text(game_, "on_combo_attack_boss", text, GameFeedback::flying_text_color("on_combo_attack_boss", bonus_red),
              truncated(boss.position()), Place::centred);
}

void HintLayer::Impl::on_critial_attack(Bug& bug) {
    show_styled(game_, "on_critial_attack", "root/bonus_events/@critical_hit", bonus_red, truncated(bug.position()));
}

void HintLayer::Impl::on_produce_on_pour_perk(Vegetation* plant) {
    show_styled(game_, "on_produce_on_pour_perk", "root/bonus_events/@perk_produce_on_pour", bonus_red,
                plant_position(plant));
}

void HintLayer::Impl::on_upgrade_on_pour_perk(Vegetation* plant) {
    show_styled(game_, "on_upgrade_on_pour_perk", "root/bonus_events/@perk_upgrade_vegetation_on_pour", bonus_red,
                plant_position(plant));
}

void HintLayer::Impl::on_pour_all_on_pour_perk(Vegetation* plant) {
    show_styled(game_, "on_pour_all_on_pour_perk", "root/bonus_events/@pour_all_on_pour_perk", bonus_red,
                plant_position(plant));
}

void HintLayer::Impl::on_perk_no_water_pour(Vegetation* plant) {
    show_styled(game_, "on_perk_no_water_pour", "root/bonus_events/@perk_no_water_pour", bonus_red,
                plant_position(plant));
}

void HintLayer::Impl::on_perk_multuple_exp_on_kill(Bug& bug) {
    show_styled(game_, "on_perk_multuple_exp_on_kill", "root/bonus_events/@perk_multuple_exp_on_kill", bonus_red,
                truncated(bug.position()));
}

void HintLayer::Impl::on_perk_stun(Bug& bug) {
    show_styled(game_, "on_perk_stun", "root/bonus_events/@perk_stun", bonus_red, truncated(bug.position()));
}

void HintLayer::Impl::on_perk_chance_sell_bouquet_2_price(const PointI& p) {
    show_styled(game_, "on_perk_chance_sell_bouquet_2_price", "root/bonus_events/@perk_stun", bonus_red, p);
}

void HintLayer::Impl::on_perk_chance_buy_items_cheap(const PointI& p) {
    show_styled(game_, "on_perk_chance_buy_items_cheap", "root/bonus_events/@perk_stun", bonus_red, p);
}

}  // namespace kolta::verdane
