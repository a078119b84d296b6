// Theora clips through the playback kit, decoded on this thread: headers, frames, the
// conversion of each frame, a seek back and a restart at the end.
#include <memory>
#include <string>

#include "framework/video/theora_kit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fw::TheoraVideoManager manager(0);
    auto source = std::make_unique<Fw::TheoraMemoryDataSource>(std::string(reinterpret_cast<const char*>(data), size), "input.ogv");
    Fw::TheoraVideoClip* clip = manager.create_video_clip(std::move(source), Fw::TH_OUTPUT_ARGB, 0, 0);
    if (!clip) return 0;
    const std::size_t frame_bytes = std::size_t(clip->width()) * std::size_t(clip->height()) * 4;
    clip->set_auto_restart(true);
    for (int step = 0; step < 12 && manager.decode_step(); ++step) {
        clip->update(0.04f);
        if (Fw::TheoraVideoFrame* frame = clip->next_frame()) {
            if (frame->pixels.size() != frame_bytes) __builtin_trap();
            clip->pop_frame();
        }
        if (step == 5) {
            clip->set_output_mode(Fw::TH_OUTPUT_ALPHA_FROM_BLUE);
            clip->seek(0.0f);
        }
    }
    manager.destroy_video_clip(clip);
    return 0;
}
