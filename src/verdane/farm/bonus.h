#pragma once
// Instant effects a gathered product can carry: its kind lists bonus names ("bonuses"),
// and gathering applies each one the game's bonus factory knows, in list order. A bonus
// holds no state; every application works on a fresh clone.
#include <list>
#include <map>
#include <memory>
#include <string>

namespace kolta::verdane {

class Game;

class Bonus {
public:
    virtual ~Bonus() = default;
    virtual void apply(Game& game) = 0;
    virtual std::shared_ptr<Bonus> clone() const = 0;
    virtual const char* name() const = 0;
};

// One more unit of water, when the tank has room.
class AddWaterBonus : public Bonus {
public:
    void apply(Game& game) override;
    std::shared_ptr<Bonus> clone() const override { return std::make_shared<AddWaterBonus>(); }
    const char* name() const override { return "add_water"; }
};

// One new product on every plant of the current farm that has a free node.
class NewProductAllBonus : public Bonus {
public:
    void apply(Game& game) override;
    std::shared_ptr<Bonus> clone() const override { return std::make_shared<NewProductAllBonus>(); }
    const char* name() const override { return "new_product_all"; }
};

// A watering of every plant of the current farm; each pour may still chain.
class PourAllBonus : public Bonus {
public:
    void apply(Game& game) override;
    std::shared_ptr<Bonus> clone() const override { return std::make_shared<PourAllBonus>(); }
    const char* name() const override { return "pour_all"; }
};

// The game's registry of bonus kinds by name.
class BonusFactory {
public:
    // Knows pour_all, new_product_all and add_water.
    BonusFactory();
    // A name registered again replaces the earlier prototype.
    void register_bonus(const Bonus& bonus);
    // A fresh clone of the kind, or null for an unknown name.
    std::shared_ptr<Bonus> create(const std::string& name) const;

private:
    std::map<std::string, std::shared_ptr<Bonus>> prototypes_;
};

// Applies each named bonus the game's factory knows, in order; unknown names are passed over.
void apply_bonuses(Game& game, const std::list<std::string>& names);

}  // namespace kolta::verdane
