#pragma once
// One test of the game state that a perk level (and a decoration or a global-shop item)
// requires: a kind ("type") and the keys that kind reads, at a path of a database. When
// the kind changes, the keys of the new kind are bound and those of the other kinds are
// marked transient, so that only the current kind's keys are saved. Evaluated on demand;
// an unknown or empty kind, or a condition without a game, is not active. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Game;

class Condition {
public:
    // Binds "type" at once, which binds the keys of the stored kind. Without a registered
    // database of that id the condition keeps its empty kind.
    Condition(std::string path, Game* game, const std::string& manager_id);
    ~Condition();
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    void set_game(Game* game) { game_ = game; }
    void set_type(const std::string& type);
    bool is_active() const;
    // Marks an existing property (its own or inherited) transient; creates nothing.
    void hide_property(const std::string& name);

    const std::string& path() const { return path_; }
    const std::string& type() const { return type_; }
    const std::string& param() const { return param_; }
    const std::string& location() const { return location_; }
    int value() const { return value_; }
    bool flag() const { return flag_; }

private:
    bool have_items() const;
    bool kind_uses(int group) const;

    std::string path_;
    std::string type_;
    std::string param_;
    std::string location_;
    std::int32_t value_ = 0;
    bool flag_ = false;
    Game* game_ = nullptr;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
};

}  // namespace kolta::verdane
