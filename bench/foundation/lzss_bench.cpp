// LZSS throughput on text-like data (a vocabulary of words with some noise), on what
// sealed files hold most: the complemented image of a configuration database, and on
// random bytes.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_manager.h"
#include "foundation/lzss.h"
#include "foundation/mem_stream.h"
#include "tests/foundation/text_like_bytes.h"

namespace {

// A global save's worth of settings, flags and read marks, complemented as a sealed
// file's body is.
std::vector<uint8_t> SaveImageData() {
    EnsureBenchManager();
    ref_ptr<IGCDBNode> root = NewCDBNode();
    for (int i = 0; i < 4000; ++i) {
        const std::string name = "flag/f" + std::to_string(i);
        (void)root->GetLongData(name.c_str())->SetValue(i % 7 == 0 ? i : 0);  // infallible
    }
    for (int i = 0; i < 200; ++i) (void)root->GetLongArrayData("read/marks")->SetAt(i % 3 ? -1 : 0, i * 50);  // infallible
    (void)root->GetStringData("config/name")->SetString("\x83\x65\x83\x58\x83\x67");  // infallible
    GLibMemStream image;
    root->Save(&image);
    std::vector<uint8_t> bytes(image.GetSize());
    image.Seek(0);
    image.Read(bytes.data(), uint32_t(bytes.size()));
    for (uint8_t& b : bytes) b = uint8_t(~b);
    return bytes;
}

constexpr size_t kSize = 1 << 20;

void Encode(benchmark::State& state, const std::vector<uint8_t>& src) {
    GLibLZSS codec;
    std::vector<uint8_t> out(src.size() * 2);
    for (auto _ : state) {
        uint8_t* p = out.data();
        uint32_t size = uint32_t(out.size());
        benchmark::DoNotOptimize(codec.Encode(src.data(), uint32_t(src.size()), &p, &size, false));
        state.counters["ratio"] = double(size) / double(src.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}

void BM_LzssEncode(benchmark::State& state) { Encode(state, TextLikeBytes(kSize, 42)); }
BENCHMARK(BM_LzssEncode)->Unit(benchmark::kMillisecond);

void BM_LzssEncodeSaveImage(benchmark::State& state) { Encode(state, SaveImageData()); }
BENCHMARK(BM_LzssEncodeSaveImage)->Unit(benchmark::kMillisecond);

// Incompressible data: strings rarely share more than a byte with their neighbours, so
// the encoder places most of them by their two-byte prefixes.
void BM_LzssEncodeRandom(benchmark::State& state) {
    std::mt19937 random(7);
    std::vector<uint8_t> src(kSize);
    for (uint8_t& b : src) b = uint8_t(random());
    Encode(state, src);
}
BENCHMARK(BM_LzssEncodeRandom)->Unit(benchmark::kMillisecond);

void BM_LzssDecode(benchmark::State& state) {
    const std::vector<uint8_t> src = TextLikeBytes(kSize, 42);
    GLibLZSS codec;
    uint8_t* packed = nullptr;
    uint32_t packedSize = 0;
    if (GFailed(codec.Encode(src.data(), uint32_t(src.size()), &packed, &packedSize, true))) {
        state.SkipWithError("encode failed");
        return;
    }
    std::unique_ptr<uint8_t[]> owned(packed);
    std::vector<uint8_t> out(src.size());
    for (auto _ : state) {
        uint8_t* p = out.data();
        uint32_t size = uint32_t(out.size());
        benchmark::DoNotOptimize(codec.Decode(packed, packedSize, &p, &size, false));
        benchmark::ClobberMemory();
    }
    // Throughput counts the decoded bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}
BENCHMARK(BM_LzssDecode)->Unit(benchmark::kMillisecond);

}  // namespace
