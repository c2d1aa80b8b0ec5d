// brovel-cdb: configuration-database images, sealed files and the LZSS codec, for
// authors and tests.
//   brovel-cdb dump FILE                 text dump of a "CDBD" image, bare or sealed
//   brovel-cdb seal IN OUT               IN sealed into OUT
//   brovel-cdb unseal IN OUT             the plain bytes of the sealed file IN
//   brovel-cdb lzss-encode IN OUT        IN compressed
//   brovel-cdb lzss-decode SIZE IN OUT   SIZE bytes expanded from IN
// Exit status: 0 done, 1 a file could not be read, understood or written, 2 bad usage.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/binary_io.h"
#include "foundation/buffer.h"
#include "foundation/cdb_node.h"
#include "foundation/class_guids.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/lzss.h"
#include "foundation/mem_stream.h"
#include "foundation/seal_stream.h"
#include "platform/atomic_file.h"
#include "tools/common/tool_input.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

// A file-level failure: one line naming the file and what is wrong.
int Fail(const std::string& file, const std::string& what) {
    // Returns the exit status, so a command can report and leave in one statement: return
    // Fail(...).
    std::fprintf(stderr, "brovel-cdb: %s: %s\n", file.c_str(), what.c_str());
    return kFailed;
}

int Usage() {
    std::fputs(
        "usage: brovel-cdb dump FILE\n"
        "       brovel-cdb seal IN OUT\n"
        "       brovel-cdb unseal IN OUT\n"
        "       brovel-cdb lzss-encode IN OUT\n"
        "       brovel-cdb lzss-decode SIZE IN OUT\n",
        stderr);
    return kUsage;
}

// The last step of the four commands that write a file; its result is the command's exit status.
// The file is replaced only here, after the conversion has succeeded, so bad input leaves an
// existing OUT alone.
int WriteOutput(const std::string& path, const void* data, size_t size) {
    std::string error;
    if (!platform::WriteFileAtomic(path, data, size, &error)) return Fail(path, error);
    return 0;
}

// Serves plain and sealed streams alike. The seek matters because a stream just written to stands
// at its end, where a read would find nothing.
Bytes Contents(GLibMemStream& stream) {
    Bytes bytes(stream.GetSize());
    stream.Seek(0);
    stream.Read(bytes.data(), uint32_t(bytes.size()));
    return bytes;
}

// The size test comes first, so that memcmp does not run past a file of fewer than 4 bytes.
bool StartsWithCDBD(const Bytes& bytes) { return bytes.size() >= 4 && std::memcmp(bytes.data(), "CDBD", 4) == 0; }

// Settles first whether the file is a bare image, which it uses as it is, or a sealed one, which
// it opens. Both then go through the same load, and the node tree writes its text into a memory
// stream before anything reaches standard output.
int Dump(const std::string& path) {
    Bytes file;
    std::string error;
    if (!ReadToolInput(path, file, error)) return Fail(path, error);
    Bytes image = file;
    if (!StartsWithCDBD(file)) {
        // A bare image has been ruled out here, so the file can only be a sealed one, and that
        // needs at least a whole header.
        if (file.size() < GLibSealStream::kHeaderSize) return Fail(path, "too short for a CDBD image or a sealed file");
        ref_ptr<GLibSealStream> sealed(new GLibSealStream);
        ref_ptr<GLibMemStream> source(new GLibMemStream(file.data(), uint32_t(file.size())));
        if (!sealed->LoadFrom(source.Get())) return Fail(path, "neither a CDBD image nor an intact sealed file");
        image = Contents(*sealed);
        // An intact sealed file may hold anything, so the mark is looked for again in its
        // contents.
        if (!StartsWithCDBD(image)) return Fail(path, "the sealed file does not hold a CDBD image");
    }
    ref_ptr<IGCDBNode> root = NewCDBNode();
    if (!root.IsValid()) return Fail(path, "cannot make a database node");
    ref_ptr<GLibMemStream> in(new GLibMemStream(image.data(), uint32_t(image.size())));
    // Load reports failure as 0. Nothing has been printed yet, so a damaged image gives no partial
    // dump.
    if (root->Load(in.Get()) == 0) return Fail(path, "damaged CDBD image (sizes, entries, names or values out of bounds)");
    ref_ptr<GLibMemStream> text(new GLibMemStream);
    root->Dump(text.Get(), 0);
    const Bytes out = Contents(*text);
    // stdout is buffered, so a full disk or a closed pipe may show only at the flush; without it
    // the command could report success for lost output.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        return Fail("standard output", std::strerror(errno));
    return 0;
}

// Fills a sealed stream with the file's bytes, has it write its sealed form into a memory stream,
// and saves that. Unseal is the way back.
int Seal(const std::string& inPath, const std::string& outPath) {
    Bytes plain;
    std::string error;
    if (!ReadToolInput(inPath, plain, error)) return Fail(inPath, error);
    if (plain.empty()) return Fail(inPath, "empty: a sealed file holds at least one byte");
    // The file's bytes exactly, without the zeros a new sealed stream starts with.
    ref_ptr<GLibSealStream> sealed(new GLibSealStream);
    sealed->Clear();
    sealed->Write(plain.data(), uint32_t(plain.size()));
    ref_ptr<GLibMemStream> image(new GLibMemStream);
    if (sealed->WriteTo(image.Get()) == 0) return Fail(inPath, "cannot be sealed");
    const Bytes out = Contents(*image);
    return WriteOutput(outPath, out.data(), out.size());
}

// Gets the content from the sealed stream but its exact length from the file's own header, because
// the stream alone cannot tell padding from zeros that belong to the content.
int Unseal(const std::string& inPath, const std::string& outPath) {
    Bytes file;
    std::string error;
    if (!ReadToolInput(inPath, file, error)) return Fail(inPath, error);
    if (file.size() < GLibSealStream::kHeaderSize) return Fail(inPath, "too short for a sealed file");
    ref_ptr<GLibSealStream> sealed(new GLibSealStream);
    ref_ptr<GLibMemStream> source(new GLibMemStream(file.data(), uint32_t(file.size())));
    if (!sealed->LoadFrom(source.Get())) return Fail(inPath, "not an intact sealed file (bad size, body or checksum)");
    // The stream pads short content with zeros; the header's plain size is the content.
    uint8_t header[GLibSealStream::kHeaderSize];
    // The header is decoded in place, so this works on a copy and leaves the file's bytes as they
    // were read.
    std::memcpy(header, file.data(), sizeof header);
    GLibSealStream::ExchangeHeader(header);
    Bytes plain = Contents(*sealed);
    // The plain size is a little-endian 32-bit number at byte 12 of the decoded header. If it says
    // 3 and the stream holds 8 bytes, the last 5 are dropped.
    plain.resize(LoadLE32(header + 12));
    return WriteOutput(outPath, plain.data(), plain.size());
}

int LzssEncode(const std::string& inPath, const std::string& outPath) {
    Bytes plain;
    std::string error;
    if (!ReadToolInput(inPath, plain, error)) return Fail(inPath, error);
    // Empty input becomes an empty file without calling the codec; LzssDecode with SIZE 0 turns it
    // back.
    if (plain.empty()) return WriteOutput(outPath, nullptr, 0);
    GLibLZSS codec;
    uint8_t* packed = nullptr;
    uint32_t size = 0;
    if (codec.Encode(plain.data(), uint32_t(plain.size()), &packed, &size, true) != kGOk)
        return Fail(inPath, "cannot be compressed");
    // The codec hands over an array that the caller must free. The owner lives until WriteOutput
    // has returned, so the bytes stay valid while they are written.
    std::unique_ptr<uint8_t[]> owned(packed);
    return WriteOutput(outPath, packed, size);
}

// Takes decimal digits only: no sign, space or suffix, and not an empty text. The limit is tested
// after each digit, so value cannot overflow its 64 bits however long the text is: 4294967295
// passes, 4294967296 is refused. size is set only on success.
bool ParseSize(const char* text, uint32_t& size) {
    if (!*text) return false;
    uint64_t value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + uint64_t(*p - '0');
        if (value > UINT32_MAX) return false;
    }
    size = uint32_t(value);
    return true;
}

// SIZE comes from the command line because LzssEncode adds no length of its own to what the codec
// gives it.
int LzssDecode(const char* sizeText, const std::string& inPath, const std::string& outPath) {
    uint32_t size = 0;
    if (!ParseSize(sizeText, size)) {
        std::fprintf(stderr, "brovel-cdb: SIZE must be a decimal byte count below 4 GB, not \"%s\"\n", sizeText);
        return kUsage;
    }
    Bytes packed;
    std::string error;
    if (!ReadToolInput(inPath, packed, error)) return Fail(inPath, error);
    // Tested after the read, so an IN that cannot be read is an error even when no bytes are
    // wanted.
    if (size == 0) return WriteOutput(outPath, nullptr, 0);
    GLibLZSS codec;
    uint8_t* plain = nullptr;
    if (codec.DecodeLength(packed.data(), uint32_t(packed.size()), &plain, size, nullptr, true) != kGOk)
        return Fail(inPath, "LZSS data ends before " + std::to_string(size) + " bytes");
    std::unique_ptr<uint8_t[]> owned(plain);
    return WriteOutput(outPath, plain, size);
}

}  // namespace

// Registers the classes before any command runs, since Dump builds its nodes through the manager,
// which lives until main returns.
int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    // Binary items are made through the interface manager.
    GLibInterfaceMng manager;
    (void)GetInterfaceMng()->RegisterFactory(kClassGLibBuffer, new GLibFactory<GLibBuffer>);  // infallible
    (void)GetInterfaceMng()->RegisterFactory(kClassGLibCDBNode, new GLibFactory<GLibCDBNode>);  // infallible

    // argc counts the program and the command name too, so "dump FILE" makes 3. A known command
    // with the wrong number of arguments matches no line and ends in Usage.
    if (command == "dump" && argc == 3) return Dump(argv[2]);
    if (command == "seal" && argc == 4) return Seal(argv[2], argv[3]);
    if (command == "unseal" && argc == 4) return Unseal(argv[2], argv[3]);
    if (command == "lzss-encode" && argc == 4) return LzssEncode(argv[2], argv[3]);
    if (command == "lzss-decode" && argc == 5) return LzssDecode(argv[2], argv[3], argv[4]);
    return Usage();
}
