#pragma once
// Runs a two-image operation over one source pixel onto one destination pixel.
#include <cstdint>
#include <optional>

#include "g/image_helpers.h"
#include "g/op.h"

namespace kolta::g::testing {

inline uint32_t apply_one(BOp& op, int32_t dst_type, uint32_t before, int32_t src_type, uint32_t value,
                          std::optional<uint32_t> key = std::nullopt) {
    auto dst = make_image(dst_type, 1, 1, {before});
    auto src = make_image(src_type, 1, 1, {value});
    if (key) src->set_color_key(*key);
    const Rect at{0, 0, 1, 1};
    dst->apply_binary(&at, src.get(), nullptr, op);
    return raw(*dst, 0, 0);
}

}  // namespace kolta::g::testing
