#pragma once
// One bonus of one perk level: a kind ("type") and one number, a fraction ("percents", or
// "exp_percents" for the experience kinds) or a whole count ("count", or "level_add" for
// the level kinds). Applying it adds the number to the field of its kind in the running
// game's GameBonuses; describing it adds to the sums of its perk's description
// placeholders ("%kind%"). Nothing is ever subtracted. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Game;

class PerkBonus {
public:
    // Sums of the description placeholders, by placeholder ("%add_exp_per%").
    using Sums = std::map<std::wstring, int>;

    // The kinds, in the order the designer's list offers them.
    static const std::vector<std::string>& kinds();

    // On the path of the common database; reads its kind at once when that database is
    // registered.
    PerkBonus(std::string path, Game* game);
    ~PerkBonus();
    PerkBonus(const PerkBonus&) = delete;
    PerkBonus& operator=(const PerkBonus&) = delete;

    void set_type(const std::string& type);
    // Adds to the game's bonus record; an empty or unknown kind adds nothing.
    void apply() const;
    // A fraction adds percents x 100 + 0.5 cut towards zero (0.15 adds 15, -0.25 adds
    // -24), a count adds itself; an empty or unknown kind adds nothing.
    void describe(Sums& sums) const;

    const std::string& type() const { return type_; }
    int count() const { return count_; }
    float percents() const { return percents_; }

private:
    void hide_property(const std::string& name);

    std::unique_ptr<fw::FwPropertyHolder> holder_;
    Game* game_ = nullptr;
    std::string type_;
    std::int32_t count_ = 0;
    float percents_ = 0.0f;
};

}  // namespace kolta::verdane
