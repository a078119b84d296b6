#pragma once
// A decoration of a farm: levels bought one after another, each adding bonuses. It
// reads "name", "level", "max_level" and "system" from its node, and each level's
// bonuses from "level_" + n ("bonuses": "name=value" pairs separated by ";").
#include <string>
#include <utility>
#include <vector>

#include "kolta/io/object.h"

namespace kolta::verdane {

class Farm;
class Game;

class Decoration : public io::Object {
public:
    using Bonus = std::pair<std::string, float>;

    // Empty, before a saved decoration is read into it.
    Decoration() = default;
    Decoration(const std::string& path, const std::string& location, Game* game);
    Decoration(const std::string& name, int max_level) : name_(name), max_level_(max_level) {}

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    int level() const { return level_; }
    int max_level() const { return max_level_; }
    bool system() const { return system_; }
    void set_system(bool system) { system_ = system; }
    // The bonuses of level n (from 1).
    const std::vector<Bonus>& bonuses(int level) const;
    void set_bonuses(int level, std::vector<Bonus> bonuses);
    // Stores the level and adds that level's bonuses to the farm.
    void set_level(int level, Farm* farm);
    void set_game(Game* game) { game_ = game; }

    // u32 version 0, the node path and the level; the rest comes from the node again.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    // Name, levels and bonuses from the node.
    void read_node();

    std::string path_;
    std::string name_;
    Game* game_ = nullptr;
    int level_ = 0;
    int max_level_ = 0;
    bool system_ = false;
    std::vector<std::vector<Bonus>> level_bonuses_;
};

}  // namespace kolta::verdane
