#include "kolta/fw/animation_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/images/memory_image.h"
#include "kolta/io/stream.h"

using kolta::fw::AnimationFrame;
using kolta::fw::AnimationOptimizedData;
using kolta::fw::AnimationRegularData;

namespace {

std::string i32(int32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
    return out;
}

std::string frame_record(const AnimationFrame& f) {
    return std::string(1, '\0') + i32(f.left) + i32(f.top) + i32(f.right) + i32(f.bottom) + i32(f.offset_x) +
           i32(f.offset_y);
}

bool read_body(AnimationOptimizedData& data, const std::string& body) {
    std::stringbuf buffer(body, std::ios::in);
    kolta::io::IStream stream(&buffer);
    return data.read(stream);
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(AnimationRegularData, GridRunsDownEachColumnFirst) {
    AnimationRegularData grid({256, 64}, {4, 2});
    EXPECT_EQ(grid.frame_size(), (kolta::math::Point2<int32_t>{64, 32}));
    ASSERT_EQ(grid.frame_count(), 8);
    EXPECT_EQ(grid.frame(1), (AnimationFrame{0, 0, 0, 32, 64, 64}));
    EXPECT_EQ(grid.frame(2), (AnimationFrame{0, 0, 64, 0, 128, 32}));
    EXPECT_EQ(grid.frame(8), AnimationFrame{});
    EXPECT_EQ(grid.frame(-1), AnimationFrame{});

    // The remainder of a width the columns do not divide lies outside every frame.
    AnimationRegularData uneven({100, 10}, {3, 1});
    EXPECT_EQ(uneven.frame(2).right, 99);

    AnimationRegularData none({64, 64}, {0, 1});
    EXPECT_EQ(none.frame_count(), 0);
}

TEST(AnimationRegularData, TakesTheGridOfTheImage) {
    Fw::MemoryImage image;
    image.Create(90, 40);
    image.mNumCols = 3;
    image.mNumRows = 2;
    AnimationRegularData grid(image);
    EXPECT_EQ(grid.frame_size(), (kolta::math::Point2<int32_t>{30, 20}));
    EXPECT_EQ(grid.frame(5), (AnimationFrame{0, 0, 60, 20, 90, 40}));
}

TEST(AnimationOptimizedData, SavedFileReadsBackWithRectangleBeforeOffset) {
    AnimationOptimizedData data;
    data.set_frames({{1, 2, 10, 20, 30, 40}, {-3, 4, 0, 0, 5, 6}}, {48, 64});
    const std::string path = "anim_roundtrip_anim.dat";
    ASSERT_TRUE(data.save(path));

    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string body = std::string(1, '\0') + i32(2) + frame_record({1, 2, 10, 20, 30, 40}) +
                             frame_record({-3, 4, 0, 0, 5, 6}) + i32(48) + i32(64);
    ASSERT_GE(bytes.size(), body.size());
    EXPECT_EQ(bytes.substr(bytes.size() - body.size()), body);

    AnimationOptimizedData loaded;
    ASSERT_TRUE(loaded.load(path));
    EXPECT_EQ(loaded.frames(), data.frames());
    EXPECT_EQ(loaded.frame_size(), (kolta::math::Point2<int32_t>{48, 64}));
    std::remove(path.c_str());
}

TEST(AnimationOptimizedData, ReadsCountsAndRefusesDamagedOnes) {
    const AnimationFrame frame{7, 8, 1, 2, 3, 4};
    const std::string size = i32(16) + i32(9);
    struct Case {
        const char* what;
        std::string body;
        bool ok;
        int32_t frames;
    };
    const Case cases[] = {
        {"no frames, size still read", std::string(1, '\x05') + i32(0) + size, true, 0},
        {"count after the -2 marker", std::string(1, '\0') + i32(-2) + i32(1) + frame_record(frame) + size, true, 1},
        {"negative count", std::string(1, '\0') + i32(-1) + size, false, 0},
        {"negative count after the marker", std::string(1, '\0') + i32(-2) + i32(-5) + size, false, 0},
        {"count beyond the bytes left", std::string(1, '\0') + i32(0x7FFFFFFF) + frame_record(frame) + size, false, 0},
        {"cut inside a frame", std::string(1, '\0') + i32(1) + frame_record(frame).substr(0, 9), false, 0},
        {"missing size", std::string(1, '\0') + i32(1) + frame_record(frame), false, 0},
    };
    for (const Case& c : cases) {
        AnimationOptimizedData data;
        EXPECT_EQ(read_body(data, c.body), c.ok) << c.what;
        EXPECT_EQ(data.frame_count(), c.frames) << c.what;
        if (c.ok) {
            EXPECT_EQ(data.frame_size(), (kolta::math::Point2<int32_t>{16, 9})) << c.what;
        }
        if (c.frames == 1) {
            EXPECT_EQ(data.frame(0), frame) << c.what;
        }
    }
}

TEST(AnimationOptimizedData, MissingOrDamagedFileIsNotLoaded) {
    AnimationOptimizedData data;
    EXPECT_FALSE(data.load("no_such_anim.dat"));
    const std::string path = "damaged_anim.dat";
    write_file(path, std::string(1, '\0') + i32(-7));
    EXPECT_FALSE(data.load(path));
    EXPECT_EQ(data.frame_count(), 0);
    std::remove(path.c_str());
}

}  // namespace
