// The "CDBD" image of a configuration-database node: a 16-byte header (magic, entry
// count N, table size T = 24 N + name bytes, data size D), N entries of 24 bytes in
// pre-order (name offset, reserved, parent index, type, data offset, data size), the
// zero-terminated names, then the item values. All integers little-endian.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/binary_io.h"
#include "foundation/cdb_data_items.h"
#include "foundation/cdb_node.h"
#include "foundation/error_report.h"
#include "foundation/mem_stream.h"

namespace {

constexpr uint8_t kMagic[4] = {'C', 'D', 'B', 'D'};
constexpr uint32_t kHeaderSize = 16;
constexpr uint32_t kEntrySize = 24;

struct SaveEntry {
    int32_t parent;
    int32_t type;
    std::string_view name;
    IGCDBData* item;  // null for nodes
};

// Entries in pre-order: a node, its items, then the subtree of each child. The walk keeps
// its own stack, so a deep tree costs memory, never the call stack. False for a tree
// deeper than an image may be. The maps come from the node, which builds a deferred copy
// before it hands them out.
template <class ItemsOf, class ChildrenOf>
bool CollectEntries(GLibCDBNode* top, std::vector<SaveEntry>& entries, ItemsOf itemsOf, ChildrenOf childrenOf) {
    // A child's key is its name (a node cannot be renamed); an item's need not be.
    struct Pending {
        GLibCDBNode* node;
        std::string_view name;
        int32_t parent;  // entry index of the node holding it
        uint32_t depth;
    };
    std::vector<Pending> pending{{top, {}, -1, 0}};
    while (!pending.empty()) {
        const Pending at = pending.back();
        pending.pop_back();
        // The top node's entry is the caller's (index 0).
        if (at.node != top) entries.push_back({at.parent, kCDBNodeType, at.name, nullptr});
        const auto index = int32_t(entries.size() - 1);
        for (auto& [key, item] : itemsOf(at.node)) entries.push_back({index, item->GetType(), item->GetName(), item.Get()});
        const size_t first = pending.size();
        for (auto& [key, child] : childrenOf(at.node)) pending.push_back({child.Get(), key.GetName(), index, at.depth + 1});
        if (pending.size() > first && at.depth == GLibCDBNode::kMaxDepth) return false;
        // Taken from the back, so turned round: the first child's subtree comes out first.
        std::reverse(pending.begin() + std::ptrdiff_t(first), pending.end());
    }
    return true;
}

void WriteValue(ByteWriter& out, IGCDBData* item, int32_t type) {
    switch (type) {
        case kCDBLong: out.I32(static_cast<IGCDBDataLong*>(item)->GetValue()); break;
        case kCDBLongArray: {
            auto* array = static_cast<IGCDBDataLongArray*>(item);
            const uint32_t count = array->GetCount();
            out.U32(count);
            for (uint32_t i = 0; i < count; ++i) out.I32(array->GetAt(int32_t(i)));
            break;
        }
        case kCDBString: {
            const char* text = static_cast<IGCDBDataString*>(item)->GetString();
            const auto length = uint32_t(std::strlen(text));
            out.U32(length);
            out.Bytes(text, length);
            break;
        }
        case kCDBStringArray: {
            auto* array = static_cast<IGCDBDataStringArray*>(item);
            const uint32_t count = array->GetCount();
            out.U32(count);
            for (uint32_t i = 0; i < count; ++i) {
                const char* text = array->GetAt(int32_t(i));
                const auto length = uint32_t(std::strlen(text));
                out.U32(length);
                out.Bytes(text, length);
            }
            break;
        }
        case kCDBBinary: {
            auto* binary = static_cast<IGCDBDataBinary*>(item);
            out.U32(binary->GetSize());
            out.Bytes(binary->GetData(), binary->GetSize());
            break;
        }
        default:
            // "GLibCDBNode::Save 存在してはいけないデータタイプ %08x": a data type that must not exist
            FatalError("CDB",
                       "GLibCDBNode::Save \x91\xb6\x8d\xdd\x82\xb5\x82\xc4\x82\xcd\x82\xa2\x82\xaf\x82\xc8\x82\xa2\x83"
                       "f\x81[\x83^\x83^\x83"
                       "C\x83v %08x",
                       unsigned(type));
    }
}

struct LoadEntry {
    uint32_t nameOffset;
    int32_t parent;
    int32_t type;
    uint32_t dataOffset;
    uint32_t dataSize;
    std::string_view name;
};

bool IsKnownType(int32_t type) {
    switch (type) {
        case kCDBNodeType:
        case 0:
        case kCDBLong:
        case kCDBLongArray:
        case kCDBString:
        case kCDBStringArray:
        case kCDBBinary: return true;
        default: return false;
    }
}

// Checks every entry against the areas it points into, before anything is built: names
// inside the name area and zero-terminated, known types, parents that are node entries,
// and chains that end at a root entry within the depth limit. Fills in the names. Values
// are checked as they are read.
bool CheckEntries(std::vector<LoadEntry>& entries, const uint8_t* names, uint32_t namesSize) {
    const auto count = uint32_t(entries.size());
    for (LoadEntry& e : entries) {
        if (!IsKnownType(e.type)) return false;
        if (e.nameOffset >= namesSize) return false;
        const auto* start = names + e.nameOffset;
        const auto* end = static_cast<const uint8_t*>(std::memchr(start, 0, namesSize - e.nameOffset));
        if (!end) return false;
        e.name = std::string_view(reinterpret_cast<const char*>(start), size_t(end - start));
        const bool isRoot = e.type == kCDBNodeType && e.parent == -1;
        if (isRoot) continue;
        if (e.parent < 0 || uint32_t(e.parent) >= count || entries[size_t(e.parent)].type != kCDBNodeType) return false;
        if (!keyName::IsValid(e.name)) return false;
    }
    // Depth of every node entry; a chain longer than the entries has a cycle.
    std::vector<uint32_t> depth(count, UINT32_MAX);
    std::vector<uint32_t> chain;
    for (uint32_t i = 0; i < count; ++i) {
        if (entries[i].type != kCDBNodeType) continue;
        chain.clear();
        uint32_t at = i;
        while (depth[at] == UINT32_MAX && entries[at].parent != -1) {
            if (chain.size() > count) return false;
            chain.push_back(at);
            at = uint32_t(entries[at].parent);
        }
        uint32_t d = depth[at] == UINT32_MAX ? 0 : depth[at];
        depth[at] = d;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (++d > GLibCDBNode::kMaxDepth) return false;
            depth[*it] = d;
        }
    }
    return true;
}

// A stored text ends at its first zero byte, if any.
std::string TextUpToZero(const uint8_t* bytes, uint32_t length) {
    if (length == 0) return std::string();
    const auto* text = reinterpret_cast<const char*>(bytes);
    return std::string(text, strnlen(text, length));
}

// Reads one value from the data area at the entry's offset; false when the value runs
// past the area or holds more elements than the area could.
bool ReadValue(ByteReader& in, IGCDBData* item) {
    switch (item->GetType()) {
        case kCDBLong: {
            int32_t value;
            if (!in.ReadI32(value)) return false;
            return GSucceeded(static_cast<IGCDBDataLong*>(item)->SetValue(value));
        }
        case kCDBLongArray: {
            uint32_t count;
            if (!in.ReadU32(count) || count > in.Remaining() / 4 || count > uint32_t(kCDBMaxArrayCount)) return false;
            auto* array = static_cast<IGCDBDataLongArray*>(item);
            for (uint32_t i = 0; i < count; ++i) {
                int32_t value = 0;
                in.ReadI32(value);
                if (GFailed(array->SetAt(value, int32_t(i)))) return false;
            }
            return true;
        }
        case kCDBString: {
            uint32_t length;
            const uint8_t* bytes;
            if (!in.ReadU32(length) || !in.ReadBytes(length, bytes)) return false;
            return GSucceeded(static_cast<IGCDBDataString*>(item)->SetString(TextUpToZero(bytes, length).c_str()));
        }
        case kCDBStringArray: {
            uint32_t count;
            if (!in.ReadU32(count) || count > in.Remaining() / 4 || count > uint32_t(kCDBMaxArrayCount)) return false;
            auto* array = static_cast<IGCDBDataStringArray*>(item);
            for (uint32_t i = 0; i < count; ++i) {
                uint32_t length;
                const uint8_t* bytes;
                if (!in.ReadU32(length) || !in.ReadBytes(length, bytes)) return false;
                if (GFailed(array->SetAt(TextUpToZero(bytes, length).c_str(), int32_t(i)))) return false;
            }
            return true;
        }
        case kCDBBinary: {
            uint32_t size = 0;
            const uint8_t* bytes = nullptr;
            // Without even the size field the item reads nothing and holds an empty buffer.
            if (in.Remaining() >= 4) {
                in.ReadU32(size);
                if (!in.ReadBytes(size, bytes)) return false;
            }
            ref_ptr<IGBuffer> buffer = NewBufferWith(bytes, size);
            if (!buffer.IsValid()) return false;
            return GSucceeded(static_cast<IGCDBDataBinary*>(item)->SetBuffer(buffer.Get()));
        }
        default: return false;
    }
}

// "GLibCDBNode::Load データエラー(...)": the image is unusable
#define CDB_LOAD_ERROR(which) "GLibCDBNode::Load \x83" "f\x81[\x83^\x83G\x83\x89\x81[(" which ")"

}  // namespace

bool GLibCDBNode::WriteImage(IGCDBNode* node, std::vector<uint8_t>& image) {
    // Every node is one of ours: the class GUID makes no other.
    auto* top = dynamic_cast<GLibCDBNode*>(node);
    if (!top) return false;
    // Kept between calls: a page's copy is a small tree, written many times a second, and
    // its walk should not cost more allocations than the image itself.
    static thread_local std::vector<SaveEntry> kept;
    std::vector<SaveEntry>& entries = kept;
    entries.assign(1, {-1, kCDBNodeType, top->name_, nullptr});
    if (!CollectEntries(
            top, entries, [](GLibCDBNode* n) -> DataMap& { return n->Data(); },
            [](GLibCDBNode* n) -> ChildMap& { return n->Children(); }))
        return false;
    const auto count = uint32_t(entries.size());
    size_t namesSize = 0;
    for (const SaveEntry& e : entries) namesSize += e.name.size() + 1;
    const size_t tableSize = size_t(count) * kEntrySize + namesSize;
    const size_t dataStart = kHeaderSize + tableSize;

    image.clear();
    image.reserve(dataStart + size_t(count) * 16);  // a typical value
    // Zero-filled, so every name comes with its terminator.
    image.resize(dataStart);
    std::memcpy(image.data(), kMagic, 4);
    StoreLE32(image.data() + 4, count);
    StoreLE32(image.data() + 8, uint32_t(tableSize));
    uint32_t nameOffset = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* entry = image.data() + kHeaderSize + size_t(i) * kEntrySize;
        const std::string_view name = entries[i].name;
        std::memcpy(image.data() + kHeaderSize + size_t(count) * kEntrySize + nameOffset, name.data(), name.size());
        const auto length = uint32_t(name.size() + 1);
        StoreLE32(entry + 0, nameOffset);
        StoreLE32(entry + 4, 0);
        StoreLE32(entry + 8, uint32_t(entries[i].parent));
        StoreLE32(entry + 12, uint32_t(entries[i].type));
        StoreLE32(entry + 16, 0);
        StoreLE32(entry + 20, 0);
        nameOffset += length;
    }
    ByteWriter out(image);
    for (uint32_t i = 0; i < count; ++i) {
        if (!entries[i].item) continue;
        const auto offset = uint32_t(out.Size() - dataStart);
        WriteValue(out, entries[i].item, entries[i].type);
        const size_t entry = kHeaderSize + size_t(i) * kEntrySize;
        out.PatchU32(entry + 16, offset);
        out.PatchU32(entry + 20, uint32_t(out.Size() - dataStart) - offset);
    }
    out.PatchU32(12, uint32_t(out.Size() - dataStart));
    return true;
}

uint32_t GLibCDBNode::Save(IGStream* stream) {
    std::vector<uint8_t> image;
    if (!stream || !WriteImage(this, image)) return 0;
    return stream->Write(image.data(), uint32_t(image.size()));
}

uint32_t GLibCDBNode::Load(IGStream* stream) {
    Empty();
    if (!stream) return 0;
    const uint32_t start = stream->Tell();
    uint8_t header[kHeaderSize];
    if (stream->Read(header, kHeaderSize) != kHeaderSize) {
        DebugLog("CDB", CDB_LOAD_ERROR("0"));
        return 0;
    }
    if (std::memcmp(header, kMagic, 4) != 0) {
        DebugLog("CDB", CDB_LOAD_ERROR("0-1"));
        return 0;
    }
    const uint32_t count = LoadLE32(header + 4);
    const uint32_t tableSize = LoadLE32(header + 8);
    const uint32_t dataSize = LoadLE32(header + 12);
    const uint32_t here = stream->Tell();
    const uint32_t size = stream->GetSize();
    const uint64_t available = size > here ? size - here : 0;
    if (tableSize > available) {
        DebugLog("CDB", CDB_LOAD_ERROR("1"));
        return 0;
    }
    // Sizes from the file are held against what the stream holds before allocating.
    if (dataSize > available - tableSize) return 0;

    std::vector<uint8_t> body(size_t(tableSize) + dataSize);
    if (stream->Read(body.data(), uint32_t(body.size())) != body.size()) {
        DebugLog("CDB", CDB_LOAD_ERROR("1"));
        return 0;
    }
    if (!BuildFromImage(count, body.data(), tableSize, body.data() + tableSize, dataSize)) return 0;
    const uint32_t length = kHeaderSize + tableSize + dataSize;
    stream->Seek(start + length);
    return length;
}

void GLibCDBNode::BuildDeferred() {
    const CopyImage held = std::move(deferred_);
    deferred_.reset();
    const uint8_t* image = held->data();
    const uint32_t tableSize = LoadLE32(image + 8);
    // The image was written by WriteImage, so it always builds.
    BuildFromImage(LoadLE32(image + 4), image + kHeaderSize, tableSize, image + kHeaderSize + tableSize,
                   LoadLE32(image + 12), true);
}

bool GLibCDBNode::BuildFromImage(uint32_t count, const uint8_t* table, uint32_t tableSize, const uint8_t* data,
                                 uint32_t dataSize, bool own) {
    if (uint64_t(count) * kEntrySize > tableSize) return false;
    // Kept between calls, as in WriteImage; nothing below builds another image meanwhile.
    static thread_local std::vector<LoadEntry> entries;
    static thread_local std::vector<GLibCDBNode*> nodes;
    entries.assign(count, LoadEntry{});
    ByteReader reader(table, tableSize);
    for (LoadEntry& e : entries) {
        reader.ReadU32(e.nameOffset);
        reader.Skip(4);
        reader.ReadI32(e.parent);
        reader.ReadI32(e.type);
        reader.ReadU32(e.dataOffset);
        reader.ReadU32(e.dataSize);
    }
    const uint32_t namesStart = count * kEntrySize;
    if (own) {
        for (LoadEntry& e : entries) e.name = reinterpret_cast<const char*>(table + namesStart + e.nameOffset);
    } else if (!CheckEntries(entries, table + namesStart, tableSize - namesStart)) {
        return false;
    }

    // Place the nodes; CheckEntries made sure every chain ends at a root entry.
    nodes.assign(count, nullptr);
    std::vector<uint32_t> pending;
    for (uint32_t i = 0; i < count; ++i) {
        if (entries[i].type != kCDBNodeType) continue;
        uint32_t at = i;
        while (!nodes[at] && entries[at].parent != -1) {
            pending.push_back(at);
            at = uint32_t(entries[at].parent);
        }
        if (!nodes[at]) nodes[at] = this;
        while (!pending.empty()) {
            const uint32_t next = pending.back();
            pending.pop_back();
            // Children in an image of ours have names of their own (they were keys).
            GLibCDBNode* parent = nodes[uint32_t(entries[next].parent)];
            nodes[next] = own ? parent->MakeChild(entries[next].name) : parent->ChildNamed(entries[next].name);
        }
    }
    for (const LoadEntry& e : entries) {
        if (e.type == kCDBNodeType || e.type == 0) continue;
        IGCDBData* item = nodes[uint32_t(e.parent)]->DataNamed(e.name, e.type);
        // Nothing is read from outside the data area: a value that would need to counts as
        // one that disagrees with its entry.
        bool agrees = false;
        if (e.dataOffset <= dataSize) {
            ByteReader value(data + e.dataOffset, dataSize - e.dataOffset);
            agrees = ReadValue(value, item) && value.Position() == e.dataSize;
        }
        if (!agrees) {
            // "データエラー発生 :at %s": a value disagrees with its entry; the items before
            // it stay, the rest is skipped, and the image still counts as read
            DebugLog("CDB", "\x83" "f\x81[\x83^\x83G\x83\x89\x81[\x94\xad\x90\xb6 :at %s", item->GetName());
            break;
        }
    }
    return true;
}

uint32_t GLibCDBNode::SaveToBuffer(ref_ptr<IGBuffer>& out) {
    // Kept between calls, as in WriteImage: the buffer takes its own copy.
    static thread_local std::vector<uint8_t> image;
    if (!WriteImage(this, image)) image.clear();
    out = NewBufferWith(image.data(), uint32_t(image.size()));
    return out.IsValid() ? uint32_t(image.size()) : 0;
}

uint32_t GLibCDBNode::LoadFromBuffer(IGBuffer* buffer) {
    if (!buffer) {
        Empty();
        return 0;
    }
    ref_ptr<GLibMemStream> image(new GLibMemStream(buffer->GetData(), buffer->GetSize()));
    return Load(image.Get());
}
