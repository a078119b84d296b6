// Recording a million demo records (frame marks, keys and small mouse moves, one update
// apart) against copying the bytes they make (counter "x_anchor": recording time over
// the copy's).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "anchor.h"
#include "framework/demo_file.h"

namespace {

constexpr int kRecords = 1000000;

void record(Fw::Buffer& stream) {
    int last = 0;
    for (int i = 0; i < kRecords; ++i) {
        Fw::WriteDemoHeader(stream, last, i / 3);
        switch (i % 3) {
            case 0:
                stream.WriteBits(0, 1);
                stream.WriteBits(Fw::DEMO_FRAME, 5);
                break;
            case 1:
                stream.WriteBits(0, 1);
                stream.WriteBits(Fw::DEMO_KEY_DOWN, 5);
                stream.WriteBits(static_cast<std::uint32_t>('A' + i % 26), 8);
                break;
            default:
                stream.WriteBits(1, 1);
                stream.WriteBits(0, 1);
                stream.WriteBits(static_cast<std::uint32_t>(i % 31), 6);
                stream.WriteBits(static_cast<std::uint32_t>(-(i % 29)), 6);
                break;
        }
    }
}

void BM_RecordMillionDemoRecords(benchmark::State& state) {
    Fw::Buffer sample;
    record(sample);
    std::vector<std::uint8_t> copy(static_cast<std::size_t>(sample.ByteLength()));
    bench::run_against_anchor(
        state,
        [] {
            Fw::Buffer stream;
            record(stream);
            benchmark::DoNotOptimize(stream.Data());
        },
        [&] {
            std::memcpy(copy.data(), sample.Data(), copy.size());
            benchmark::DoNotOptimize(copy.data());
        });
    state.counters["bytes"] = static_cast<double>(copy.size());
}

BENCHMARK(BM_RecordMillionDemoRecords)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
