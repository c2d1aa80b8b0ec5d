// Archives: reading a 64 MB entry from start to end, and 4 KB pieces of it at random,
// beside memcpy of the same amount as the bandwidth reference.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "archive_bench_env.h"
#include "foundation/file_stream.h"

namespace {

// Measures read throughput of one archive entry against plain memory copying. OpenBigEntry fills
// the archive from a fixed seed, so the bytes repeat from run to run, and opens it afresh on each
// call. The loops then time only Seek and Read on the returned stream. Rates come from the
// requested sizes and the iteration count, not from what Read returns.
constexpr uint32_t kEntrySize = 64u << 20;

// The archive "big.arc" with the one entry "BIG.BIN", written on first use.
ref_ptr<IGStream> OpenBigEntry() {
    static const bool written = [] {
        std::vector<uint8_t> bytes(kEntrySize);
        std::mt19937 random(7);
        for (uint8_t& b : bytes) b = uint8_t(random());
        WriteBenchArchive("big.arc", {{"big.bin", std::move(bytes)}});
        return true;
    }();
    (void)written;
    ref_ptr<GLibFileStream> file(new GLibFileStream);
    ref_ptr<IGArchive> archive(new GLibArchive2);
    ref_ptr<IGStream> entry;
    // The relative name resolves because writing the archive made the bench folder current, so
    // this must come after that step. The entry was added as "big.bin", so the lookup has to
    // bridge the difference in case.
    if (!file->Open("big.arc", "rb") || GFailed(archive->Open(file.Get())) ||
        GFailed(archive->OpenEntry("BIG.BIN", entry)))
        std::abort();
    return entry;
}

void BM_ArchiveSequentialRead(benchmark::State& state) {
    ref_ptr<IGStream> entry = OpenBigEntry();
    const uint32_t piece = uint32_t(state.range(0));
    std::vector<uint8_t> out(piece);
    for (auto _ : state) {
        entry->Seek(0);
        // Pieces of 64 KB make 1024 reads, pieces of 1 MB make 64. A size that does not divide the
        // entry size would make the last read ask past the end.
        for (uint32_t at = 0; at < kEntrySize; at += piece) benchmark::DoNotOptimize(entry->Read(out.data(), piece));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kEntrySize);
}
BENCHMARK(BM_ArchiveSequentialRead)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_ArchiveRandomRead4K(benchmark::State& state) {
    ref_ptr<IGStream> entry = OpenBigEntry();
    std::mt19937 random(11);
    // The upper bound is inclusive: 67104768 is the last offset with a full 4096 bytes after it.
    std::uniform_int_distribution<uint32_t> where(0, kEntrySize - 4096);
    uint8_t out[4096];
    for (auto _ : state) {
        entry->Seek(where(random));
        benchmark::DoNotOptimize(entry->Read(out, sizeof out));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 4096);
}
BENCHMARK(BM_ArchiveRandomRead4K)->Unit(benchmark::kMicrosecond);

void BM_MemcpyReference(benchmark::State& state) {
    // Both constructors write their whole buffer, so the page faults of first touch stay out of
    // the timing.
    std::vector<uint8_t> from(kEntrySize, 1), to(kEntrySize);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kEntrySize);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kEntrySize);
}
BENCHMARK(BM_MemcpyReference)->Unit(benchmark::kMillisecond);

}  // namespace
