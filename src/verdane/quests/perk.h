#pragma once
// A levelled bonus of the hero or of the companion, defined in the common database at its
// path ("root/game/perks/perk.00001" ...). The player's progress in a perk is its level
// alone, saved with the profile; name, levels, bonuses and conditions come from the
// configuration and arrive with the perks screen.
#include <cstdint>
#include <string>

#include "kolta/io/object.h"

namespace kolta::verdane {

class Perk : public io::Object {
public:
    // Empty, before a saved perk is read into it.
    Perk() = default;
    explicit Perk(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    int level() const { return level_; }
    // A new campaign starts every perk untaken.
    void reset_level() { level_ = 0; }

    // u32 version 0, then the level as i32.
    void save(io::OStream& s) const override;
    // Only version 0 exists: another value fails the stream. A profile lists its perk
    // records without a count, so a reader out of step must stop rather than take the
    // next field for a level.
    void load(io::IStream& s) override;

private:
    std::string path_;
    std::int32_t level_ = 0;
};

}  // namespace kolta::verdane
