// Reads arbitrary bytes as a demo file and walks its input stream record by record, as
// the player does, and unpacks the player's files it kept; damaged counts, lengths and
// packed sizes must be refused without allocating, and a kept path never leaves the home.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/demo_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fw::DemoFileData demo;
    std::string error;
    if (!Fw::DecodeDemoFile(data, size, "", demo, error)) return 0;
    std::string problem;
    for (const auto& file : Fw::DemoPlayerFiles(demo.files, problem))
        if (!platform::is_home_path(file.path)) __builtin_trap();
    Fw::Buffer stream;
    stream.SetData(demo.input.data(), static_cast<int>(demo.input.size()));
    int update = 0;
    for (int records = 0; !stream.AtEnd() && records < 100000; ++records) {
        update += stream.ReadBits(4, false);
        const bool mouse = stream.ReadBits(1, false) != 0;
        const int command = stream.ReadBits(mouse ? 1 : 5, false);
        if (mouse) {
            stream.ReadBits(command == 0 ? 12 : 4, true);
        } else if (command == Fw::DEMO_SYNC_DATA) {
            Fw::SkipDemoBytes(stream, stream.ReadLong());
        } else if (command == Fw::DEMO_HTTP_RESULT) {
            stream.ReadLong();
            stream.ReadByte();
            stream.ReadString();
        }
    }
    (void)update;
    return 0;
}
