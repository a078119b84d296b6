#pragma once
// The demo file: its fields in memory, and their bytes on disk (all integers 32-bit
// little-endian, a text is a 32-bit length and its bytes). Also the small pure helpers of
// the playback dialogs, tested apart from any window.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kolta/fw_helpers/buffer.h"
#include "platform/replay_homes.h"

namespace Fw {

inline constexpr std::uint32_t kDemoMagic = 0x42BEEF78u;
inline constexpr std::uint32_t kDemoVersion = 3;

// Record commands of the demo input stream.
enum DemoCommand {
    DEMO_MOUSE_POSITION = 0,
    DEMO_ACTIVATE = 1,
    DEMO_MINIMISE = 2,
    DEMO_KEY_DOWN = 3,
    DEMO_KEY_UP = 4,
    DEMO_CHAR = 5,
    DEMO_CLOSE = 6,
    DEMO_MOUSE_ENTER = 7,
    DEMO_MOUSE_EXIT = 8,
    DEMO_FRAME = 9,
    DEMO_REGISTRY_READ = 11,
    DEMO_REGISTRY_WRITE = 12,
    DEMO_HTTP_RESULT = 14,
    DEMO_SYNC_DATA = 15,
    DEMO_MOUSE_WHEEL = 18,
    DEMO_SCREEN = 20,
    DEMO_MOUSE_HOVER = 21,
    DEMO_MOUSE_LEAVE = 22,
    DEMO_FRAME_LENGTH = 23,
    // Before a button press: how many updates before the press's own the frame on the
    // screen before it could begin was drawn (8 bits; 255: not known). A recording without
    // it plays a press as one whose screen was two updates behind.
    DEMO_PRESS_SHOWN = 24,
    DEMO_FILLER = 31,
};

// The longest frame a recording writes: the loop's time owed never exceeds a second.
inline constexpr std::int32_t kDemoLongestFrame = 1000;
// The sizes a screen record may hold (a window of the game's, its offsets within it).
inline constexpr std::int32_t kDemoLargestScreen = 16384;

struct DemoMarker {
    std::string name;
    int update = 0;
};

struct DemoFileData {
    std::uint32_t seed = 1;
    std::string product_version;
    std::vector<DemoMarker> markers;
    std::map<std::string, std::vector<char>> files;
    std::map<std::string, std::string> config_values;
    int update_count = 0;
    std::vector<std::uint8_t> input;
};

// Writes the 4-bit update delta of a record made at update, after filler records (delta
// 15, command 31) while the gap is above 15; last_update moves along.
void WriteDemoHeader(Buffer& stream, int& last_update, int update);

// Whole bytes a demo stream still holds after its read position. A record's length comes
// from the file, so it is never trusted beyond these.
int DemoBytesLeft(const Buffer& stream);
// Skips a record body of `length` bytes, no further than the stream holds: a byte read past
// the end keeps the position, so a loop bound only by the file's length would spin on.
void SkipDemoBytes(Buffer& stream, std::int32_t length);

std::vector<std::uint8_t> EncodeDemoFile(const DemoFileData& demo);

// The player's files a recorded run started from ride among the demo's recorded files, each
// under this prefix and its path below the data home: a file as the kind byte 0, its write
// time (64 bits), its size and its bytes packed by zlib; a folder as the kind byte 1 and
// its write time. Readers of the format that know no such key keep them as any file.
inline constexpr const char* kDemoPlayerFilePrefix = "player:data/";
void KeepDemoPlayerFiles(const std::vector<platform::HomeFile>& files, std::map<std::string, std::vector<char>>& recorded);
// The files kept so. An entry whose path leaves the home or whose bytes do not unpack to
// the size it says (at most platform::kLargestHomeFile, platform::kLargestHomeFiles in
// all) is refused, the first of them named in problem; the others still come.
std::vector<platform::HomeFile> DemoPlayerFiles(const std::map<std::string, std::vector<char>>& recorded,
                                                std::string& problem);

// Checks the file in the order the player reports: magic ("Invalid demo file."), version
// ("Invalid demo file version."), product version against expected_version ("This demo
// file appears to be for '...'"); a damaged or truncated rest is "Invalid demo file.".
// Every count and length is checked against the bytes left before anything is allocated.
[[nodiscard]] bool DecodeDemoFile(const std::uint8_t* bytes, std::size_t size, const std::string& expected_version,
                                  DemoFileData& demo, std::string& error);

// "h:m:s" with any count of parts, each part carried ×60 into the next: seconds.
int ParseDemoJumpTime(const std::string& text);
// The update to jump to for a time entered as seconds before the end of the demo.
int DemoJumpTargetForTime(int total_updates, int seconds, int frame_period);
// The update to jump to for the playback digit keys "4" to "9" ("0" is the end); -1 for
// any other character.
int DemoJumpTargetForDigit(char digit, int total_updates, int frame_period);
// A marker list line: "name (hh:mm:ss)" with the time before the end of the demo.
std::string FormatDemoMarker(const DemoMarker& marker, int total_updates, int frame_period);

}  // namespace Fw
