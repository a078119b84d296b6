#pragma once
// The player's trophies: levelled achievements kept in the profile, so that their levels
// carry over from game to game. The manager builds one trophy per name of "trophys" at its
// path in its property database ("root/trophies" in "trophy"); a saved manager replaces
// those by the trophies it was saved with. What a trophy's levels ask and give comes from
// the configuration and arrives with the trophy screens.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kolta/io/object.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Trophy : public io::Object {
public:
    // Empty, before a saved trophy is read into it.
    Trophy() = default;
    Trophy(std::string name, std::string path, std::string manager_id);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    const std::string& manager_id() const { return manager_id_; }
    int level() const { return level_; }

    // u32 version 0, name, path, manager id and the level as i32; any version reads as 0.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    std::string name_;
    std::string path_;
    std::string manager_id_;
    std::int32_t level_ = 0;
};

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
