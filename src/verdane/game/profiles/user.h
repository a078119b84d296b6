#pragma once
// The farm's player profile: what the game keeps about one player beyond the base's name,
// id and marks. Experience and levels of the hero and of the companion with their tables,
// skills and skill events, perks, trophies, global-shop items, automatic-bouquet levels,
// the weapon the player fights with, two ability flags, named statistics counters and the
// names of the games started, locations seen and mini games completed.
//
// The profile file carries it as the base's subclass data (write_profile, version 8); the
// saved record of every campaign carries the game-related part (write_game_progress,
// version 4), so that loading a campaign restores the progress of that point. Main thread
// only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw_game/logic/user.h"
#include "verdane/game/progress/exp_levels.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game {
class NamedProperties;
}

namespace kolta::verdane {

class AutoBouquetLevel;
class CharacterSkills;
class GlobalShopItemsManager;
class InventoryItem;
class Perk;
class SkillEvents;
class TrophyManager;
class Weapon;

class User : public fw_game::logic::User {
public:
    static constexpr std::uint32_t profile_version = 8;
    static constexpr std::uint32_t game_progress_version = 4;

    User(std::wstring display_name, std::string id);
    ~User() override;

    int hero_exp() const { return hero_exp_; }
    int tamsel_exp() const { return tamsel_exp_; }
    // Any sign; no clamping and no level change (the game checks the levels).
    void add_hero_exp(int n) { hero_exp_ += n; }
    void add_tamsel_exp(int n) { tamsel_exp_ += n; }
    int hero_level() const { return hero_level_; }
    int tamsel_level() const { return tamsel_level_; }
    void inc_hero_level() { ++hero_level_; }
    void inc_tamsel_level() { ++tamsel_level_; }
    // Replaced by the game whenever it sets the difficulty.
    ExpLevels& hero_exp_levels();
    ExpLevels& tamsel_exp_levels();

    CharacterSkills& skills();
    SkillEvents& skill_events();
    // One per "count" of "root/game/perks", rebuilt whenever that count changes.
    const std::vector<std::shared_ptr<Perk>>& perks() const;
    TrophyManager& trophies();
    // Named statistics counters of the campaign ("bug_killed", "bouquet_selled", ...).
    fw_game::NamedProperties& properties();
    GlobalShopItemsManager& global_shop_items();

    // The weapon the player fights with; empty until the game gives one.
    const std::shared_ptr<Weapon>& weapon() const { return weapon_; }
    void set_weapon(std::shared_ptr<Weapon> weapon) { weapon_ = std::move(weapon); }
    bool tamsel_fire() const { return tamsel_fire_; }
    void set_tamsel_fire(bool on) { tamsel_fire_ = on; }
    bool gather_magic() const { return gather_magic_; }
    void set_gather_magic(bool on) { gather_magic_ = on; }

    // The game starters add their game's name ("adventure" or a challenge's) at each start.
    void add_started_game(const std::string& name);
    bool is_new_game(const std::string& name) const;
    void add_seen_location(const std::string& name);
    bool has_seen_location(const std::string& name) const;
    // Posts "mini_game_<name>&action=completed" to the usage statistics at every call.
    void complete_mini_game(const std::string& name);
    bool is_mini_game_completed(const std::string& name) const;
    // Made (with its level sizes from configuration) and kept on first request.
    const std::shared_ptr<AutoBouquetLevel>& auto_bouquet_level(const std::string& name);

    // A new campaign: experience and levels 0, perks untaken, skills and skill events as
    // new (the same objects), flags off, a new global shop, no automatic-bouquet levels,
    // no weapon, empty counters. Started games, seen locations, completed mini games,
    // trophies, experience tables and the spare counters stay.
    void reset_progress();

    // The profile record, version 8. Reading takes every version up to 8 (an older one
    // leaves the fields it lacks as they were) and throws io::Failure for a newer one or
    // for perk records out of step with the configured perks.
    void write_profile(io::OStream& s) const;
    void read_profile(io::IStream& s);
    // The game-progress block, version 4; started games, seen locations and completed
    // mini games are not in it. A block that does not read (a failed stream or a thrown
    // failure, which passes on) leaves the profile as it was before the read.
    void write_game_progress(io::OStream& s) const;
    void read_game_progress(io::IStream& s);

    // The profile file's subclass data: the profile record, which ends the file.
    void save_extra(io::OStream& s) const override { write_profile(s); }
    void load_extra(io::IStream& s) override;

private:
    void rebuild_perks(int count);
    void write_perks(io::OStream& s) const;
    void read_perks(io::IStream& s);
    void write_auto_bouquet_levels(io::OStream& s) const;
    void read_auto_bouquet_levels(io::IStream& s);
    void read_game_progress_fields(io::IStream& s);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::int32_t hero_exp_ = 0;
    std::int32_t tamsel_exp_ = 0;
    std::int32_t hero_level_ = 0;
    std::int32_t tamsel_level_ = 0;
    // Carried by both records; nothing else reads or changes them.
    std::int32_t spare_1_ = 0;
    std::int32_t spare_2_ = 0;
    bool tamsel_fire_ = false;
    bool gather_magic_ = false;
    std::shared_ptr<fw::FwPropertyHolder> perks_holder_;
    std::shared_ptr<Weapon> weapon_;
    std::unique_ptr<GlobalShopItemsManager> global_shop_items_;
};

// Registers the profile's saved classes (perks, trophies, global-shop items and their
// managers) under their saved names.
void register_profile_classes();

}  // namespace kolta::verdane
