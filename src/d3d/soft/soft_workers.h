#pragma once
// The software device's worker pool: large draws are cut into horizontal bands of the
// render target, and the bands are drawn at once by a few persistent threads and the
// calling thread. Bands never share a row, so the picture is the same as when one
// thread draws it all. Internal to the software device.
#include <functional>

namespace kolta::g::d3d::soft {

// The threads a draw may use by default (the caller included): the machine's cores,
// at most 4.
int default_worker_count();

// Runs job(band) for every band in [0, bands) and returns when all are done. The
// calling thread takes bands too; with workers <= 1 it draws every band itself. One
// run at a time: a second caller waits for the first.
void run_bands(int bands, int workers, const std::function<void(int band)>& job);

}  // namespace kolta::g::d3d::soft
