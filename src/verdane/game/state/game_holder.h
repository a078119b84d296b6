#pragma once
// The small saved object through which objects read from a saved game reach their game:
// the game record writes it first, as a shared reference.
#include "kolta/io/object.h"

namespace kolta::verdane {

class Game;

class GameHolder : public io::Object {
public:
    GameHolder() = default;
    explicit GameHolder(Game* game) : game_(game) {}
    ~GameHolder() override = default;

    // u32 version 0 and nothing else.
    void save(io::OStream& s) const override;
    // Reads the version and accepts any value.
    void load(io::IStream& s) override;

    Game* game() const { return game_; }
    void set_game(Game* game) { game_ = game; }

private:
    Game* game_ = nullptr;
};

}  // namespace kolta::verdane
