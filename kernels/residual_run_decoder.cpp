#include "kernels/residual_run_decoder.h"

#include "foundation/binary_io.h"
#include "imaging/kernel_lookup_tables.h"

namespace {

constexpr uint32_t kMaxRunLengthBits = 24;
constexpr uint32_t kMaxRiceCode = 255;

// A little-endian bit cursor over a stream of known size. Bytes past the end read as 0, so a
// window may always be formed; Overrun tells whether a consumed bit lay past the end.
class BitReader {
public:
    BitReader(const uint8_t* stream, size_t size) : stream_(stream), size_(size) {}

    // The 32-bit word at the current byte, shifted so that the current bit is bit 0: at
    // least 25 bits of it are the stream's.
    uint32_t Window() const { return WordAt(byte_) >> bit_; }
    void Skip(uint32_t bits) {
        bit_ += bits;
        byte_ += bit_ >> 3;
        bit_ &= 7;
    }
    // Up to 24 bits.
    uint32_t Read(uint32_t bits) {
        const uint32_t value = Window() & ((1u << bits) - 1);
        Skip(bits);
        return value;
    }
    // The byte after the current word; reading goes on after it.
    uint32_t ReadByteAfterWord() {
        const uint32_t value = ByteAt(byte_ + 4);
        byte_ += 5;
        bit_ = 0;
        return value;
    }
    bool Overrun() const { return byte_ > size_ || (byte_ == size_ && bit_ != 0); }

private:
    uint8_t ByteAt(size_t at) const { return at < size_ ? stream_[at] : 0; }
    uint32_t WordAt(size_t at) const {
        if (at + 4 <= size_) return LoadLE32(stream_ + at);
        return uint32_t(ByteAt(at)) | uint32_t(ByteAt(at + 1)) << 8 | uint32_t(ByteAt(at + 2)) << 16 |
               uint32_t(ByteAt(at + 3)) << 24;
    }

    const uint8_t* stream_;
    size_t size_;
    size_t byte_ = 0;
    uint32_t bit_ = 0;
};

// The 0-based position of the lowest set bit of a non-zero word, by the 12-bit table.
struct TableScan {
    static uint32_t LowestSetBit(uint32_t word) {
        for (uint32_t shift = 0;; shift += 12)
            if (const uint32_t position = LowestBitTable[(word >> shift) & 0xFFF]) return shift + position - 1;
    }
};

struct BitScan {
    static uint32_t LowestSetBit(uint32_t word) { return uint32_t(__builtin_ctz(word)); }
};

struct WordOutput {
    uint32_t* out;
    void operator()(int32_t i, uint8_t value) const { out[i] = value; }
};

struct StridedOutput {
    uint8_t* out;
    void operator()(int32_t i, uint8_t value) const { out[4 * size_t(i)] = value; }
};

template <class Scan, class Output>
bool DecodeRuns(Output output, int32_t count, const uint8_t* stream, size_t streamSize) {
    BitReader in(stream, streamSize);
    bool valueRun = count > 0 && in.Read(1);
    uint32_t a = 0;  // sum of recent magnitudes
    int i = 3;       // position in the group of four
    for (int32_t done = 0; done < count; valueRun = !valueRun) {
        const uint32_t lead = in.Window();
        if (lead == 0) return false;  // more than 24 zero bits
        const uint32_t zeros = Scan::LowestSetBit(lead);
        if (zeros > kMaxRunLengthBits) return false;
        in.Skip(zeros + 1);
        const uint32_t length = (1u << zeros) + in.Read(zeros);
        if (in.Overrun() || length > uint32_t(count - done)) return false;
        const int32_t end = done + int32_t(length);
        if (!valueRun) {
            while (done < end) output(done++, 0);
            continue;
        }
        while (done < end) {
            const uint32_t k = DecoderRunTables[4 * a + uint32_t(i)];
            const uint32_t word = in.Window();
            uint32_t q;
            if (word == 0) {
                q = in.ReadByteAfterWord();
            } else {
                q = Scan::LowestSetBit(word);
                in.Skip(q + 1);
            }
            const uint32_t t = (q << k) + in.Read(k);
            if (t > kMaxRiceCode || in.Overrun()) return false;
            const uint32_t magnitude = (t >> 1) + 1;
            output(done++, uint8_t(t & 1 ? magnitude : 256 - magnitude));
            a += t >> 1;
            if (--i < 0) {
                a >>= 1;
                i = 3;
            }
        }
    }
    return true;
}

}  // namespace

bool DecodeResidualRuns(uint32_t* out, int32_t count, const uint8_t* stream, size_t streamSize) {
    return DecodeRuns<TableScan>(WordOutput{out}, count, stream, streamSize);
}

bool DecodeResidualRunsStrided(uint8_t* out, int32_t count, const uint8_t* stream, size_t streamSize) {
    return DecodeRuns<TableScan>(StridedOutput{out}, count, stream, streamSize);
}

bool DecodeResidualRunsScan(uint32_t* out, int32_t count, const uint8_t* stream, size_t streamSize) {
    return DecodeRuns<BitScan>(WordOutput{out}, count, stream, streamSize);
}

bool DecodeResidualRunsStridedScan(uint8_t* out, int32_t count, const uint8_t* stream, size_t streamSize) {
    return DecodeRuns<BitScan>(StridedOutput{out}, count, stream, streamSize);
}

void FillResidualRunKernels(PixelKernelTable& table) {
    table.formats.decoders.decodeResidualRuns = DecodeResidualRuns;
    table.formats.decoders.decodeResidualRunsStrided = DecodeResidualRunsStrided;
}

void OverrideResidualRunKernels(PixelKernelTable& table, uint32_t) {
    table.formats.decoders.decodeResidualRuns = DecodeResidualRunsScan;
    table.formats.decoders.decodeResidualRunsStrided = DecodeResidualRunsStridedScan;
}
