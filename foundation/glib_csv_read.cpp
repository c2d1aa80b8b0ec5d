/*
 * Holds a table of typed cells loaded from a packed image or from text, writes the packed image,
 * and answers lookups by column and row. Load picks the form by its leading bytes: LoadBinary
 * decompresses and checks a packed table, while Parser walks text twice. Both fill the same row
 * records, cell records and text pool, and a failed load leaves the table cleared. The getters go
 * through CellAt and convert by cell type, relying on offsets established at load time without
 * checking them again.
 */
#include "foundation/glib_csv_read.h"

#include <cmath>
#include <cstring>

#include "foundation/binary_io.h"
#include "foundation/decimal_text.h"
#include "foundation/glib_csv_read_parser.h"
#include "foundation/ig_stream_mng.h"
#include "foundation/lzss.h"
#include "foundation/mem_stream.h"
#include "foundation/seal_stream.h"

namespace {

// The zero fourth byte is compared too, so text that merely begins with the letters "BCS" is still
// parsed as text.
constexpr char kPackedMagic[4] = {'B', 'C', 'S', '\0'};
// The magic and five 32-bit fields: 4 + 5 * 4 = 24 bytes.
constexpr uint32_t kPackedHeaderSize = 24;
// Rows and cells both take 8 bytes: a row is two 32-bit values, a cell is a type byte, three
// padding bytes and a 32-bit value.
constexpr uint32_t kRecordSize = 8;

float RealOf(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

// Drops the end record as well, so rows_ is empty afterwards; lookups stay in bounds because
// rowCount_ is then 0.
void GLibCsvRead::Clear() {
    maxColumnCount_ = rowCount_ = cellCount_ = 0;
    pool_.clear();
    rows_.clear();
    cells_.clear();
}

bool GLibCsvRead::LoadFile(const char* path) {
    ref_ptr<IGStream> stream = OpenStream(path);
    return stream.IsValid() && Load(stream.Get());
}

bool GLibCsvRead::Load(IGStream* stream) {
    Clear();
    if (!stream) return false;
    const uint32_t end = stream->GetSize(), at = stream->Tell();
    // A position at or past the end counts as no data; the plain subtraction would wrap to a huge
    // size.
    const uint32_t size = end > at ? end - at : 0;
    // The extra byte leaves room for a terminator after a full read, which the strlen below
    // depends on.
    std::vector<uint8_t> data(size_t(size) + 1, 0);
    const uint32_t got = stream->Read(data.data(), size);
    data[got] = 0;
    if (got >= kPackedHeaderSize && std::memcmp(data.data(), kPackedMagic, sizeof kPackedMagic) == 0) {
        // A packed table that does not check out is damaged, not text.
        if (LoadBinary(data.data(), got)) return true;
        Clear();
        return false;
    }
    // The text ends at its first zero byte.
    const std::string_view text(reinterpret_cast<const char*>(data.data()), std::strlen(reinterpret_cast<const char*>(data.data())));
    Parser parser(*this, text);
    // The counting pass must come first: it sizes the vectors that the filling pass writes into by
    // index.
    if (parser.Run(false) && parser.Run(true)) return true;
    Clear();
    return false;
}

// Fills the table from header, row records, cell records and sealed text pool, in that order. It
// may return false with the vectors partly filled, so the caller has to clear the table on
// failure.
bool GLibCsvRead::LoadBinary(const uint8_t* data, uint32_t size) {
    ByteReader header(data, kPackedHeaderSize);
    uint32_t magic, payloadSize, records, maxColumns, cellCount, poolSize;
    header.ReadU32(magic);
    header.ReadU32(payloadSize);
    header.ReadU32(records);
    header.ReadU32(maxColumns);
    header.ReadU32(cellCount);
    header.ReadU32(poolSize);
    if (header.Failed() || records == 0) return false;

    // No payload can be larger than its compressed bytes could expand to.
    const uint32_t packed = size - kPackedHeaderSize;
    // An image that is only a header has packed == 0, which makes the limit 0 and refuses any
    // payload.
    if (payloadSize == 0 || payloadSize > GLibLZSS::kMaxExpansion * packed) return false;
    std::vector<uint8_t> payload(payloadSize);
    uint8_t* out = payload.data();
    GLibLZSS codec;
    if (codec.DecodeLength(data + kPackedHeaderSize, packed, &out, payloadSize, nullptr, false) != kGOk) return false;

    ByteReader in(payload.data(), payload.size());
    // The product is taken in 64 bits: 0x20000000 records times 8 would wrap to 0 in 32 bits and
    // pass, and the resize would then ask for far more than the data holds.
    if (uint64_t(records) * kRecordSize > in.Remaining()) return false;
    rows_.resize(records);
    for (CsvRow& row : rows_) {
        in.ReadU32(row.cellCount);
        in.ReadU32(row.firstCell);
    }
    if (uint64_t(cellCount) * kRecordSize > in.Remaining()) return false;
    cells_.resize(cellCount);
    for (CsvCell& cell : cells_) {
        const uint8_t* type = nullptr;
        if (!in.ReadBytes(1, type)) return false;
        in.Skip(3);
        in.ReadU32(cell.value);
        cell.type = *type;
    }
    if (in.Failed()) return false;

    ref_ptr<GLibMemStream> rest(new GLibMemStream(payload.data() + in.Position(), uint32_t(in.Remaining())));
    ref_ptr<GLibSealStream> sealed(new GLibSealStream);
    // The pool size comes from the header, so it is held against what the sealed stream really
    // contains before the pool is allocated.
    if (!sealed->LoadFrom(rest.Get()) || poolSize > sealed->GetSize()) return false;
    pool_.resize(poolSize);
    if (sealed->Read(pool_.data(), poolSize) != poolSize) return false;

    maxColumnCount_ = maxColumns;
    // A table of 3 rows is stored as 4 records.
    rowCount_ = records - 1;  // the last record only marks the end
    cellCount_ = cellCount;
    return CheckLoaded();
}

// Every row must address cells that exist, and every text must start inside the pool and
// end at a zero byte in it.
bool GLibCsvRead::CheckLoaded() const {
    for (const CsvRow& row : rows_) {
        // Added in 64 bits, since firstCell 0xFFFFFFFF plus 2 cells would wrap to 1 and look
        // valid.
        if (uint64_t(row.firstCell) + row.cellCount > cellCount_) return false;
        if (row.cellCount > maxColumnCount_) return false;
    }
    // LoadBinary has refused zero records, so back() exists here.
    if (rows_.back().cellCount != 0) return false;
    // One zero byte at the very end is enough: a text starting anywhere in the pool then meets a
    // terminator before the pool runs out.
    const bool terminated = !pool_.empty() && pool_.back() == '\0';
    for (const CsvCell& cell : cells_) {
        if (cell.type > kText) return false;
        if (cell.type == kText && (!terminated || cell.value >= pool_.size())) return false;
    }
    return true;
}

// Builds the payload in the order LoadBinary reads it, compresses it and writes it behind an
// uncompressed header. The sizes in the header are those before compression, and the row count
// includes the end record.
bool GLibCsvRead::SaveBinary(IGStream* stream) const {
    if (!stream) return false;
    std::vector<uint8_t> payload;
    ByteWriter out(payload);
    for (const CsvRow& row : rows_) {
        out.U32(row.cellCount);
        out.U32(row.firstCell);
    }
    for (const CsvCell& cell : cells_) {
        out.Byte(cell.type);
        out.Byte(0);
        out.Byte(0);
        out.Byte(0);
        out.U32(cell.value);
    }
    ref_ptr<GLibSealStream> sealed(new GLibSealStream);
    if (!pool_.empty()) sealed->Write(pool_.data(), uint32_t(pool_.size()));
    ref_ptr<GLibMemStream> image(new GLibMemStream);
    sealed->WriteTo(image.Get());
    const size_t imageStart = payload.size();
    payload.resize(imageStart + image->GetSize());
    // Writing left the image's position behind its data, so it is rewound before being copied into
    // the payload.
    image->Seek(0);
    image->Read(payload.data() + imageStart, image->GetSize());

    std::vector<uint8_t> header;
    ByteWriter head(header);
    head.Bytes(kPackedMagic, sizeof kPackedMagic);
    head.U32(uint32_t(payload.size()));
    head.U32(uint32_t(rows_.size()));
    head.U32(maxColumnCount_);
    head.U32(cellCount_);
    head.U32(uint32_t(pool_.size()));

    GLibLZSS codec;
    uint8_t* compressed = nullptr;
    uint32_t compressedSize = 0;
    codec.EncodeBounded(payload.data(), &compressed, uint32_t(payload.size()), &compressedSize, true);
    bool written = stream->Write(header.data(), uint32_t(header.size())) == header.size();
    if (compressed) written = written && stream->Write(compressed, compressedSize) == compressedSize;
    // The encoder hands over an array that this method must free, whether or not the writes
    // succeeded.
    delete[] compressed;
    return written;
}

// The one bounds check behind the cell getters. Negative indices are refused before the casts to
// unsigned, and comparing with rowCount_ keeps the end record out of reach. The pointer is valid
// only until the table is cleared or reloaded.
const GLibCsvRead::CsvCell* GLibCsvRead::CellAt(int32_t column, int32_t row) const {
    if (row < 0 || uint32_t(row) >= rowCount_ || column < 0) return nullptr;
    const CsvRow& r = rows_[size_t(row)];
    if (uint32_t(column) >= r.cellCount) return nullptr;
    return &cells_[size_t(r.firstCell) + uint32_t(column)];
}

uint32_t GLibCsvRead::GetColumnCount(int32_t row) const {
    if (row < 0 || uint32_t(row) >= rowCount_) return 0;
    return rows_[size_t(row)].cellCount;
}

uint8_t GLibCsvRead::GetCellType(int32_t column, int32_t row) const {
    const CsvCell* cell = CellAt(column, row);
    return cell ? cell->type : uint8_t(kEmpty);
}

std::string GLibCsvRead::GetString(int32_t column, int32_t row) const {
    const CsvCell* cell = CellAt(column, row);
    if (!cell) return std::string();
    switch (cell->type) {
        // The value is stored unsigned, so the cast restores the sign: 0xFFFFFFFF reads as -1.
        case kInteger: return std::to_string(int32_t(cell->value));
        case kReal: return FormatFixed6(RealOf(cell->value));
        case kText: return std::string(pool_.data() + cell->value);
        default: return std::string();
    }
}

int32_t GLibCsvRead::GetInt(int32_t column, int32_t row) const {
    const CsvCell* cell = CellAt(column, row);
    if (!cell) return 0;
    switch (cell->type) {
        case kInteger: return int32_t(cell->value);
        case kReal: {
            // Truncation towards zero, kept inside the 32-bit range (and NaN as 0).
            const double real = RealOf(cell->value);
            if (std::isnan(real)) return 0;
            // Converting an out-of-range double to an integer is undefined, so both ends are
            // clamped first. The lower bound is one below INT32_MIN because anything above it
            // still truncates into range.
            if (real <= -2147483649.0) return INT32_MIN;
            if (real >= 2147483648.0) return INT32_MAX;
            return int32_t(real);
        }
        case kText: return ParseLeadingInt(pool_.data() + cell->value);
        default: return 0;
    }
}

float GLibCsvRead::GetFloat(int32_t column, int32_t row) const {
    const CsvCell* cell = CellAt(column, row);
    if (!cell) return 0;
    switch (cell->type) {
        case kInteger: return float(int32_t(cell->value));
        case kReal: return RealOf(cell->value);
        case kText: return float(ParseLeadingDouble(pool_.data() + cell->value));
        default: return 0;
    }
}
