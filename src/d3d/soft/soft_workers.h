#pragma once
// The software device's worker pool: large draws are cut into horizontal bands of the
// render target, and the bands are drawn at once by a few persistent threads and the
// calling thread. Bands never share a row, so the picture is the same as when one
// thread draws it all. Internal to the software device.
#include <chrono>
#include <cstdint>
#include <functional>

namespace kolta::g::d3d::soft {

// The threads a draw may use by default (the caller included): the machine's cores,
// at most 4.
int default_worker_count();

// Runs job(band) for every band in [0, bands) and returns when all are done. The
// calling thread takes bands too; with workers <= 1 it draws every band itself. One
// run at a time: a second caller waits for the first.
//
// Each thread has its share of the bands in a row, the same run after run (the caller
// the first), so that a frame's rows are drawn by the thread whose cache held them the
// frame before; a thread done with its share takes over the others' from their far end.
//
// Between runs that follow each other closely (a few frames a millisecond, or the
// targets of one frame) the threads wait awake for a short while, so that the next run
// starts without waking them; after a longer pause they wait awake only some tens of
// microseconds (for a run that follows at once), then sleep.
void run_bands(int bands, int workers, const std::function<void(int band)>& job);

// The rows [top, bottom) of band of bands cut out of rows for a run over workers
// threads. Each thread's share of the bands covers an equal part of the rows, in bands
// that shrink from its first to its last: a thread draws its large bands first, and the
// bands taken over at the end of a run, when the threads wait for the last one, are
// the short ones.
struct BandRows {
    int32_t top, bottom;
};
BandRows band_rows(int band, int bands, int workers, int32_t rows);

// Tells the pool that a run over workers threads is likely within about the given time
// (a frame has begun that will probably be shared out): sleeping threads wake now and
// wait awake that long (at most a millisecond), so that the run does not pay for their
// wake-up. Costs almost nothing when they are awake.
void expect_bands(int workers, std::chrono::steady_clock::duration within);

}  // namespace kolta::g::d3d::soft
