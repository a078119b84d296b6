#include "framework/video/theora_kit.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <fstream>
#include <iterator>

#include "framework/sound/fakes.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"

namespace {

using sound_fakes::TempFolder;

// A 64 x 48 clip of three frames from the Debian encoder; empty without it.
std::string encoded_clip(const TempFolder& folder) {
    const std::string path = folder.path("clip.ogv");
    sound_fakes::write_flat_y4m(path + ".y4m", 3, [](int f) { return 60 + 40 * f; });
    if (!sound_fakes::run_quietly("theora_encoder_example -v 10 -o " + path + " " + path + ".y4m")) return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put_be(unsigned char* at, std::uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) at[k] = static_cast<unsigned char>(value >> (8 * (bytes - 1 - k)));
}

// The clip with its identification header saying another frame (in macroblocks of 16)
// and picture size; libogg sets the page's checksum again.
std::string with_sizes(const std::string& clip, std::uint32_t frame_w, std::uint32_t frame_h, std::uint32_t pic_w,
                       std::uint32_t pic_h) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, long(clip.size()));
    std::copy(clip.begin(), clip.end(), buffer);
    ogg_sync_wrote(&sync, long(clip.size()));
    std::string out;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        if (ogg_page_bos(&page) && page.body_len >= 22 && std::string(reinterpret_cast<char*>(page.body) + 1, 6) == "theora") {
            put_be(page.body + 10, frame_w / 16, 2);
            put_be(page.body + 12, frame_h / 16, 2);
            put_be(page.body + 14, pic_w, 3);
            put_be(page.body + 17, pic_h, 3);
            page.body[20] = page.body[21] = 0;
            ogg_page_checksum_set(&page);
        }
        out.append(reinterpret_cast<char*>(page.header), std::size_t(page.header_len));
        out.append(reinterpret_cast<char*>(page.body), std::size_t(page.body_len));
    }
    ogg_sync_clear(&sync);
    return out;
}

TEST(TheoraKit, HeadersNamingSizesNoImageCanAffordAreRefusedBeforeDecoding) {
    TempFolder folder;
    const std::string clip = encoded_clip(folder);
    if (clip.empty()) GTEST_SKIP() << "theora_encoder_example is not installed";
    const struct {
        std::uint32_t frame_w, frame_h, pic_w, pic_h;
        bool opens;
    } cases[] = {
        {64, 48, 64, 48, true},
        {4096, 4096, 4096, 4096, true},
        {16384, 1024, 16380, 1024, false},   // a side past 16383
        {8192, 8192, 8192, 8192, false},     // 64 million pixels
        {32768, 32768, 32768, 32768, false}, // would ask the decoder for gigabytes
        {32768, 32768, 64, 48, false},       // a small picture in a huge frame
    };
    // Nothing decodes: the manager has no worker threads.
    Fw::TheoraVideoManager manager(0);
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.pic_w) + "x" + std::to_string(c.pic_h) + ".ogv";
        kolta::testing::CapturedLog log("theora_kit_" + name + ".log");
        Fw::TheoraVideoClip* opened = nullptr;
        {
            kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
            auto source = std::make_unique<Fw::TheoraMemoryDataSource>(with_sizes(clip, c.frame_w, c.frame_h, c.pic_w, c.pic_h), name);
            opened = manager.create_video_clip(std::move(source), Fw::TH_OUTPUT_ARGB, 0, 0);
            log.stream().flush();
        }
        EXPECT_EQ(opened != nullptr, c.opens) << name;
        if (opened) {
            EXPECT_EQ(opened->width(), int(c.pic_w));
            EXPECT_EQ(opened->height(), int(c.pic_h));
            EXPECT_EQ(log.text(), "");
            manager.destroy_video_clip(opened);
        } else {
            EXPECT_NE(log.text().find("Video \"" + name + "\" refused: its frame of " + std::to_string(c.frame_w) + "x" +
                                      std::to_string(c.frame_h)),
                      std::string::npos)
                << log.text();
        }
    }
}

TEST(TheoraKit, AManagerWithoutWorkersDecodesWhenAsked) {
    TempFolder folder;
    const std::string clip = encoded_clip(folder);
    if (clip.empty()) GTEST_SKIP() << "theora_encoder_example is not installed";
    Fw::TheoraVideoManager manager(0);
    Fw::TheoraVideoClip* opened =
        manager.create_video_clip(std::make_unique<Fw::TheoraMemoryDataSource>(clip, "clip.ogv"), Fw::TH_OUTPUT_ARGB, 0, 0);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->ready_frames(), 0);
    while (manager.decode_step()) {
    }
    EXPECT_EQ(opened->decoded_frames(), 3);
    Fw::TheoraVideoFrame* frame = opened->next_frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pixels.size(), std::size_t(64 * 48 * 4));
    EXPECT_EQ(frame->pixels[3], 255);
}

}  // namespace
