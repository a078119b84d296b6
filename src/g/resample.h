#pragma once
// The two dispatch functions behind Image::resample: each picks one loop for the
// destination format's type code and the mode and runs it over the whole locked images.
// The keyed one leaves source pixels equal to the key out of area averages. A mode above
// 4 or a type code outside 1 to 9 writes zeros.
#include <cstdint>

#include "g/image.h"

namespace kolta::g {

void resample_dispatch(int32_t width, int32_t height, uint32_t mode, Image::Lock& dst, Image::Lock& src,
                       uint32_t key, const PelFmt& format, const Image& source);
void resample_dispatch_keyed(int32_t width, int32_t height, uint32_t mode, Image::Lock& dst,
                             Image::Lock& src, uint32_t key, const PelFmt& format, const Image& source);

}  // namespace kolta::g
