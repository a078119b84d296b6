#include "fw_game/lw_engine/objects/tasks/items_by_type.h"

#include "fw_game/lw_engine/game/saved_blocks.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

ItemsByType::ItemsByType(std::string type_name, uint32_t count, uint32_t limit)
    : type_name_(std::move(type_name)), count_(count) {
    needed_ = limit != 0 && count >= limit ? limit : count;
    remaining_ = needed_;
}

void ItemsByType::save(io::OStream& s) const {
    s << version;
    io::write_string(s, type_name_);
    s << count_ << needed_ << remaining_;
}

void ItemsByType::load(io::IStream& s) {
    if (!read_block_version(s, version)) return;
    io::read_string(s, type_name_);
    s >> count_ >> needed_ >> remaining_;
    if (remaining_ > needed_) remaining_ = needed_;
}

void ItemsByType::take_one() {
    if (remaining_ > 0) --remaining_;
}

}  // namespace kolta::fw_game::lw_engine
