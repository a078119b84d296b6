#pragma once
// A levelled achievement of the player profile. A trophy has levels 0 to max_level; it
// rises from level n to n + 1 when every condition configured for level n + 1 holds
// (profile counters, a mark of the running game, a skill at its last level, fully
// upgraded farms, its own level). Each level's bonuses add to the running game's
// GameBonuses. Everything but the name, path, database id and level comes from the
// configuration at "root/trophies/<name>" of the "trophy" database and is read again when
// a saved trophy is loaded. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kolta/io/object.h"
#include "kolta/text_params.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game {
class NamedProperties;
}

namespace kolta::verdane {

class Game;

class Trophy : public io::Object {
public:
    // Item name (as listed) to its parameter or its value, in byte-wise key order.
    using LevelRecord = std::map<std::string, std::string>;

    // The bonus kinds a level can give, in the order the editor offers them.
    static const std::vector<std::string>& bonus_kinds();

    // Empty, before a saved trophy is read into it.
    Trophy();
    // Reads the configuration at once when the database is registered.
    Trophy(std::string name, std::string path, std::string manager_id);
    ~Trophy() override;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    const std::string& manager_id() const { return manager_id_; }
    int level() const { return level_; }
    int max_level() const { return max_level_; }
    bool enabled() const { return enabled_; }
    // Null for a level without a record.
    const LevelRecord* conditions(int level) const;
    const LevelRecord* bonuses(int level) const;

    // Every condition of the next level holds now; never for a disabled trophy or one at
    // (or above) its max level. A level without conditions is reached at once.
    bool can_level_up(Game& game) const;
    // Rises one level when can_level_up holds and adds that level's bonuses; nothing
    // otherwise. True when it rose.
    bool level_up(Game& game);
    // Adds one level's bonuses to the game's record; nothing when disabled.
    void apply_bonuses(int level, Game& game) const;
    // "%count%": the mask "root/trophies/trophy_desk_pattern/@mask" ("%current% / %need%")
    // for the last counted condition of the next level in key order.
    const TextParams& progress_params(Game& game);
    // The same from the profile's counters, for the screens shown without a running game;
    // without counters every count is 0.
    const TextParams& progress_params(const fw_game::NamedProperties* counters);
    // "%bonus_percent%": the sum of the bonuses of levels 0 to level as whole per cent.
    const TextParams& bonus_params();

    // u32 version 0, name, path, manager id and the level as i32; any version reads as 0.
    // A name or id that is not plain, or a path that climbs, fails the stream.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    // For tests: a level as if configured.
    void set_level(int level) { level_ = level; }

private:
    void init_properties();
    void on_max_level_changed(int max_level);
    void on_conditions_changed(const std::string& list, int level);
    void on_bonuses_changed(const std::string& list, int level);
    std::string level_path(int level) const;

    std::string name_;
    std::int32_t level_ = 0;
    std::int32_t max_level_ = 0;
    std::string path_;
    std::string manager_id_;
    bool enabled_ = true;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
    std::map<int, std::vector<std::shared_ptr<fw::FwPropertyHolder>>> level_holders_;
    std::map<int, LevelRecord> conditions_;
    std::map<int, LevelRecord> bonuses_;
    TextParams progress_params_;
    TextParams bonus_params_;
};

}  // namespace kolta::verdane
