// Implode and explode of a 4 MB data-image-like text, ours beside libstorm's
// kit entry points on the same input (ASCII mode, 4096-byte dictionary).
//
// Both codecs read from memory and write into one output buffer kept across
// iterations (emptied, its capacity kept), so the timing holds the codec's
// work alone and not the growth of a new vector at every call.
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

// Runs one call of a codec per iteration over `source`; every call starts
// reading at the beginning and writes into the same, already grown, output.
template <class Call>
void runCodec(benchmark::State &state, const Bytes &source, Call call) {
    MemoryStreams streams;
    streams.output.reserve(input().size() + 64 * 1024);
    for (auto _ : state) {
        streams.input = source.data();
        streams.length = source.size();
        streams.position = 0;
        streams.output.clear();
        if (call(streams) != 0)
            state.SkipWithError("codec failed");
        benchmark::DoNotOptimize(streams.output.data());
        benchmark::ClobberMemory();
    }
}

unsigned oursImplode(MemoryStreams &s) {
    return compression::implode(readMemory, writeMemory, &s, compression::Ascii, 4096);
}

unsigned oursExplode(MemoryStreams &s) { return compression::explode(readMemory, writeMemory, &s); }

unsigned stormImplode(MemoryStreams &s) {
    static std::vector<char> work(64 * 1024);
    unsigned mode = compression::Ascii;
    unsigned dictionary = 4096;
    return ::implode(storm_kit::readBlock, storm_kit::writeBlock, work.data(), &s, &mode, &dictionary);
}

unsigned stormExplode(MemoryStreams &s) {
    static std::vector<char> work(64 * 1024);
    return ::explode(storm_kit::readBlock, storm_kit::writeBlock, work.data(), &s);
}

void OursImplode(benchmark::State &state) {
    runCodec(state, input(), oursImplode);
    report(state, implodeBytes(input()).size());
}

void StormImplode(benchmark::State &state) {
    runCodec(state, input(), stormImplode);
    report(state, storm_kit::implodeBytes(input(), compression::Ascii, 4096).size());
}

void OursExplode(benchmark::State &state) {
    const Bytes stream = implodeBytes(input());
    runCodec(state, stream, oursExplode);
    report(state, stream.size());
}

void StormExplode(benchmark::State &state) {
    const Bytes stream = storm_kit::implodeBytes(input(), compression::Ascii, 4096);
    runCodec(state, stream, stormExplode);
    report(state, stream.size());
}

}   // namespace

BENCHMARK(OursImplode)->Unit(benchmark::kMillisecond);
BENCHMARK(StormImplode)->Unit(benchmark::kMillisecond);
BENCHMARK(OursExplode)->Unit(benchmark::kMillisecond);
BENCHMARK(StormExplode)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
