#include "framework/demo_file.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

Fw::DemoFileData sample() {
    Fw::DemoFileData demo;
    demo.seed = 77;
    demo.product_version = "2.036";
    demo.markers = {{"farm", 100}, {"night", 5000}};
    demo.files["any_file0"] = {'a', 'b', 'c'};
    demo.files["any_file1"] = {};
    demo.config_values["app/@dt"] = "0.032";
    demo.update_count = 6000;
    demo.input = {0x12, 0x34, 0x56};
    return demo;
}

void put_u32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(DemoFile, RoundTripsEveryField) {
    const auto bytes = Fw::EncodeDemoFile(sample());
    Fw::DemoFileData read;
    std::string error;
    ASSERT_TRUE(Fw::DecodeDemoFile(bytes.data(), bytes.size(), "2.036", read, error)) << error;
    EXPECT_EQ(read.seed, 77u);
    ASSERT_EQ(read.markers.size(), 2u);
    EXPECT_EQ(read.markers[1].name, "night");
    EXPECT_EQ(read.markers[1].update, 5000);
    EXPECT_EQ(read.files, sample().files);
    EXPECT_EQ(read.config_values, sample().config_values);
    EXPECT_EQ(read.update_count, 6000);
    EXPECT_EQ(read.input, sample().input);
    // Magic and version lead the file, little-endian.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<std::uint8_t>{0x78, 0xEF, 0xBE, 0x42, 3, 0, 0, 0}));
}

TEST(DemoFile, AcceptsTheEscapeBeforeCounts) {
    Fw::DemoFileData demo;
    demo.product_version = "v";
    demo.files["any_file0"] = {'x'};
    auto bytes = Fw::EncodeDemoFile(demo);
    // Marker count at 12 + 4 + 1; insert the escape word before it and before the byte count.
    const std::size_t marker_count = 17;
    bytes.insert(bytes.begin() + marker_count, {0xFE, 0xFF, 0xFF, 0xFF});
    const std::size_t byte_count = marker_count + 8 + 4 + 4 + 9;
    bytes.insert(bytes.begin() + static_cast<long>(byte_count), {0xFE, 0xFF, 0xFF, 0xFF});
    Fw::DemoFileData read;
    std::string error;
    ASSERT_TRUE(Fw::DecodeDemoFile(bytes.data(), bytes.size(), "v", read, error)) << error;
    EXPECT_EQ(read.files["any_file0"], std::vector<char>{'x'});
}

TEST(DemoFile, DamagedCountsAndLengthsAreRefusedBeforeAllocating) {
    const auto good = Fw::EncodeDemoFile(sample());
    // Offsets of the product version length, the marker count, the first file's byte
    // count and the input length in the sample's bytes.
    const std::size_t version_length = 12, marker_count = 12 + 4 + 5;
    const std::size_t input_length = good.size() - 3 - 4;
    for (std::size_t at : {version_length, marker_count, input_length}) {
        for (std::uint32_t value : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x10000u}) {
            auto bytes = good;
            put_u32(bytes, at, value);
            Fw::DemoFileData read;
            std::string error;
            EXPECT_FALSE(Fw::DecodeDemoFile(bytes.data(), bytes.size(), "2.036", read, error)) << at << " " << value;
            EXPECT_EQ(error, "Invalid demo file.");
        }
    }
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        Fw::DemoFileData read;
        std::string error;
        EXPECT_FALSE(Fw::DecodeDemoFile(good.data(), cut, "2.036", read, error)) << cut;
    }
}

// The player's files a recording kept come back as they were, packed small; an entry that
// would leave the home, says more bytes than a recording keeps, does not unpack or is cut
// short is refused and named, and the others still come.
TEST(DemoFile, KeptPlayerFilesComeBackAndAHostileEntryIsRefusedAlone) {
    const std::vector<platform::HomeFile> files = {
        {"Maker/Game", "", 1'600'000'000'000'000'000, true},
        {"Maker/Game/empty.dat", "", 7, false},
        {"Maker/Game/profiles/user.dat", std::string(5000, 'a') + "end", 1'600'000'000'123'456'789, false},
    };
    std::map<std::string, std::vector<char>> kept{{"any_file0", {'x'}}};
    Fw::KeepDemoPlayerFiles(files, kept);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_LT(kept["player:data/Maker/Game/profiles/user.dat"].size(), 200u) << "packed";
    const auto same = [](const std::vector<platform::HomeFile>& a, const std::vector<platform::HomeFile>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].path != b[i].path || a[i].bytes != b[i].bytes || a[i].write_time != b[i].write_time ||
                a[i].folder != b[i].folder)
                return false;
        return true;
    };
    std::string problem;
    EXPECT_TRUE(same(Fw::DemoPlayerFiles(kept, problem), files));
    EXPECT_EQ(problem, "");

    const std::vector<char> good = kept["player:data/Maker/Game/profiles/user.dat"];
    const auto with_size = [&](std::uint32_t size) {
        std::vector<char> entry = good;
        for (int i = 0; i < 4; ++i) entry[9 + i] = static_cast<char>(size >> (8 * i));
        return entry;
    };
    struct Case {
        std::string key;
        std::vector<char> entry;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"player:data/../escape.dat", good, "\"../escape.dat\" is no path below the home"},
        {"player:data//absolute.dat", good, "\"/absolute.dat\" is no path below the home"},
        {"player:data/big.dat", with_size(std::uint32_t(platform::kLargestHomeFile) + 1),
         "\"big.dat\" is larger than a recording keeps"},
        {"player:data/garbled.dat", with_size(10), "\"garbled.dat\" does not unpack"},
        {"player:data/short.dat", std::vector<char>(good.begin(), good.begin() + 5), "\"short.dat\" is cut short"},
        {"player:data/kind.dat", std::vector<char>(13, 9), "\"kind.dat\" is of no kind a recording keeps"},
    };
    for (const Case& c : cases) {
        auto hostile = kept;
        hostile[c.key] = c.entry;
        std::string said;
        EXPECT_TRUE(same(Fw::DemoPlayerFiles(hostile, said), files)) << c.key;
        EXPECT_EQ(said, c.said);
    }
}

TEST(DemoFile, JumpTimesAndMarkerLines) {
    struct Case {
        const char* text;
        int seconds;
    } cases[] = {{"90", 90}, {"1:30", 90}, {"1:00:05", 3605}, {"", 0}, {"2:", 120}};
    for (const auto& c : cases) EXPECT_EQ(Fw::ParseDemoJumpTime(c.text), c.seconds) << c.text;
    // "J" with 59 seconds before the end of a 60000-update demo at 10 ms.
    EXPECT_EQ(Fw::DemoJumpTargetForTime(60000, 59, 10), 60000 - 6000);
    EXPECT_EQ(Fw::DemoJumpTargetForDigit('6', 60000, 10), 54000);
    EXPECT_EQ(Fw::DemoJumpTargetForDigit('4', 60000, 10), 48000);
    EXPECT_EQ(Fw::DemoJumpTargetForDigit('9', 60000, 10), 59500);
    EXPECT_EQ(Fw::DemoJumpTargetForDigit('0', 60000, 10), 60000);
    EXPECT_EQ(Fw::DemoJumpTargetForDigit('3', 60000, 10), -1);
    EXPECT_EQ(Fw::FormatDemoMarker({"harvest", 60000 - 366100}, 60000, 10), "harvest (01:01:01)");
}

TEST(DemoFile, SkippedRecordBodiesStopAtTheLastWholeByte) {
    // A damaged length near the end, behind a partial byte: a read past the end keeps the
    // position, so the skip must stop by itself instead of spinning through the length.
    const std::uint8_t bytes[] = {0x12, 0x34, 0x56};
    Fw::Buffer stream;
    stream.SetData(bytes, 3);
    stream.ReadBits(4, false);
    EXPECT_EQ(Fw::DemoBytesLeft(stream), 2);
    Fw::SkipDemoBytes(stream, 0x7FFFFFFF);
    EXPECT_EQ(stream.ReadPosition(), 20);
    EXPECT_EQ(Fw::DemoBytesLeft(stream), 0);
    Fw::SkipDemoBytes(stream, 0x7FFFFFFF);
    EXPECT_EQ(stream.ReadPosition(), 20);
    Fw::SkipDemoBytes(stream, -5);
    EXPECT_EQ(stream.ReadPosition(), 20);
}

}  // namespace
