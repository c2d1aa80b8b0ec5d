// Loading an 800 × 600 picture as ".pgx", PNG and JPEG through the loaders, and a hit in
// the image manager's cache. Aim: ".pgx" at least three times faster than PNG for the same
// picture, since a page change decodes several full-screen pictures. Every case reports its
// file's size beside its time: ".pgx" runs at the zstd levels 3, 12 (what the tools write)
// and 19, since a larger file is not the same bargain as a smaller one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/mem_stream.h"
#include "foundation/program_classes.h"
#include "imaging/bg_loaders.h"
#include "imaging/glib_bg.h"
#include "imaging/glib_bg_mng.h"
#include "modules/loader/pgx_format.h"
#include "modules/loader/jpeg_writer.h"
#include "modules/loader/picture_loaders.h"
#include "modules/loader/png_writer.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

void RegisterClasses(IGInterfaceMng* mng) {
    RegisterFoundationClasses(mng);
    (void)mng->RegisterFactory(kClassGLibBgMng, new GLibFactory<GLibBgMng>);  // infallible
    (void)mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);  // infallible
    if (GFailed(RegisterPictureLoaders(mng))) std::abort();
}

// A background as a game draws it: smooth colour fields, a few hard-edged shapes and a
// little grain, with an alpha flag of its own; none when it cannot be made.
ref_ptr<IGBg> Scene(uint8_t alpha) {
    ref_ptr<IGBg> image(new GLibBg);
    if (GFailed(image->Create(kWidth, kHeight, alpha, 0))) return {};
    uint32_t grain = 12345;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            grain = grain * 1103515245u + 12345;
            const int noise = int(grain >> 28) - 8;
            const double wave = std::sin(x * 0.013) * std::cos(y * 0.021);
            int r = int(120 + 90 * wave) + noise, g = int(x * 200 / kWidth) + noise, b = int(y * 180 / kHeight + 40);
            if ((x / 80 + y / 60) % 5 == 0) r = 230, g = 210, b = 40;
            const uint32_t a = alpha ? uint32_t(255 - (x + y) % 256) : 255;
            image->GetLines()[y][x] = a << 24 | uint32_t(std::clamp(r, 0, 255)) << 16 |
                                      uint32_t(std::clamp(g, 0, 255)) << 8 | uint32_t(std::clamp(b, 0, 255));
        }
    return image;
}

// The manager and the three files of one picture, made once.
struct Pictures {
    Pictures() {
        SetProgramClassRegistration(&RegisterClasses);
        new GLibInterfaceMng;  // lives for the whole run
        opaque = Scene(0);
        // Without the picture every file stays empty and each benchmark is skipped.
        if (!opaque) return;
        EncodePng(opaque.Get(), png);
        EncodeJpeg(opaque.Get(), 90, jpeg);
    }
    // The picture as ".pgx" at a zstd level, made on first use; empty if it cannot be written.
    std::vector<uint8_t>& Pgx(int level) {
        std::vector<uint8_t>& bytes = pgx[level];
        if (bytes.empty() && opaque) {
            ref_ptr<GLibMemStream> stream(new GLibMemStream);
            if (GFailed(WritePgx(stream.Get(), opaque.Get(), nullptr, level))) return bytes;
            bytes.resize(stream->GetSize());
            stream->Seek(0);
            stream->Read(bytes.data(), uint32_t(bytes.size()));
        }
        return bytes;
    }
    ref_ptr<IGBg> opaque;
    std::map<int, std::vector<uint8_t>> pgx;
    std::vector<uint8_t> png, jpeg;
};

Pictures& Files() {
    static Pictures pictures;
    return pictures;
}

void LoadWith(benchmark::State& state, const GLibGUID& loaderClass, std::vector<uint8_t>& bytes) {
    ref_ptr<IGBgLoader> loader;
    if (GFailed(CreateInstance<IGBgLoader>(loaderClass, loader))) {
        state.SkipWithError("no loader");
        return;
    }
    if (bytes.empty()) {
        state.SkipWithError("no file");
        return;
    }
    for (auto _ : state) {
        ref_ptr<IGStream> stream(new GLibMemStream(bytes.data(), uint32_t(bytes.size())));
        IGBg* image = nullptr;
        if (GFailed(loader->Load(stream.Get(), &image, 0))) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(image);
        AdoptBg(image);
    }
    state.counters["file_kB"] = double(bytes.size()) / 1024.0;
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}

void BM_LoadPgx(benchmark::State& state) { LoadWith(state, kClassPgxLoader, Files().Pgx(int(state.range(0)))); }
void BM_LoadPng(benchmark::State& state) { LoadWith(state, kClassPngLoader, Files().png); }
void BM_LoadJpeg(benchmark::State& state) { LoadWith(state, kClassJpgLoader, Files().jpeg); }

void BM_CacheHit(benchmark::State& state) {
    ref_ptr<IGBgMng> mng;
    std::vector<uint8_t>& bytes = Files().Pgx(pgx::kDefaultLevel);
    if (GFailed(CreateInstance<IGBgMng>(kClassGLibBgMng, mng)) || bytes.empty()) {
        state.SkipWithError("no manager or no file");
        return;
    }
    ref_ptr<IGStream> stream(new GLibMemStream(bytes.data(), uint32_t(bytes.size())));
    IGBg* first = nullptr;
    if (GFailed(mng->LoadFromStream(stream.Get(), &first, "bench/scene.pgx", 5))) {
        state.SkipWithError("load failed");
        return;
    }
    ref_ptr<IGBg> held = AdoptBg(first);
    for (auto _ : state) {
        IGBg* image = nullptr;
        (void)mng->LoadFromStream(stream.Get(), &image, "bench/scene.pgx", 5);  // infallible
        benchmark::DoNotOptimize(image);
        AdoptBg(image);
    }
    (void)mng->ClearCache();  // teardown
}

BENCHMARK(BM_LoadPgx)->Arg(3)->Arg(pgx::kDefaultLevel)->Arg(19)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheHit);

}  // namespace
