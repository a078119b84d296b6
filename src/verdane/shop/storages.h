#pragma once
// The farm's three buildings: the water tank, the product storage and the well. Each
// has levels bought one after another; a level gives a slot (a place and a width on the
// building's picture) and a capacity. The plain buildings take their levels from
// set_levels; without any they have one level of default_capacity.
#include <vector>

#include "verdane/farm/farm_types.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class Farm;

struct StorageLevel {
    PointI position;
    int width = 0;
    int capacity = 0;
};

class StorageObj {
public:
    StorageObj(Farm* farm, int default_capacity);

    int level() const { return level_; }
    void set_level(int level) { level_ = level; }
    int level_count() const { return static_cast<int>(levels_.size()); }
    void set_levels(std::vector<StorageLevel> levels) { levels_ = std::move(levels); }
    // Level records numbered from 0.
    const StorageLevel& level_record(int index) const;
    // The capacities of the bought levels.
    int capacity() const;
    void tick(float dt) { ticked_ += dt; }
    float ticked() const { return ticked_; }
    void update_progress() { ++progress_updates_; }
    int progress_updates() const { return progress_updates_; }
    // Re-reads its levels and runs its day action.
    void daily_refresh() { ++refreshes_; }
    int refreshes() const { return refreshes_; }
    // Whether p lies on its control.
    bool hit(const PointI& p) const;
    void set_area(const PointI& position, const SizeI& size) {
        area_position_ = position;
        area_size_ = size;
    }
    int quality() const { return level_ * quality_per_level_; }
    void set_quality_per_level(int quality) { quality_per_level_ = quality; }

    // u32 version 0 and the bought level; the levels themselves come from configuration.
    void write(io::OStream& s) const;
    void read(io::IStream& s);

protected:
    Farm* farm() const { return farm_; }
    const PointI& area_position() const { return area_position_; }

private:
    Farm* farm_;
    int level_ = 0;
    std::vector<StorageLevel> levels_;
    PointI area_position_;
    SizeI area_size_;
    int quality_per_level_ = 0;
    float ticked_ = 0.0f;
    int progress_updates_ = 0;
    int refreshes_ = 0;
};

class WaterStorageObj : public StorageObj {
public:
    explicit WaterStorageObj(Farm* farm) : StorageObj(farm, 10) {}
    // Full when the farm's water items reach its capacity.
    bool is_full() const;
};

class ProductStorageObj : public StorageObj {
public:
    explicit ProductStorageObj(Farm* farm) : StorageObj(farm, 20) {}
    // Full when the farm's products and bug items reach its capacity.
    bool is_full() const;
    // Where gathered products and bug items fly: the middle of the first bought level
    // that the held items do not fill (levels fill in order), of the last when all are
    // full; the building's own position without a bought level.
    PointI gather_point() const;
};

class WellObj : public StorageObj {
public:
    explicit WellObj(Farm* farm) : StorageObj(farm, 0) {}
    bool bought() const { return level() > 0; }
    // The well draws water when clicked; true when it took the click.
    bool on_click(const PointI& p);
    int clicks() const { return clicks_; }
    // "well" (14) over it.
    int cursor_kind(const PointI& p) const { return 14; }

private:
    int clicks_ = 0;
};

}  // namespace kolta::verdane
