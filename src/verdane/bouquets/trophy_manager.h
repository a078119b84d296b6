#pragma once
// The player's trophies: levelled achievements kept in the profile, so that their levels
// carry over from game to game. The manager builds one trophy per name of "trophys" at its
// path in its property database ("root/trophies" in "trophy"); a saved manager replaces
// those by the trophies it was saved with. The trophies keep the order in which they were
// made or read: the award step and the saved profile follow it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kolta/io/object.h"
#include "verdane/bouquets/trophy.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Game;

class TrophyManager : public io::Object {
public:
    // Empty, before a saved manager is read into it.
    TrophyManager();
    // Builds the trophies that the configuration lists.
    TrophyManager(std::string path, std::string manager_id);
    ~TrophyManager() override;
    TrophyManager(const TrophyManager&) = delete;
    TrophyManager& operator=(const TrophyManager&) = delete;

    // In the order they were made or read.
    const std::vector<std::shared_ptr<Trophy>>& trophies() const { return trophies_; }
    // The first trophy in that order whose next level is ready; null when none is.
    std::shared_ptr<Trophy> next_ready(Game& game) const;
    // Every trophy's bonuses of its levels 0 to its level.
    void apply_bonuses(Game& game) const;
    const std::string& path() const { return path_; }
    const std::string& manager_id() const { return manager_id_; }

    // u32 version 0, path, manager id, a u32 count and a shared reference per trophy.
    void save(io::OStream& s) const override;
    // Reads path and id, builds the configured trophies, then replaces them by the saved
    // ones; a failed reference ends the list, keeping the trophies read before it.
    void load(io::IStream& s) override;

private:
    void init_properties();
    void on_trophies_changed(const std::string& list);

    std::vector<std::shared_ptr<Trophy>> trophies_;
    std::string path_;
    std::string manager_id_;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
};

}  // namespace kolta::verdane
