#pragma once
// A levelled bonus of the hero or of the companion, defined in the common database at its
// path ("root/game/perks/perk.00001" ...): a name, a highest level ("levels_count") and,
// per level 0 to that count, the bonuses the level brings and the conditions that must
// hold to rise to it. The player's progress in a perk is its level alone, saved with the
// profile; everything else is read when a game binds the perk (set_game, then init).
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kolta/io/object.h"

namespace kolta {
class TextParams;
}
namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Condition;
class Game;
class PerkBonus;

class Perk : public io::Object {
public:
    struct LevelData {
        std::vector<std::shared_ptr<PerkBonus>> bonuses;
        std::vector<std::shared_ptr<Condition>> conditions;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };

    // Higher "levels_count", "bonus_count" and "condition_count" values are cut to this,
    // with a warning: each makes its own records and database nodes.
    static constexpr int max_levels_count = 1000;

    // Empty, before a saved perk is read into it.
    Perk();
    explicit Perk(std::string path);
    ~Perk() override;

    const std::string& path() const { return path_; }
    int level() const { return level_; }
    const std::string& name() const { return name_; }
    int levels_count() const { return levels_count_; }
    bool is_helper_perk() const { return helper_perk_; }
    bool common_desc() const { return common_desc_; }
    Game* game() const { return game_; }
    // Null for a level without a record.
    const LevelData* level_data(int level) const;

    // A null game unbinds.
    void set_game(Game* game) { game_ = game; }
    // Reads the definition when a game is bound; nothing otherwise.
    void init();
    // A new campaign starts every perk untaken; the bonus record is not touched.
    void reset_level() { level_ = 0; }
    // Every condition of the level holds (tested in order, stopping at the first that
    // fails); a level without conditions or without a record holds.
    bool conditions_hold(int level) const;
    // Below the highest level and the next level's conditions hold.
    bool can_level_up() const;
    // Rises one level and adds that level's bonuses; nothing at the highest level. The
    // conditions are the caller's to test.
    void level_up();
    // The bonuses of levels 0 to the current level, in order.
    void apply_bonuses() const;

    std::string name_text_path() const;
    // Empty without a name, or for the next level at the highest one.
    std::string desc_text_path(bool next_level) const;
    std::string image_path() const;
    // The sums of the bonuses' placeholders over levels F to E, with E the current level
    // (+ 1 for the next level) and F 0 or E, and "%level%" E.
    void fill_text_params(TextParams& params, bool next_level, bool from_level_zero) const;

    void clear_levels() { levels_.clear(); }
    void set_levels_count(int count);
    void set_bonus_count(int count, int level);
    void set_condition_count(int count, int level);

    // u32 version 0, then the level as i32.
    void save(io::OStream& s) const override;
    // Only version 0 exists: another value fails the stream. A profile lists its perk
    // records without a count, so a reader out of step must stop rather than take the
    // next field for a level.
    void load(io::IStream& s) override;

    // For tests: a level as if reached.
    void set_level(int level) { level_ = level; }

private:
    void init_properties();
    // Design mode: the perk's entry in the property window names its holder and level.
    void style_for_designer() const;
    std::string level_path(int level) const;

    std::map<std::int32_t, std::shared_ptr<LevelData>> levels_;
    std::string path_;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
    std::string name_;
    std::int32_t levels_count_ = 0;
    std::int32_t level_ = 0;
    bool helper_perk_ = false;
    Game* game_ = nullptr;
    bool common_desc_ = true;
};

}  // namespace kolta::verdane
