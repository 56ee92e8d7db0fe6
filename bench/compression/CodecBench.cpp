// Implode and explode of a 4 MB data-image-like text, ours beside libstorm's
// kit entry points on the same input (ASCII mode, 4096-byte dictionary).
#include "tests/compression/StormKit.h"

#include <benchmark/benchmark.h>

using namespace codec_helpers;

namespace {

const Bytes &input() {
    static const Bytes text = toBytes(sampleImageText(4 * 1024 * 1024));
    return text;
}

void report(benchmark::State &state, std::size_t compressedSize) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input().size()));
    state.counters["compressed_bytes"] = static_cast<double>(compressedSize);
    state.counters["ratio_pct"] = 100.0 * static_cast<double>(compressedSize) / static_cast<double>(input().size());
}

void OursImplode(benchmark::State &state) {
    std::size_t size = 0;
    for (auto _ : state)
        size = implodeBytes(input()).size();
    report(state, size);
}

void StormImplode(benchmark::State &state) {
    std::size_t size = 0;
    for (auto _ : state)
        size = storm_kit::implodeBytes(input(), compression::Ascii, 4096).size();
    report(state, size);
}

void OursExplode(benchmark::State &state) {
    Bytes stream = implodeBytes(input());
    for (auto _ : state) {
        Bytes out = explodeBytes(stream);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, stream.size());
}

void StormExplode(benchmark::State &state) {
    Bytes stream = storm_kit::implodeBytes(input(), compression::Ascii, 4096);
    for (auto _ : state) {
        Bytes out = storm_kit::explodeBytes(stream);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, stream.size());
}

}   // namespace

BENCHMARK(OursImplode)->Unit(benchmark::kMillisecond);
BENCHMARK(StormImplode)->Unit(benchmark::kMillisecond);
BENCHMARK(OursExplode)->Unit(benchmark::kMillisecond);
BENCHMARK(StormExplode)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
