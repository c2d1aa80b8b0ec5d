// The stream manager: opening 10,000 small entries of one archive by path, and opening
// one entry of an archive that is already cached.
#include <benchmark/benchmark.h>

#include <string>

#include "archive_bench_env.h"
#include "foundation/glib_stream_mng.h"

namespace {

// Times GLibStreamMng opening archive entries by path. Both benchmarks use one archive of 10,000
// entries, written once per process, and each makes its manager before the loop, so what the
// manager keeps open serves the later iterations. Writing the archive also makes the bench folder
// current, which the relative paths rely on.
constexpr int kEntries = 10000;

// Spreads the entries over 100 folders of 100: entry 4321 is "ev/43/e4321.txt".
std::string EntryName(int i) { return "ev/" + std::to_string(i / 100) + "/e" + std::to_string(i) + ".txt"; }

void WriteSmallArchive() {
    static const bool written = [] {
        std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
        // Each entry is 100 copies of its number's low byte, so entry 300 holds the value 44.
        for (int i = 0; i < kEntries; ++i) entries.emplace_back(EntryName(i), std::vector<uint8_t>(100, uint8_t(i)));
        WriteBenchArchive("small.arc", entries);
        return true;
    }();
    (void)written;
}

void BM_StreamMngOpen10000SmallEntries(benchmark::State& state) {
    WriteSmallArchive();
    ref_ptr<GLibStreamMng> mng(new GLibStreamMng);
    std::vector<std::string> paths;
    // The paths are put together beforehand to keep string building out of the timing.
    for (int i = 0; i < kEntries; ++i) paths.push_back("small.arc/" + EntryName(i));
    uint8_t byte;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            // Declared inside the loop, the stream reference is dropped before the next entry is
            // opened.
            ref_ptr<IGStream> stream;
            if (GFailed(mng->OpenStream(path.c_str(), stream))) std::abort();
            // Reading one byte makes the measurement cover delivering data as well as opening; the
            // other benchmark only opens.
            benchmark::DoNotOptimize(stream->Read(&byte, 1));
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kEntries);
}
BENCHMARK(BM_StreamMngOpen10000SmallEntries)->Unit(benchmark::kMillisecond);

void BM_StreamMngOpenIntoCachedArchive(benchmark::State& state) {
    WriteSmallArchive();
    ref_ptr<GLibStreamMng> mng(new GLibStreamMng);
    const std::string path = "small.arc/" + EntryName(4321);
    for (auto _ : state) {
        ref_ptr<IGStream> stream;
        if (GFailed(mng->OpenStream(path.c_str(), stream))) std::abort();
        benchmark::DoNotOptimize(stream.Get());
    }
}
BENCHMARK(BM_StreamMngOpenIntoCachedArchive)->Unit(benchmark::kMicrosecond);

}  // namespace
