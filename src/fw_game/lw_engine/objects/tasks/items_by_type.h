#pragma once
// The saved counter of one item type of a find-by-type task: how many objects of the type
// the scene holds, how many must be found and how many are still to be found.
#include <cstdint>
#include <string>

#include "kolta/io/object.h"

namespace kolta::fw_game::lw_engine {

class ItemsByType : public io::Object {
public:
    static constexpr uint32_t version = 0;

    ItemsByType() = default;
    // A limit of 0, or one above the count, means every object of the type.
    ItemsByType(std::string type_name, uint32_t count, uint32_t limit);

    // u32 0, the type name, count, needed, remaining.
    void save(io::OStream& s) const override;
    // A newer version fails the stream; a remaining count above the needed one is lowered
    // to it, so that the found count never wraps.
    void load(io::IStream& s) override;

    const std::string& type_name() const { return type_name_; }
    uint32_t count() const { return count_; }
    uint32_t needed() const { return needed_; }
    uint32_t remaining() const { return remaining_; }
    // Stops at 0.
    void take_one();
    uint32_t current() const { return needed_ - remaining_; }
    uint32_t total() const { return needed_; }

private:
    std::string type_name_;
    uint32_t count_ = 0;
    uint32_t needed_ = 0;
    uint32_t remaining_ = 0;
};

}  // namespace kolta::fw_game::lw_engine
