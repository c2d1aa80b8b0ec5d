/*
 * Checks the binary image a CDB node saves to and loads from, byte by byte and through round
 * trips. Small builders write expected images field by field, Save and Load move them through
 * memory streams, and Patch damages single words of a good image. A load empties its node first,
 * then returns the bytes consumed, or 0 when the image is refused. Errors in the entry table or
 * the names refuse the whole image, while a bad value merely stops the filling of items. CopyFrom
 * has to match a save followed by a load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Fixture writing helpers: little-endian words and raw bytes, so the images below read
// like the format's tables.
Bytes& operator<<(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    return out;
}
Bytes& operator<<(Bytes& out, const Bytes& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}
const Bytes kMagic = {'C', 'D', 'B', 'D'};
// One bit pattern serves two fields: kNode in the type field marks a node entry, kNone in the
// parent field an entry without a parent.
constexpr uint32_t kNode = 0xFFFFFFFF;
constexpr uint32_t kNone = 0xFFFFFFFF;

// Builds one 24-byte table entry of six words, the second being 0. name is an offset into the name
// area, parent an entry index, and offset and size locate the value in the data area; node entries
// leave the last two at 0.
Bytes Entry(uint32_t name, uint32_t parent, uint32_t type, uint32_t offset = 0, uint32_t size = 0) {
    Bytes e;
    e << name << 0u << parent << type << offset << size;
    return e;
}

// An empty root: N = 1, T = 24 + 1, D = 0.
Bytes EmptyRootImage() {
    Bytes b;
    b << kMagic << 1u << 25u << 0u << Entry(0, kNone, kNode) << Bytes{0};
    return b;
}

// A root with the Long item v = 7.
Bytes LongItemImage() {
    Bytes b;
    // Two entries and three name bytes make T = 2 * 24 + 3 = 51; with 16 header bytes and 4 of
    // data the image is 71 bytes.
    b << kMagic << 2u << 51u << 4u;
    b << Entry(0, kNone, kNode) << Entry(1, 0, 0x01, 0, 4);
    b << Bytes{0, 'v', 0};
    b << 7u;
    return b;
}

// root: String s = "hi", child c { LongArray a = [1, -2], child d { Binary b = AB } }.
Bytes NestedImage() {
    Bytes b;
    // T = 6 * 24 + 11 name bytes = 155 and D = 6 + 12 + 5 = 23, so the whole image is 16 + 155 +
    // 23 = 194 bytes.
    b << kMagic << 6u << 155u << 23u;
    b << Entry(0, kNone, kNode) << Entry(1, 0, 0x10, 0, 6) << Entry(3, 0, kNode) << Entry(5, 2, 0x02, 6, 12)
      << Entry(7, 2, kNode) << Entry(9, 4, 0x100, 18, 5);
    b << Bytes{0, 's', 0, 'c', 0, 'a', 0, 'd', 0, 'b', 0};
    // Each value here starts with its count: 4 + 2 bytes for hi, 4 + 2 * 4 for the array, 4 + 1
    // for the binary. These are the sizes given in the entries.
    b << 2u << Bytes{'h', 'i'} << 2u << 1u << uint32_t(-2) << 1u << Bytes{0xAB};
    return b;
}

constexpr size_t kEntries = 16;
// The type of entry 1, for example, is at 16 + 24 * 1 + 12 = 52.
constexpr size_t EntryField(size_t index, size_t field) { return kEntries + 24 * index + field; }
constexpr size_t kNameField = 0, kParentField = 8, kTypeField = 12, kOffsetField = 16, kSizeField = 20;

void Patch(Bytes& image, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) image[at + i] = uint8_t(value >> (8 * i));
}

class CDBImageTest : public CDBRootTest {
protected:
    // The returned length must equal the bytes written, so a refused save shows up as an empty
    // result.
    Bytes Save(IGCDBNode* node) {
        GLibMemStream out;
        const uint32_t length = node->Save(&out);
        EXPECT_EQ(length, out.GetSize());
        return StreamBytes(out);
    }
    uint32_t Load(IGCDBNode* node, Bytes image) {
        GLibMemStream in(image.data(), uint32_t(image.size()));
        return node->Load(&in);
    }
    // Makes the tree of NestedImage; the paths create c and c/d on the way. A failed ASSERT leaves
    // just this helper, and the calling test goes on.
    void BuildNested(IGCDBNode* node) {
        ASSERT_EQ(node->GetStringData("s")->SetString("hi"), kGOk);
        ASSERT_EQ(node->GetLongArrayData("c/a")->SetAt(1, 0), kGOk);
        ASSERT_EQ(node->GetLongArrayData("c/a")->SetAt(-2, 1), kGOk);
        ASSERT_EQ(node->GetBinaryData("c/d/b")->SetBytes("\xab", 1), kGOk);
    }
    void ExpectNested(IGCDBNode* node) {
        auto* s = static_cast<IGCDBDataString*>(node->FindData("s"));
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s->GetString(), "hi");
        auto* a = static_cast<IGCDBDataLongArray*>(node->FindData("c/a"));
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->GetCount(), 2u);
        EXPECT_EQ(a->GetAt(0), 1);
        EXPECT_EQ(a->GetAt(1), -2);
        auto* b = static_cast<IGCDBDataBinary*>(node->FindData("c/d/b"));
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->GetSize(), 1u);
        EXPECT_EQ(b->GetData()[0], 0xAB);
    }
    std::string DumpText(IGCDBNode* node) {
        GLibMemStream out;
        node->Dump(&out, 0);
        const Bytes bytes = StreamBytes(out);
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(CDBImageTest, EmptyRootSavesAsFortyOneBytes) {
    const Bytes image = Save(root.Get());
    EXPECT_EQ(image.size(), 41u);
    EXPECT_EQ(image, EmptyRootImage());
}

TEST_F(CDBImageTest, LongItemImage) {
    ASSERT_EQ(root->GetLongData("v")->SetValue(7), kGOk);
    EXPECT_EQ(Save(root.Get()), LongItemImage());
    ref_ptr<IGCDBNode> back = NewCDBNode();
    EXPECT_EQ(Load(back.Get(), LongItemImage()), 71u);
    EXPECT_EQ(IGCDBNode::FindLongData(back.Get(), "v")->GetValue(), 7);
}

TEST_F(CDBImageTest, NestedTreeSavesInPreOrder) {
    BuildNested(root.Get());
    EXPECT_EQ(Save(root.Get()), NestedImage());
}

TEST_F(CDBImageTest, NestedImageLoads) {
    root->GetLongData("stale");
    EXPECT_EQ(Load(root.Get(), NestedImage()), 194u);
    EXPECT_EQ(root->FindData("stale"), nullptr);
    ExpectNested(root.Get());
}

// The same tree from another writer: other child order, names and values in other
// orders within their areas. Readers find everything through the offsets.
TEST_F(CDBImageTest, LoadsAreasInAnyOrder) {
    Bytes b;
    b << kMagic << 6u << 155u << 23u;
    // The root still comes first, but the names now start at b = 0, a = 2, s = 4, d = 6, c = 8 and
    // the empty name at 10, and the data holds b, s and a at 0, 5 and 11.
    b << Entry(10, kNone, kNode) << Entry(8, 0, kNode) << Entry(6, 1, kNode) << Entry(0, 2, 0x100, 0, 5)
      << Entry(2, 1, 0x02, 11, 12) << Entry(4, 0, 0x10, 5, 6);
    b << Bytes{'b', 0, 'a', 0, 's', 0, 'd', 0, 'c', 0, 0};
    b << 1u << Bytes{0xAB} << 2u << Bytes{'h', 'i'} << 2u << 1u << uint32_t(-2);
    ASSERT_EQ(Load(root.Get(), b), 194u);
    ExpectNested(root.Get());
    EXPECT_EQ(Save(root.Get()), NestedImage());
}

TEST_F(CDBImageTest, SubtreeLoadsUnderAnyNode) {
    BuildNested(root.Get());
    const Bytes image = Save(root->GetNode("c"));
    // The saved node is the image's root entry whatever its parent.
    EXPECT_EQ(image[kEntries + kParentField], 0xFF);
    ref_ptr<IGCDBNode> other = NewCDBNode();
    IGCDBNode* target = other->GetOrCreateNode("elsewhere");
    EXPECT_EQ(Load(target, image), image.size());
    EXPECT_NE(target->FindData("a"), nullptr);
    EXPECT_NE(target->FindData("d/b"), nullptr);
    // The target keeps its own name, whatever the image's root entry says.
    EXPECT_STREQ(target->GetName(), "elsewhere");
}

TEST_F(CDBImageTest, EveryTypeRoundTrips) {
    BuildNested(root.Get());
    ASSERT_EQ(root->GetStringArrayData("x/sa")->SetAt("\x82\xa0", 1), kGOk);
    ASSERT_EQ(root->GetLongData("x/neg")->SetValue(INT32_MIN), kGOk);
    root->GetBinaryData("x/empty");
    root->GetOrCreateNode("x/leaf/deeper");
    ref_ptr<IGBuffer> buffer;
    const uint32_t length = root->SaveToBuffer(buffer);
    ASSERT_TRUE(buffer.IsValid());
    ASSERT_EQ(length, buffer->GetSize());
    ref_ptr<IGCDBNode> back = NewCDBNode();
    ASSERT_EQ(back->LoadFromBuffer(buffer.Get()), buffer->GetSize());
    // A dump is sorted by name, so this compares contents without depending on the order of the
    // maps.
    EXPECT_EQ(DumpText(back.Get()), DumpText(root.Get()));
    auto* empty = static_cast<IGCDBDataBinary*>(back->FindData("x/empty"));
    ref_ptr<IGBuffer> held;
    // Saved without a buffer (size 0), it loads back holding an empty buffer.
    ASSERT_EQ(empty->GetBuffer(held), kGOk);
    EXPECT_EQ(held->GetSize(), 0u);
}

TEST_F(CDBImageTest, StringIsCutAtItsFirstZeroByte) {
    Bytes image = NestedImage();
    // The data area starts at 16 + 155 = 171; four count bytes and the h come first, so offset 5
    // is the i. The count stays 2.
    image[16 + 155 + 5] = 0;  // "hi" becomes "h\0"
    ASSERT_EQ(Load(root.Get(), image), 194u);
    EXPECT_STREQ(static_cast<IGCDBDataString*>(root->FindData("s"))->GetString(), "h");
    EXPECT_NE(root->FindData("c/d/b"), nullptr);
}

TEST_F(CDBImageTest, ValueDisagreeingWithItsEntryStopsTheFilling) {
    // The patched item is made and the filling stops there; the load still succeeds.
    struct Case {
        const char* what;
        size_t entry, field;
        uint32_t value;
    };
    // The real sizes are 6, 12 and 5 in a 23-byte area. Offset 19 with size 5 would end at 24, one
    // byte too far.
    const Case cases[] = {
        {"size too large", 1, kSizeField, 7},
        {"size too small", 3, kSizeField, 8},
        {"size past the area", 5, kSizeField, 0xFFFFFFFF},
        {"value running off the area", 5, kOffsetField, 19},
        {"value outside the area", 5, kOffsetField, 1000},
    };
    const char* items[] = {"s", "c/a", "c/d/b"};
    const size_t itemEntries[] = {1, 3, 5};
    for (const Case& c : cases) {
        Bytes image = NestedImage();
        Patch(image, EntryField(c.entry, c.field), c.value);
        ASSERT_EQ(Load(root.Get(), image), 194u) << c.what;
        EXPECT_NE(root->GetNode("c/d"), nullptr) << c.what;
        // Nodes are made in any case, but items are filled in entry order and the one at fault is
        // the last to exist: a fault in entry 3 leaves s and c/a present and c/d/b missing.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(root->FindData(items[i]) != nullptr, itemEntries[i] <= c.entry) << c.what << " " << items[i];
    }
}

TEST_F(CDBImageTest, HugeArrayCountIsNotBelieved) {
    Bytes image = NestedImage();
    // Offset 6 holds the count of c/a. 0x40000000 elements of 4 bytes make 2^32, which wraps to 0
    // in 32-bit arithmetic, so the count must not be multiplied in that width.
    Patch(image, 16 + 155 + 6, 0x40000000);
    ASSERT_EQ(Load(root.Get(), image), 194u);
    auto* a = static_cast<IGCDBDataLongArray*>(root->FindData("c/a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetCount(), 0u);
}

TEST_F(CDBImageTest, StreamStandsAtTheImageEnd) {
    Bytes both = NestedImage();
    both << LongItemImage();
    GLibMemStream in(both.data(), uint32_t(both.size()));
    EXPECT_EQ(root->Load(&in), 194u);
    EXPECT_EQ(in.Tell(), 194u);
    ref_ptr<IGCDBNode> second = NewCDBNode();
    // No seek in between: the first load must consume exactly its own 194 bytes for this one to
    // find its header.
    EXPECT_EQ(second->Load(&in), 71u);
    EXPECT_EQ(IGCDBNode::FindLongData(second.Get(), "v")->GetValue(), 7);
}

TEST_F(CDBImageTest, DamagedImagesLoadNothingAndEndNothing) {
    struct Damage {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // Several values sit just past a limit: parent 6 with entries 0 to 5, name 11 in 11 name
    // bytes, and 7 entries needing 168 bytes of a 155-byte table. The cycle gives c (entry 2) the
    // parent d (entry 4), whose own parent is c. 0xFFFFFFF0 plus the 16 header bytes wraps to 0 in
    // 32 bits.
    const Damage cases[] = {
        {"magic", 0, 0x44424344},
        {"unknown type", EntryField(1, kTypeField), 3},
        {"negative type", EntryField(1, kTypeField), 0xFFFFFFFE},
        {"parent past the table", EntryField(1, kParentField), 6},
        {"parent below -1", EntryField(1, kParentField), 0xFFFFFFFE},
        {"parent is an item", EntryField(3, kParentField), 1},
        {"item as a root", EntryField(1, kParentField), kNone},
        {"cycle", EntryField(2, kParentField), 4},
        {"name outside the name area", EntryField(1, kNameField), 11},
        {"more entries than the table holds", 4, 7},
        {"table past the stream", 8, 1000},
        {"data past the stream", 12, 1000},
        {"table size near 4 GB", 8, 0xFFFFFFF0},
    };
    for (const Damage& d : cases) {
        Bytes image = NestedImage();
        Patch(image, d.at, d.value);
        // Planted again in each round, to show that a refused load empties the node as well.
        root->GetLongData("before");
        EXPECT_EQ(Load(root.Get(), image), 0u) << d.what;
        EXPECT_EQ(root->FindData("before"), nullptr) << d.what;
        EXPECT_EQ(root->GetNode("c"), nullptr) << d.what;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CDBImageTest, DamagedNamesLoadNothing) {
    Bytes unterminated = NestedImage();
    unterminated[16 + 24 * 6 + 10] = 'x';  // the last name runs off the name area
    Bytes slash = NestedImage();
    slash[16 + 24 * 6 + 3] = '/';  // the child "c" becomes "/"
    Bytes shortHeader = NestedImage();
    shortHeader.resize(10);
    for (const Bytes& image : {unterminated, slash, shortHeader}) EXPECT_EQ(Load(root.Get(), image), 0u);
    EXPECT_TRUE(boxes.empty());
}

// Whatever saves loads again: one depth limit for both.
TEST_F(CDBImageTest, OneDepthLimitForSavingAndLoading) {
    std::string path;
    for (uint32_t i = 0; i < GLibCDBNode::kMaxDepth; ++i) path += "n/";
    root->GetOrCreateNode(path.c_str());
    const Bytes deepest = Save(root.Get());
    ref_ptr<IGCDBNode> back = NewCDBNode();
    EXPECT_EQ(Load(back.Get(), deepest), deepest.size());
    EXPECT_NE(back->GetNode(path.c_str()), nullptr);

    // One more n after the trailing slash is one level past the limit; the save gives nothing and
    // the copy fails too.
    root->GetOrCreateNode((path + "n").c_str());
    EXPECT_EQ(Save(root.Get()), Bytes());
    EXPECT_EQ(back->CopyFrom(root.Get()), kGFail);

    // An image one level deeper than any save writes is refused as well.
    const uint32_t count = GLibCDBNode::kMaxDepth + 2;
    Bytes image;
    image << kMagic << count << 24 * count + 2 * count << 0u;
    image << Entry(0, kNone, kNode);
    for (uint32_t i = 1; i < count; ++i) image << Entry(2 * i, i - 1, kNode);
    for (uint32_t i = 0; i < count; ++i) image << Bytes{'n', 0};
    EXPECT_EQ(Load(back.Get(), image), 0u);
}

// Saving, emptying and destroying a tree far deeper than the stack could follow.
TEST_F(CDBImageTest, VeryDeepTreesNeedNoDeepStack) {
    IGCDBNode* node = root.Get();
    for (int i = 0; i < 200000; ++i) node = node->CreateChild("n");
    ASSERT_EQ(node->GetLongData("v")->SetValue(1), kGOk);
    EXPECT_EQ(Save(root.Get()), Bytes());
    // This reference keeps the subtree alive through DeleteChild, which therefore merely detaches
    // it: the parent is gone, the children are not.
    ref_ptr<IGCDBNode> kept(root->FindChild("n"));
    ASSERT_EQ(root->DeleteChild("n"), kGOk);
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_NE(kept->FindChild("n"), nullptr);
    // Loading first empties the node, which here frees a chain of nearly 200000 nodes.
    EXPECT_EQ(Load(kept.Get(), LongItemImage()), LongItemImage().size());
    EXPECT_EQ(kept->FindChild("n"), nullptr);
    // And the destructor's turn, when the fixture lets the root go.
    node = root.Get();
    for (int i = 0; i < 200000; ++i) node = node->CreateChild("m");
}

TEST_F(CDBImageTest, CopyFromFailsOnlyWhenTheLoadDiffers) {
    BuildNested(root.Get());
    ref_ptr<IGCDBNode> copy = NewCDBNode();
    EXPECT_EQ(copy->CopyFrom(root.Get()), kGOk);
    ExpectNested(copy.Get());
    EXPECT_EQ(copy->CopyFrom(nullptr), kGFail);
}

// A copy is what loading the source's image gives, down to the order a save walks it in:
// saves of copied pages must not change.
TEST_F(CDBImageTest, CopyIsTheTreeTheSourcesImageLoadsAs) {
    const auto wide = [](IGCDBNode* node) {
        // Enough names that the maps grow several times, inserted out of order.
        for (int i = 0; i < 60; ++i) {
            // 37 and 60 have no common factor, so the expression gives each of 0 to 59 once, in
            // the order 0, 37, 14, 51 and so on.
            const std::string n = std::to_string((i * 37) % 60);
            ASSERT_EQ(node->GetLongData(("item" + n).c_str())->SetValue(i), kGOk);
            ASSERT_EQ(node->GetStringData(("child" + n + "/s").c_str())->SetString(n.c_str()), kGOk);
        }
        ASSERT_EQ(node->GetStringArrayData("c/list")->SetAt("b", 2), kGOk);
        node->GetBinaryData("c/empty");  // no buffer: saved with size 0
        ASSERT_EQ(node->RemoveNode("child7"), kGOk);
    };
    const auto renamed = [](IGCDBNode* node) {
        // Two items that report one name: the image reads the second into the first.
        ASSERT_EQ(node->GetLongArrayData("x")->SetAt(5, 3), kGOk);
        IGCDBData* y = node->GetLongArrayData("y");
        ASSERT_EQ(static_cast<IGCDBDataLongArray*>(y)->SetAt(9, 0), kGOk);
        ASSERT_EQ(y->SetName("x"), kGOk);
    };
    const struct {
        const char* name;
        std::function<void(IGCDBNode*)> build;
    } cases[] = {
        {"nested", [this](IGCDBNode* node) { BuildNested(node); }},
        {"wide", wide},
        {"renamed item", renamed},
        // A copy of a copy: the inner copy is built as its own image loads before it is saved.
        {"copy not yet read",
         [&wide](IGCDBNode* node) {
             // first goes out of scope when the lambda returns, so the copy has to stand without
             // its source.
             ref_ptr<IGCDBNode> first = NewCDBNode();
             wide(first.Get());
             ASSERT_EQ(node->CopyFrom(first.Get()), kGOk);
         }},
    };
    for (const auto& c : cases) {
        ref_ptr<IGCDBNode> source = NewCDBNode();
        c.build(source.Get());
        // Both targets had many children before, so their maps start out grown alike.
        ref_ptr<IGCDBNode> copied = NewCDBNode(), loaded = NewCDBNode();
        wide(copied.Get());
        wide(loaded.Get());
        ASSERT_EQ(copied->CopyFrom(source.Get()), kGOk) << c.name;
        const Bytes image = Save(source.Get());
        ASSERT_EQ(Load(loaded.Get(), image), image.size()) << c.name;
        // Compares saved bytes and not dumps, because a dump is sorted and would hide a different
        // walking order.
        EXPECT_EQ(Save(copied.Get()), Save(loaded.Get())) << c.name;
    }
}

}  // namespace
