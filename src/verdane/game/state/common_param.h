#pragma once
// The game's common settings from "root/common" (read once, at first use) and the
// automatic-bouquet levels: a points counter that climbs through the level sizes of
// "root/auto_bouquet_level/<name>" ("levels_array"), followed live.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class CommonParam {
public:
    // Read at the first call; later changes of "root/common" do not reach it.
    static const CommonParam& instance();
    // Built from the common database now (the defaults without one).
    CommonParam();

    int gold_at_start() const { return gold_at_start_; }
    const std::vector<std::string>& vegetations_at_start() const { return vegetations_at_start_; }
    int water_at_start() const { return water_at_start_; }
    float bouquet_price_k() const { return bouquet_price_k_; }

private:
    int gold_at_start_ = 0;
    std::vector<std::string> vegetations_at_start_;
    int water_at_start_ = 0;
    float bouquet_price_k_ = 1.0f;
};

class AutoBouquetLevel {
public:
    explicit AutoBouquetLevel(const std::string& name);
    ~AutoBouquetLevel();
    AutoBouquetLevel(const AutoBouquetLevel&) = delete;
    AutoBouquetLevel& operator=(const AutoBouquetLevel&) = delete;

    const std::string& path() const { return path_; }
    void inc(std::uint32_t n);
    // Completed levels.
    int level() const { return level_; }
    int levels() const { return static_cast<int>(sizes_.size()); }
    // Points still needed for the next level; 0 when all are complete.
    int count() const;
    bool complete() const { return level_ >= levels(); }
    // The progress through the current level, 0 to 1.
    float level_complete_percent() const;
    std::uint32_t points() const { return points_; }
    void set_sizes(std::vector<int> sizes);

    // u32 version 0, u32 points; the sizes come from configuration.
    void write(io::OStream& s) const;
    void read(io::IStream& s);

private:
    void recompute();

    std::string path_;
    std::uint32_t points_ = 0;
    int level_ = 0;
    int done_ = 0;
    std::vector<int> sizes_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
};

}  // namespace kolta::verdane
