// IVF files through the VP8 video image: header, frame records and decoding.
#include <exception>

#include "framework/video/vp8_video.h"
#include "sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::write_input(data, size, ".ivf");
    try {
        Fw::VP8VideoImage video;
        video.SetPlayMode(3);
        video.OpenVideo(path);
        video.SetTime(0.5f);
        video.SetTime(0.1f);
        video.SetTime(3.0f);
    } catch (const std::exception&) {
    }
    return 0;
}
