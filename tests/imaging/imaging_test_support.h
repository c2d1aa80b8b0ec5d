#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/buffer.h"
#include "foundation/cdb_node.h"
#include "foundation/class_guids.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "imaging/cpu_features.h"
#include "imaging/glib_bg.h"
#include "imaging/pixel_kernel_table.h"

namespace imaging_test {

// An interface manager with the classes the image creates through it.
class ManagerFixture : public ::testing::Test {
protected:
    static void RegisterClasses(IGInterfaceMng* mng) {
        ASSERT_EQ(mng->RegisterFactory(kClassGLibBuffer, new GLibFactory<GLibBuffer>), kGOk);
        ASSERT_EQ(mng->RegisterFactory(kClassGLibCDBNode, new GLibFactory<GLibCDBNode>), kGOk);
        ASSERT_EQ(mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>), kGOk);
    }
    // Handed in before the manager is made, which registers the program's classes.
    struct Registration {
        Registration() { SetProgramClassRegistration(&RegisterClasses); }
        ~Registration() { SetProgramClassRegistration(nullptr); }
    };

    Registration registration_;
    GLibInterfaceMng manager_;
};

// The kernel forms a test runs at: the plain forms forced, then the processor's own.
inline constexpr bool kPlainForms[] = {true, false};
inline const char* FormName(bool plain) { return plain ? "plain" : "processor"; }

// Whether this processor runs the AVX2 forms: their tests skip without it, and the table
// holds them with it.
inline bool HasAvx2() {
    SetupPixelKernels();
    return KernelCpuFlags & kCpuAvx2;
}
// The form the table holds for a slot with an SSE2 and an AVX2 form.
template <class Kernel>
Kernel VectorForm(Kernel sse2, Kernel avx2) {
    return HasAvx2() ? avx2 : sse2;
}
// True for a test case of an AVX2 form on a processor without it (named with the suffix Avx2).
inline bool MissingAvx2(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, "Avx2") == 0 && !HasAvx2();
}

class ScopedKernelForms {
public:
    explicit ScopedKernelForms(bool plain) { ForcePlainKernels(plain); }
    ~ScopedKernelForms() { ForcePlainKernels(false); }
};

inline ref_ptr<GLibBg> MakeImage(int32_t width, int32_t height, uint8_t alpha, uint8_t dib = 0) {
    ref_ptr<GLibBg> image(new GLibBg);
    EXPECT_EQ(image->Create(width, height, alpha, dib), kGOk);
    return image;
}

inline constexpr uint32_t Pixel(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
inline uint32_t Lane(uint32_t p, int lane) { return (p >> (8 * lane)) & 0xFF; }
// Floor of a / b for b > 0, also for negative a.
inline int32_t FloorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Random pixels with the alpha extremes (0 and 255) as common as the values between.
class PixelSource {
public:
    explicit PixelSource(uint32_t seed) : rng_(seed) {}
    // Every pixel with this alpha (for the vector forms' shortcuts over opaque or clear runs).
    PixelSource(uint32_t seed, uint8_t alpha) : rng_(seed), fixedAlpha_(alpha), hasFixedAlpha_(true) {}
    uint32_t Next() {
        const uint32_t colour = rng_() & 0x00FFFFFFu;
        if (hasFixedAlpha_) return uint32_t(fixedAlpha_) << 24 | colour;
        const uint32_t pick = rng_() % 3;
        const uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : rng_() & 0xFF;
        return alpha << 24 | colour;
    }
    uint32_t Below(uint32_t n) { return rng_() % n; }

private:
    std::mt19937 rng_;
    uint8_t fixedAlpha_ = 0;
    bool hasFixedAlpha_ = false;
};

// Every pixel of the image, row after row.
inline std::vector<uint32_t> Pixels(GLibBg& image) {
    const GRect& r = *image.GetRect();
    return std::vector<uint32_t>(image.GetBits(), image.GetBits() + size_t(r.right) * r.bottom);
}

inline void FillRandom(GLibBg& image, PixelSource& pixels) {
    const GRect& r = *image.GetRect();
    for (int32_t i = 0; i < r.right * r.bottom; ++i) image.GetBits()[i] = pixels.Next();
}

// A row of pixels with canaries on both sides, starting 0-3 pixels past a 16-byte boundary.
class GuardedRow {
public:
    static constexpr int kGuard = 8;
    static constexpr uint32_t kCanary = 0xDEADBEEFu;
    GuardedRow(int32_t count, int misalign) : count_(count), start_(kGuard + misalign) {
        storage_.assign(size_t(count + 2 * kGuard + 4), kCanary);
    }
    uint32_t* data() { return storage_.data() + start_; }
    bool CanariesIntact() const {
        for (int i = 0; i < start_; ++i)
            if (storage_[i] != kCanary) return false;
        for (size_t i = size_t(start_ + count_); i < storage_.size(); ++i)
            if (storage_[i] != kCanary) return false;
        return true;
    }

private:
    int32_t count_;
    int start_;
    std::vector<uint32_t> storage_;
};

using PixelModel = std::function<uint32_t(uint32_t d, uint32_t s)>;
using RowRunner = std::function<void(uint32_t* d, const uint32_t* s, int32_t n)>;
// A model of a whole row: `expected` holds the destination before the call and becomes what
// the kernel must leave; dst is where the kernel writes (vector forms may pair pixels by
// its alignment).
using RowModel = std::function<void(uint32_t* expected, const uint32_t* s, int32_t n, const uint32_t* dst)>;

// Random rows of every length from 0 to 70 at four alignments, compared pixel by pixel with
// the model; the canaries around both rows must survive.
inline void CheckRandomRows(const RowRunner& run, const RowModel& model, uint32_t seed) {
    PixelSource pixels(seed);
    for (int32_t n = 0; n <= 70; ++n) {
        for (int misalign = 0; misalign < 4; ++misalign) {
            GuardedRow dst(n, misalign), src(n, (misalign + 1) % 4);
            std::vector<uint32_t> before(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i) {
                src.data()[i] = pixels.Next();
                before[i] = dst.data()[i] = pixels.Next();
            }
            std::vector<uint32_t> expected = before;
            model(expected.data(), src.data(), n, dst.data());
            run(dst.data(), src.data(), n);
            ASSERT_TRUE(dst.CanariesIntact()) << "length " << n;
            ASSERT_TRUE(src.CanariesIntact()) << "length " << n;
            for (int32_t i = 0; i < n; ++i)
                ASSERT_EQ(dst.data()[i], expected[i])
                    << "length " << n << " misalign " << misalign << " pixel " << i << std::hex << " d " << before[i]
                    << " s " << src.data()[i];
        }
    }
}

inline void CheckRandomRows(const RowRunner& run, const PixelModel& model, uint32_t seed) {
    CheckRandomRows(
        run,
        RowModel([&model](uint32_t* expected, const uint32_t* s, int32_t n, const uint32_t*) {
            for (int32_t i = 0; i < n; ++i) expected[i] = model(expected[i], s[i]);
        }),
        seed);
}

}  // namespace imaging_test
