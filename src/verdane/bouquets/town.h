#pragma once
// A location's town as the game keeps it: the location it belongs to and its saved
// record. The town's screens, shops and stored farms build on it.
#include <string>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class Game;

class SimpleTown {
public:
    explicit SimpleTown(Game* game, std::string location = std::string());
    virtual ~SimpleTown() = default;

    Game* game() const { return game_; }
    const std::string& location() const { return location_; }

    // u32 version 0 and the location.
    virtual void save(io::OStream& s) const;
    // Any version; the location comes from the record.
    virtual void load(io::IStream& s);

private:
    Game* game_;
    std::string location_;
};

}  // namespace kolta::verdane
