#include "verdane/game/profiles/user.h"

#include <sstream>

#include "fw_game/named_properties.h"
#include "kolta/factory.h"
#include "verdane/farm/farm_classes.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/state/common_param.h"
#include "verdane/game/items/items.h"
#include "verdane/game/progress/skill_events.h"
#include "verdane/quests/perk.h"
#include "verdane/shop/global_shop_items.h"

namespace kolta::verdane {

namespace {

// A record of a later version than the game reads fails with the reason.
void refuse_newer(const char* what, std::uint32_t version, std::uint32_t newest) {
    if (version <= newest) return;
    throw io::Failure((std::string(what) + " version " + std::to_string(version) + " is newer than this game reads (" +
                       std::to_string(newest) + ")")
                          .c_str());
}

constexpr const char* perks_path = "root/game/perks";
constexpr const char* global_shop_items_path = "root/game/global_shop_items";

}  // namespace

struct User::Impl {
    std::set<std::string> started_games;
    std::vector<std::shared_ptr<Perk>> perks;
    ExpLevels hero_exp_levels = make_exp_levels(false);
    ExpLevels tamsel_exp_levels = make_exp_levels(true);
    std::set<std::string> seen_locations;
    std::map<std::string, std::shared_ptr<AutoBouquetLevel>> auto_bouquet_levels;
    std::set<std::string> completed_mini_games;
    fw_game::NamedProperties properties;
    CharacterSkills skills;
    SkillEvents skill_events;
    TrophyManager trophies{"root/trophies", "trophy"};
};

User::User(std::wstring display_name, std::string id)
    : fw_game::logic::User(std::move(display_name), std::move(id)) {
    // Saving a profile names the classes of its trophies and shop items.
    register_profile_classes();
    impl_ = std::make_unique<Impl>();
    impl_->skill_events.load_config();
    global_shop_items_ = std::make_unique<GlobalShopItemsManager>(global_shop_items_path);
    if (fw::property_manager(fw::common_property_manager_id)) {
        perks_holder_ = std::make_shared<fw::FwPropertyHolder>(perks_path, fw::common_property_manager_id);
        // Applied at once, and again at every change of the configured count.
        perks_holder_->int_value("count", 0,
                                 properties::make_property_value_updater<int>([this](int count) { rebuild_perks(count); }));
    }
}

User::~User() = default;

ExpLevels& User::hero_exp_levels() { return impl_->hero_exp_levels; }
ExpLevels& User::tamsel_exp_levels() { return impl_->tamsel_exp_levels; }
CharacterSkills& User::skills() { return impl_->skills; }
SkillEvents& User::skill_events() { return impl_->skill_events; }
const std::vector<std::shared_ptr<Perk>>& User::perks() const { return impl_->perks; }
TrophyManager& User::trophies() { return impl_->trophies; }
fw_game::NamedProperties& User::properties() { return impl_->properties; }
GlobalShopItemsManager& User::global_shop_items() { return *global_shop_items_; }

void User::rebuild_perks(int count) {
    impl_->perks.clear();
    for (int i = 1; i <= count; ++i)
        impl_->perks.push_back(std::make_shared<Perk>(std::string(perks_path) + "/perk." + format_index(i)));
}

void User::add_started_game(const std::string& name) { impl_->started_games.insert(name); }
bool User::is_new_game(const std::string& name) const { return impl_->started_games.count(name) == 0; }
void User::add_seen_location(const std::string& name) { impl_->seen_locations.insert(name); }
bool User::has_seen_location(const std::string& name) const { return impl_->seen_locations.count(name) != 0; }

void User::complete_mini_game(const std::string& name) {
    impl_->completed_mini_games.insert(name);
    fw::WebStatistics::instance().post("mini_game_" + name + "&action=completed");
}

bool User::is_mini_game_completed(const std::string& name) const {
    return impl_->completed_mini_games.count(name) != 0;
}

const std::shared_ptr<AutoBouquetLevel>& User::auto_bouquet_level(const std::string& name) {
    std::shared_ptr<AutoBouquetLevel>& level = impl_->auto_bouquet_levels[name];
    if (!level) level = std::make_shared<AutoBouquetLevel>(name);
    return level;
}

void User::reset_progress() {
    hero_exp_ = tamsel_exp_ = 0;
    hero_level_ = tamsel_level_ = 0;
    for (const auto& perk : impl_->perks) perk->reset_level();
    // The objects stay: the game holds them (the skill events as its listener).
    impl_->skills = CharacterSkills();
    impl_->skill_events = SkillEvents();
    tamsel_fire_ = gather_magic_ = false;
    global_shop_items_ = std::make_unique<GlobalShopItemsManager>(global_shop_items_path);
    impl_->auto_bouquet_levels.clear();
    weapon_.reset();
    impl_->properties = fw_game::NamedProperties();
}

void User::write_perks(io::OStream& s) const {
    for (const auto& perk : impl_->perks) {
        if (!s.ok()) break;
        perk->save(s);
    }
}

// The records carry no perk count: each configured perk takes the next record.
void User::read_perks(io::IStream& s) {
    const std::size_t count = impl_->perks.size();
    for (std::size_t i = 0; i < count && s.ok(); ++i) {
        impl_->perks[i]->load(s);
        if (!s.ok()) {
            throw io::Failure(("perk record " + std::to_string(i + 1) + " of " + std::to_string(count) +
                               " does not read (cut short, or written for another perk count)")
                                  .c_str());
        }
    }
}

void User::write_auto_bouquet_levels(io::OStream& s) const {
    s << std::uint32_t(impl_->auto_bouquet_levels.size());
    for (const auto& [name, level] : impl_->auto_bouquet_levels) {
        if (!s.ok()) break;
        io::write_string(s, name);
        level->write(s);
    }
}

void User::read_auto_bouquet_levels(io::IStream& s) {
    impl_->auto_bouquet_levels.clear();
    std::uint32_t count = 0;
    // A name and a level's record take at least 12 bytes.
    if (!io::read_plain_count(s, count, 12)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        if (!s.ok()) break;
        auto level = std::make_shared<AutoBouquetLevel>(name);
        level->read(s);
        if (s.ok()) impl_->auto_bouquet_levels[name] = std::move(level);
    }
}

void User::write_profile(io::OStream& s) const {
    s << profile_version;
    s << impl_->started_games;
    s << hero_exp_ << hero_level_;
    write_perks(s);
    io::write_byte(s, tamsel_fire_);
    io::write_byte(s, gather_magic_);
    s << tamsel_exp_ << tamsel_level_ << spare_1_ << spare_2_;
    impl_->skills.write(s);
    s << impl_->skill_events;
    impl_->trophies.save(s);
    s << impl_->seen_locations;
    global_shop_items_->save(s);
    write_auto_bouquet_levels(s);
    s << weapon_;
    impl_->properties.save(s);
    s << impl_->completed_mini_games;
}

void User::read_profile(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    if (!s.ok()) return;
    // A newer program's profile would be misread field by field.
    refuse_newer("profile", version, profile_version);
    s >> impl_->started_games;
    s >> hero_exp_ >> hero_level_;
    read_perks(s);
    io::read_byte(s, tamsel_fire_);
    io::read_byte(s, gather_magic_);
    s >> tamsel_exp_ >> tamsel_level_ >> spare_1_ >> spare_2_;
    impl_->skills.read(s);
    s >> impl_->skill_events;
    impl_->trophies.load(s);
    if (version >= 1 && version <= 7) {
        // A retired record: u32, then a u32 count of (u32, string, u32) entries.
        std::uint32_t unused = 0, count = 0;
        s >> unused;
        if (io::read_plain_count(s, count, 12)) {
            for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
                std::string text;
                s >> unused;
                io::read_string(s, text);
                s >> unused;
            }
        }
    }
    if (version >= 2) s >> impl_->seen_locations;
    if (version >= 3) global_shop_items_->load(s);
    if (version >= 4) read_auto_bouquet_levels(s);
    if (version >= 5) s >> weapon_;
    if (version >= 6) impl_->properties.load(s);
    if (version >= 7) s >> impl_->completed_mini_games;
}

void User::load_extra(io::IStream& s) {
    read_profile(s);
    // Perk records out of step show only as a record that ends early or as bytes left
    // over: the profile record ends the file.
    const std::string perks = std::to_string(impl_->perks.size());
    if (!s.ok()) {
        throw io::Failure(("the profile record does not read (damaged, cut short, or written for another number "
                           "of perks than the " + perks + " configured now)")
                              .c_str());
    }
    const std::int64_t left = s.bytes_left();
    if (left > 0) {
        throw io::Failure((std::to_string(left) + " bytes follow the profile record (written for another number "
                           "of perks than the " + perks + " configured now?)")
                              .c_str());
    }
}

void User::write_game_progress(io::OStream& s) const {
    s << game_progress_version;
    s << hero_exp_ << hero_level_;
    write_perks(s);
    io::write_byte(s, tamsel_fire_);
    io::write_byte(s, gather_magic_);
    s << tamsel_exp_ << tamsel_level_ << spare_1_ << spare_2_;
    impl_->skills.write(s);
    s << impl_->skill_events;
    impl_->trophies.save(s);
    global_shop_items_->save(s);
    write_auto_bouquet_levels(s);
    s << weapon_;
    impl_->properties.save(s);
}

void User::read_game_progress_fields(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    if (!s.ok()) return;
    refuse_newer("game progress", version, game_progress_version);
    s >> hero_exp_ >> hero_level_;
    read_perks(s);
    io::read_byte(s, tamsel_fire_);
    io::read_byte(s, gather_magic_);
    s >> tamsel_exp_ >> tamsel_level_ >> spare_1_ >> spare_2_;
    impl_->skills.read(s);
    s >> impl_->skill_events;
    impl_->trophies.load(s);
    if (version >= 1) global_shop_items_->load(s);
    if (version >= 2) read_auto_bouquet_levels(s);
    if (version >= 3) s >> weapon_;
    if (version >= 4) impl_->properties.load(s);
}

// A damaged saved game must not leave the player's profile half replaced: the progress
// is kept in a block of its own form and read back when the block fails.
void User::read_game_progress(io::IStream& s) {
    const std::shared_ptr<Weapon> weapon = weapon_;
    std::stringbuf kept;
    {
        // The weapon is kept as it is, not as a copy read back.
        weapon_.reset();
        io::OStream out(&kept);
        write_game_progress(out);
        weapon_ = weapon;
    }
    const auto restore = [&] {
        io::IStream in(&kept);
        read_game_progress_fields(in);
        weapon_ = weapon;
    };
    try {
        read_game_progress_fields(s);
    } catch (...) {
        restore();
        throw;
    }
    if (!s.ok()) restore();
}

void register_profile_classes() { register_farm_factories(); }

}  // namespace kolta::verdane
