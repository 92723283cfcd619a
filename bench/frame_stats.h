// Per-frame timing for benchmarks that time one frame per iteration (UseManualTime): the mean, the
// 99th percentile and the maximum in microseconds, and the heap allocations per frame, as counters.
// Needs bench/allocation_counter.h included once in the executable.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "allocation_counter.h"

namespace bench_frames {

// Times `frame` once per iteration and reports the mean, the 99th percentile and the maximum in
// microseconds and the allocations per frame as counters.
template <class Frame>
inline void MeasureFrames(benchmark::State& state, Frame&& frame) {
    std::vector<double> seconds;
    std::vector<std::uint64_t> allocations;
    seconds.reserve(static_cast<std::size_t>(state.max_iterations));
    allocations.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        bench_alloc::AllocationScope scope;
        const auto begin = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        allocations.push_back(scope.Stop());
        const double s = std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(s);
        seconds.push_back(s);
    }
    if (seconds.empty()) return;
    // SHOPLANES_FRAME_DUMP=<file>: every frame's time (µs) and allocations, in frame order, to look
    // at the outliers.
    if (const char* dump = std::getenv("SHOPLANES_FRAME_DUMP"); dump && *dump) {
        std::ofstream out(dump);
        for (std::size_t i = 0; i < seconds.size(); ++i)
            out << i << ' ' << seconds[i] * 1e6 << ' ' << allocations[i] << '\n';
    }

    double sum = 0.;
    for (double s : seconds) sum += s;
    std::uint64_t allocSum = 0;
    std::size_t allocatingFrames = 0;
    for (auto a : allocations) {
        allocSum += a;
        if (a > 0) ++allocatingFrames;
    }
    std::sort(seconds.begin(), seconds.end());
    const std::size_t p99 = std::min(seconds.size() - 1, seconds.size() * 99 / 100);
    const double n = static_cast<double>(seconds.size());
    state.counters["mean_us"] = sum / n * 1e6;
    state.counters["p99_us"] = seconds[p99] * 1e6;
    state.counters["max_us"] = seconds.back() * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocSum) / n;
    state.counters["max_allocs"] =
        static_cast<double>(*std::max_element(allocations.begin(), allocations.end()));
    // Frames that allocated at all: none in a steady state, also when the mean is pulled up by the
    // odd frame that writes a file.
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
}

}  // namespace bench_frames
