#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/buffer.h"
#include "foundation/cdb_data.h"
#include "foundation/cdb_key.h"
#include "foundation/counted_ref.h"
#include "foundation/stream.h"

// Iteration handles over a node's children and items; freed with the matching operation.
struct CDBChildIterator;
struct CDBDataIterator;

// A node of the configuration database: a name, child nodes and typed data items, all
// addressed by paths relative to a node (see cdb_path.h). Nodes and items handed out are
// borrowed: they stay valid while the tree holds them. Statuses are 0 or kGFail.
class IGCDBNode : public IUnknown {
public:
    virtual const char* GetName() = 0;
    virtual IGCDBNode* GetParent() = 0;
    // Walks the path; null when a node is missing.
    virtual IGCDBNode* GetNode(const char* path) = 0;
    // Walks the path, creating missing nodes.
    virtual IGCDBNode* GetOrCreateNode(const char* path) = 0;
    virtual IGCDBNode* GetRoot() = 0;
    // kGFail when a node on the path is missing.
    [[nodiscard]] virtual GResult RemoveNode(const char* path) = 0;
    // Replaces this node's items and children with a deep copy of the source's.
    [[nodiscard]] virtual GResult CopyFrom(IGCDBNode* source) = 0;
    virtual IGCDBData* FindData(const char* path) = 0;
    // 0 also when nothing was removed.
    [[nodiscard]] virtual GResult RemoveData(const char* path) = 0;
    // Find or make: an item of another type under the name is replaced by a new one.
    virtual IGCDBDataLong* GetLongData(const char* path) = 0;
    virtual IGCDBDataString* GetStringData(const char* path) = 0;
    virtual IGCDBDataBinary* GetBinaryData(const char* path) = 0;
    virtual IGCDBDataLongArray* GetLongArrayData(const char* path) = 0;
    virtual IGCDBDataStringArray* GetStringArrayData(const char* path) = 0;
    // Iteration in the hash map's own order; no child (item) may be added or removed
    // while a handle over the children (items) is in use.
    virtual CDBChildIterator* FirstChild() = 0;
    virtual IGCDBNode* NextChild(CDBChildIterator* it) = 0;
    [[nodiscard]] virtual GResult FreeChildIterator(CDBChildIterator* it) = 0;
    virtual CDBDataIterator* FirstData() = 0;
    virtual IGCDBData* NextData(CDBDataIterator* it) = 0;
    [[nodiscard]] virtual GResult FreeDataIterator(CDBDataIterator* it) = 0;
    // The "CDBD" image of this node in a new buffer; the image's length.
    virtual uint32_t SaveToBuffer(ref_ptr<IGBuffer>& out) = 0;
    // Writes the "CDBD" image at the stream's position; the bytes written, or 0 (nothing
    // written) for a tree too deep to load again.
    virtual uint32_t Save(IGStream* stream) = 0;
    // Reads an image in place from the buffer; as Load.
    virtual uint32_t LoadFromBuffer(IGBuffer* buffer) = 0;
    // Replaces this node's content with an image read at the stream's position; the bytes
    // consumed, or 0 (and an empty node) for an unusable image.
    virtual uint32_t Load(IGStream* stream) = 0;
    // The text dump of this subtree; depth 0 for the top node.
    virtual void Dump(IGStream* stream, int depth) = 0;
    // Direct children by plain name (not a path).
    virtual IGCDBNode* FindChild(const char* name) = 0;
    // Null when a child of that name exists or the name is not a valid key.
    virtual IGCDBNode* CreateChild(const char* name) = 0;
    [[nodiscard]] virtual GResult DeleteChild(const char* name) = 0;

    // The item at the path when it is a Long item, else null.
    static IGCDBDataLong* FindLongData(IGCDBNode* node, const char* path);
};

class GLibCDBNode : public GLibUnknown<IGCDBNode> {
public:
    // The deepest tree an image holds: a node deeper than this below the saved node makes
    // Save write nothing, and below the loading node makes an image unusable. One limit,
    // so that whatever is saved loads again.
    static constexpr uint32_t kMaxDepth = 512;

    GLibCDBNode() = default;
    explicit GLibCDBNode(std::string_view name) : name_(name) {}
    GLibCDBNode(const GLibCDBNode&) = delete;
    GLibCDBNode& operator=(const GLibCDBNode&) = delete;
    ~GLibCDBNode() override;

    const char* GetName() override { return name_.c_str(); }
    IGCDBNode* GetParent() override { return parent_; }
    IGCDBNode* GetNode(const char* path) override;
    IGCDBNode* GetOrCreateNode(const char* path) override;
    IGCDBNode* GetRoot() override;
    [[nodiscard]] GResult RemoveNode(const char* path) override;
    [[nodiscard]] GResult CopyFrom(IGCDBNode* source) override;
    IGCDBData* FindData(const char* path) override;
    [[nodiscard]] GResult RemoveData(const char* path) override;
    IGCDBDataLong* GetLongData(const char* path) override;
    IGCDBDataString* GetStringData(const char* path) override;
    IGCDBDataBinary* GetBinaryData(const char* path) override;
    IGCDBDataLongArray* GetLongArrayData(const char* path) override;
    IGCDBDataStringArray* GetStringArrayData(const char* path) override;
    CDBChildIterator* FirstChild() override;
    IGCDBNode* NextChild(CDBChildIterator* it) override;
    [[nodiscard]] GResult FreeChildIterator(CDBChildIterator* it) override;
    CDBDataIterator* FirstData() override;
    IGCDBData* NextData(CDBDataIterator* it) override;
    [[nodiscard]] GResult FreeDataIterator(CDBDataIterator* it) override;
    uint32_t SaveToBuffer(ref_ptr<IGBuffer>& out) override;
    uint32_t Save(IGStream* stream) override;
    uint32_t LoadFromBuffer(IGBuffer* buffer) override;
    uint32_t Load(IGStream* stream) override;
    void Dump(IGStream* stream, int depth) override;
    IGCDBNode* FindChild(const char* name) override;
    IGCDBNode* CreateChild(const char* name) override;
    [[nodiscard]] GResult DeleteChild(const char* name) override;

    // Makes each node (null ones are skipped) a copy of the source as CopyFrom would, from
    // one image of the source: copies taken of the same moment share their image.
    [[nodiscard]] static GResult CopyToEach(IGCDBNode* source, std::initializer_list<IGCDBNode*> copies);

    // What a copy is made from: the image of a source at one moment (see deferred_), or
    // null for a source with nothing in it.
    using CopyImage = std::shared_ptr<const std::vector<uint8_t>>;
    // The image CopyFrom would take of the source now; false (and null) when the source
    // cannot be copied. A source that never changes can be copied from it any number of
    // times.
    [[nodiscard]] static bool TakeCopyImage(IGCDBNode* source, CopyImage& image);
    // Makes this node what CopyFrom made of the source when the image was taken.
    void CopyFromImage(CopyImage image);

    using ChildMap = std::unordered_map<keyName, CountedRef<GLibCDBNode>, keyNameHash, keyNameEqual>;
    using DataMap = std::unordered_map<keyName, CountedRef<IGCDBData>, keyNameHash, keyNameEqual>;

private:
    // Walks the path, making missing nodes when asked; null when one is missing (or the
    // path is broken). Given an item, the walk stops before the item's name and hands it back.
    GLibCDBNode* Walk(std::string_view path, bool create, std::string_view* item = nullptr);
    GLibCDBNode* Root();
    // Every look into a node's items or children goes through these: they first build the
    // tree of a copy that is still only an image.
    ChildMap& Children() {
        if (deferred_) BuildDeferred();
        return children_;
    }
    DataMap& Data() {
        if (deferred_) BuildDeferred();
        return data_;
    }
    void BuildDeferred();
    GLibCDBNode* LookupChild(std::string_view name);
    // Finds the direct child of that (valid) name or makes it.
    GLibCDBNode* ChildNamed(std::string_view name);
    // Makes the direct child of that (valid) name, which the node does not have yet.
    GLibCDBNode* MakeChild(std::string_view name);
    IGCDBData* LookupData(std::string_view name);
    // Finds an item of the type under that (valid) plain name or makes it in its place.
    IGCDBData* DataNamed(std::string_view name, int32_t type);
    IGCDBData* GetOrMakeData(const char* path, int32_t type);
    void RemoveChildEntry(ChildMap::iterator it);
    // Drops every item and child (children lose their parent link first), and a deferred
    // copy's image.
    void Empty();
    // The "CDBD" image of the node's subtree; false (and no image) for a tree too deep to
    // load again.
    static bool WriteImage(IGCDBNode* node, std::vector<uint8_t>& image);
    // Builds this (emptied) node's content from an image's entry table with its names and
    // its data area; false when the entries are unusable. An image WriteImage made (own)
    // skips the checks that only an image from outside can fail.
    bool BuildFromImage(uint32_t count, const uint8_t* table, uint32_t tableSize, const uint8_t* data,
                        uint32_t dataSize, bool own = false);

    std::string name_;
    GLibCDBNode* parent_ = nullptr;
    // Reached through Data() and Children() only, but by Empty and the deferred build.
    DataMap data_;
    ChildMap children_;
    // A copy is what loading the source's image builds. The image is taken when the copy
    // is made, so the copy keeps the source as it was then, but its tree is built only when
    // the node is first looked into: a copy never read again (a page's save snapshot, the
    // previous page) costs one save. The maps keep their buckets meanwhile, so the build
    // orders them as an immediate load would have. Copies of one moment share the image.
    CopyImage deferred_;
};

// A new empty root made through the interface manager by the node's class GUID; empty
// when the class is not registered.
ref_ptr<IGCDBNode> NewCDBNode();
