// Bugs on the farm: their creation, the boss slot, hit strength and stun times, and the
// things dying bugs leave on the field (quest items, bug items and prizes).
#include <exception>

#include "kolta/fw_helpers/rand.h"
#include "kolta/string_helpers.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_impl.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/game/state/game.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/hud/flying_item_controllers.h"

namespace kolta::verdane {

namespace {

float random_fraction() { return static_cast<float>(Fw::Rand() % 32767) / 32767.0f; }

std::string difficulties_of(const std::string& prize) {
    if (!has_property_manager(fw::common_property_manager_id)) return {};
    return fw::FwPropertyHolder("root/dropped_items/" + prize, fw::common_property_manager_id).value("difficults", "");
}

// Every ";"-cut piece of every set, blanks after a ";" skipped, nothing else trimmed.
void append_raw_names(const std::string& text, std::vector<std::string>& names) {
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t end = text.find(';', start);
        names.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
        while (start < text.size() && text[start] == ' ') ++start;
    }
}

}  // namespace

std::shared_ptr<Bug> Farm::add_bug(const std::string& name, const PointI& p) {
    try {
        auto bug = game_ ? game_->farm_parts().make_bug(name, to_float(p), this)
                         : std::make_shared<Bug>(name, to_float(p), this);
        bug->init();
        impl_->bugs.push_back(bug);
        return bug;
    } catch (const std::exception&) {
        // A wave of an unusable kind would bring the box at every bug: once per kind.
        if (impl_->reported_bug_kinds.insert(name).second && game_)
            game_->farm_parts().show_message("Error", "Can't init bug: " + name);
        return nullptr;
    }
}

void Farm::set_boss_bug(const std::string& name) {
    if (name.empty()) {
        boss_bug_.reset();
        return;
    }
    const PointF at{0.0f, 584.0f};
    boss_bug_ = game_ ? game_->farm_parts().make_boss_bug(name, at, this) : std::make_shared<BossBug>(name, at, this);
}

namespace {

float attack_strength(const Game* game, const std::string& kind) {
    if (!game) return 1.0f;
    float s = game->skill("attack") * game->skill("attack_specific_" + kind);
    s += game->bonuses().hero_attack * s;
    return s * game->weapon_attack_factor();
}

}  // namespace

float Farm::bug_attack_strength(const Bug& bug) const { return attack_strength(game_, bug.name()); }

float Farm::boss_attack_strength(const BossBug& boss) const { return attack_strength(game_, boss.name()); }

float Farm::bug_stun_time(bool helper) const {
    const GameBonuses bonuses = game_ ? game_->bonuses() : GameBonuses{};
    const float t = helper ? helper_stun_time_ : hero_stun_time_;
    const float b = helper ? bonuses.helper_stun_time : bonuses.hero_stun_time;
    return t + t * b;
}

bool Farm::random_free_point(const WayMap& grid, const PointI& centre, int size, int radius,
                             WayMap::NodeIndex& cell) {
    const WayMap::NodeIndex c = grid.cell_of(centre);
    std::vector<WayMap::NodeIndex> candidates;
    for (int i = c.x - radius; i <= c.x + radius; ++i)
        for (int j = c.y - radius; j <= c.y + radius; ++j)
            if (grid.is_area_free(i, j, size)) candidates.push_back({i, j});
    if (candidates.empty()) return false;
    cell = candidates[static_cast<std::size_t>(Fw::Rand()) % candidates.size()];
    return true;
}

bool Farm::place_dropped(const std::shared_ptr<FieldItem>& item, const PointI& p, std::int32_t& id) {
    const int radius = game_ ? game_->farm_parts().drop_radius() : 10;
    WayMap::NodeIndex cell;
    if (!random_free_point(way_map_, p, item->radius(), radius, cell)) return false;
    const PointI target = way_map_.position_of(cell);
    controllers_.add(std::make_shared<DropBugItemController>(p, target, item));
    id = way_map_.occupy_area(target, item->radius());
    return true;
}

void Farm::drop_quest_items(const std::list<std::string>& names, const PointI& p) {
    for (const auto& name : names) {
        if (!game_ || !game_->wants_item(name)) continue;
        auto item = std::make_shared<QuestItem>(name, location_);
        std::int32_t id = -1;
        if (!place_dropped(item, p, id)) continue;
        play_sound("data/sounds/drop_bug_items");
        impl_->dropped_items[id] = item;
    }
}

void Farm::drop_bug_items(const std::vector<DropEntry>& entries, const PointI& p) {
    const float bonus = game_ ? game_->bonuses().bug_items : 0.0f;
    std::vector<std::string> fallen;
    for (const auto& [text, chance] : entries) {
        for (const auto& name : split_semicolon_list(text)) {
            const float r = random_fraction();
            if (chance >= r - r * bonus) fallen.push_back(name);
        }
    }
    for (const auto& name : fallen) {
        if (name.empty()) continue;
        auto item = std::make_shared<DroppedBugItem>(name, location_);
        std::int32_t id = -1;
        if (!place_dropped(item, p, id)) continue;
        play_sound("data/sounds/drop_bug_bugitems");
        impl_->dropped_items[id] = item;
    }
}

void Farm::drop_prize(float prize_factor, const PointI& p, bool extra) {
    const GameBonuses bonuses = game_ ? game_->bonuses() : GameBonuses{};
    const float r = random_fraction();
    auto weight = [&](const PrizeSetData& set) {
        return set.prizes.empty() ? set.prize_k : set.prize_k * prize_factor * (1.0f + bonuses.prizes_chance);
    };
    float total = 0.0f;
    for (const auto& set : impl_->prize_sets) total += weight(set);
    const float target = total * r;
    float sum = 0.0f;
    bool picked = false;
    std::vector<std::string> draw;
    for (const auto& set : impl_->prize_sets) {
        const float w = weight(set);
        if (sum <= target && target < sum + w) {
            picked = true;
            impl_->prize_candidates = split_semicolon_list(set.prizes);
            draw = impl_->prize_candidates;
            break;
        }
        sum += w;
    }
    if (no_want_water_flowers_mode_)
        std::erase_if(draw, [](const std::string& name) { return name.find("water") != std::string::npos; });
    if (extra) {
        impl_->prize_candidates.clear();
        for (const auto& set : impl_->prize_sets) append_raw_names(set.prizes, impl_->prize_candidates);
        draw = impl_->prize_candidates;
    } else if (!picked) {
        return;
    }
    const std::string difficulty = game_ ? difficult_name(game_->difficulty()) : std::string();
    std::string accepted;
    while (!draw.empty()) {
        const std::size_t index = static_cast<std::size_t>(Fw::Rand()) % draw.size();
        const std::string name = draw[index];
        const std::string only_for = difficulties_of(name);
        if (only_for.empty()) {
            accepted = name;
            break;
        }
        const auto allowed = split_semicolon_list(only_for);
        if (std::find(allowed.begin(), allowed.end(), difficulty) != allowed.end()) {
            accepted = name;
            break;
        }
        draw.erase(draw.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (accepted.empty()) return;
    const int copies = bonuses.double_prizes ? 2 : 1;
    for (int i = 0; i < copies; ++i) {
        auto prize = std::make_shared<DroppedItem>(accepted);
        std::int32_t id = -1;
        if (!place_dropped(prize, p, id)) continue;
        impl_->prizes[id] = prize;
        play_sound("data/sounds/drop_bug_prize");
    }
}

}  // namespace kolta::verdane
