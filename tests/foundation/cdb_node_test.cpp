/*
 * Checks a tree of named nodes and typed data items, from single key names up to copies of whole
 * trees. The first tests settle which names are legal and how a path is walked, and later ones use
 * such paths to make, replace, rename and remove items and nodes. Two tests then cover lifetime,
 * where a node still held by a ref_ptr outlives its parent. The copy tests compare dumps or saved
 * bytes of one tree with those of another after a write to one side.
 */
#include "foundation/cdb_node.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "foundation/cdb_key.h"
#include "foundation_fixture.h"

namespace {

class CDBNodeTest : public CDBRootTest {};

// The size goes to the string explicitly because the saved form may contain zero bytes. The result
// is a copy, so it stays valid after the buffer is released.
std::string SavedBytes(IGCDBNode* node) {
    ref_ptr<IGBuffer> image;
    node->SaveToBuffer(image);
    return std::string(reinterpret_cast<const char*>(image->GetData()), image->GetSize());
}

// The expected values fit h = h * 97 + c - 32 modulo 2^32, starting from 0x4DBA7A9, which is also
// the hash of the empty name. For "A" that gives 0x4DBA7A9 * 97 + 65 - 32 = 0xD73A872A.
TEST(keyName, HashOfTheFormula) {
    EXPECT_EQ(keyName::Hash(""), 0x4DBA7A9u);
    EXPECT_EQ(keyName::Hash("A"), 0xD73A872Au);
    // Bytes from 0x80 count as negative: 0xFF adds -1.
    EXPECT_EQ(keyName::Hash("\xff"), 0x4DBA7A9u * 97u - 1u - 32u);
    EXPECT_EQ(keyName("AB").GetHash(), keyName::Hash("AB"));
}

// A search for separators has to step over double-byte characters whole. In 0x83 0x5C the second
// byte equals a backslash but belongs to the character, while a slash after the completed pair is
// a separator again.
TEST(keyName, SeparatorsOutsideDoubleByteCharactersAreRefused) {
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"plain", true}, {"", true},        {"a/b", false},       {"a\\b", false},
        {"\x83\x5c", true},  // a double-byte character whose trail byte is '\'
        {"\x83\x5c/", false}, {"\x81/", true},  // '/' as a trail byte is part of the character
    };
    for (const auto& c : cases) EXPECT_EQ(keyName::IsValid(c.name), c.valid) << c.name;
}

TEST_F(CDBNodeTest, NewRootHasEmptyNameAndNoParent) {
    EXPECT_STREQ(root->GetName(), "");
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(root->GetRoot(), root.Get());
}

TEST_F(CDBNodeTest, WalkCreatesOnlyWhenAsked) {
    IGCDBNode* c = root->GetOrCreateNode("a/b/c");
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->GetName(), "c");
    EXPECT_EQ(root->GetNode("a/b/c"), c);
    // A failed lookup must leave the tree as it was, so the next line checks that a did not gain a
    // child x.
    EXPECT_EQ(root->GetNode("a/x"), nullptr);
    EXPECT_EQ(root->GetNode("a")->FindChild("x"), nullptr);
    EXPECT_EQ(c->GetParent()->GetParent(), root->GetNode("a"));
    EXPECT_EQ(c->GetRoot(), root.Get());
}

// Either slash splits a path. The place of an empty component decides its effect: at the front it
// starts the walk at the root, at the end (a/b/) it is ignored. A wholly empty path stays at the
// node asked.
TEST_F(CDBNodeTest, PathRules) {
    IGCDBNode* a = root->GetOrCreateNode("a");
    IGCDBNode* ab = root->GetOrCreateNode("a/b");
    EXPECT_EQ(ab->GetNode(""), ab);
    EXPECT_EQ(ab->GetNode("/"), root.Get());
    EXPECT_EQ(ab->GetNode("/a"), a);
    EXPECT_EQ(root->GetNode("a\\b"), ab);
    EXPECT_EQ(root->GetNode("a/b/"), ab);
    EXPECT_EQ(root->GetNode("a//a"), a);  // the empty component jumps to the root
    // From a/b: with no child x the walk stops at x; once x exists, x//a reaches the root's a.
    EXPECT_EQ(ab->GetNode("x//a"), nullptr);
    ab->CreateChild("x");
    EXPECT_EQ(ab->GetNode("x//a"), a);
    // Dots are names.
    EXPECT_EQ(ab->GetNode(".."), nullptr);
    EXPECT_NE(ab->GetOrCreateNode(".."), a);
}

TEST_F(CDBNodeTest, DoubleByteNamesInPaths) {
    // 0x83 0x5C ends in '\' and is one character, also at the end of a path.
    IGCDBNode* node = root->GetOrCreateNode("\x83\x5c/\x83\x5c");
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->GetName(), "\x83\x5c");
    EXPECT_EQ(root->GetNode("\x83\x5c")->FindChild("\x83\x5c"), node);
    // A path that ends inside a double-byte character names nothing.
    EXPECT_EQ(root->GetOrCreateNode("a/\x83"), nullptr);
    EXPECT_EQ(root->GetNode("a/\x83"), nullptr);
    // RemoveNode answers kGOk for a path cut off inside a character although it removes nothing,
    // so the result alone does not prove a removal. The next line looks the node up for that
    // reason.
    EXPECT_EQ(root->RemoveNode("\x83\x5c/\x83"), kGOk);
    EXPECT_EQ(root->GetNode("\x83\x5c/\x83\x5c"), node);
}

// GetLongData and GetStringData find or make: missing nodes on the path are created and a new item
// starts at zero or empty. Asking again with the same type returns the same object, but another
// type replaces the item under that key.
TEST_F(CDBNodeTest, GetOrMakeReplacesAnItemOfAnotherType) {
    IGCDBDataLong* number = root->GetLongData("x/y");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetValue(), 0);
    EXPECT_STREQ(number->GetName(), "y");
    EXPECT_NE(root->GetNode("x"), nullptr);
    ASSERT_EQ(number->SetValue(5), kGOk);
    EXPECT_EQ(root->GetLongData("x/y"), number);
    EXPECT_EQ(root->GetLongData("x/y")->GetValue(), 5);

    // From here x/y belongs to the string item. The pointer number refers to the replaced item and
    // is not used again.
    IGCDBDataString* text = root->GetStringData("x/y");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetString(), "");
    EXPECT_EQ(root->FindData("x/y"), text);
    EXPECT_EQ(root->FindData("x/y")->GetType(), kCDBString);
    EXPECT_EQ(IGCDBNode::FindLongData(root.Get(), "x/y"), nullptr);
    root->GetLongData("x/z");
    EXPECT_NE(IGCDBNode::FindLongData(root.Get(), "x/z"), nullptr);
}

TEST_F(CDBNodeTest, ItemsOfEveryTypeAreMadeEmpty) {
    EXPECT_EQ(root->GetLongArrayData("la")->GetCount(), 0u);
    EXPECT_EQ(root->GetStringArrayData("sa")->GetCount(), 0u);
    EXPECT_EQ(root->GetBinaryData("bin")->GetSize(), 0u);
    EXPECT_EQ(root->FindData("la")->GetType(), kCDBLongArray);
    EXPECT_EQ(root->FindData("sa")->GetType(), kCDBStringArray);
    EXPECT_EQ(root->FindData("bin")->GetType(), kCDBBinary);
    EXPECT_EQ(root->FindData("missing"), nullptr);
    EXPECT_EQ(root->FindData("no/such/item"), nullptr);
    EXPECT_EQ(root->GetNode("no"), nullptr);
}

// An item has two names: the key it was stored under, which lookups use, and the name it reports,
// which SetName changes. After the rename it is still found as old and not as new.
TEST_F(CDBNodeTest, ItemKeepsItsStorageKeyWhenRenamed) {
    IGCDBDataLong* item = root->GetLongData("old");
    EXPECT_EQ(item->SetName("new"), kGOk);
    EXPECT_STREQ(item->GetName(), "new");
    EXPECT_EQ(root->FindData("old"), item);
    EXPECT_EQ(root->FindData("new"), nullptr);
    EXPECT_EQ(item->SetName("bad/name"), kGFail);
    EXPECT_STREQ(item->GetName(), "new");
    ASSERT_EQ(boxes.size(), 1u);
}

// RemoveData answers kGOk even when the item or its parent node does not exist, while RemoveNode
// answers kGFail for a missing node. The paths "" and "/" are accepted by RemoveNode but remove
// nothing.
TEST_F(CDBNodeTest, RemoveDataAndRemoveNode) {
    root->GetLongData("a/b/v");
    root->GetLongData("w");
    EXPECT_EQ(root->RemoveData("a/b/v"), kGOk);
    EXPECT_EQ(root->FindData("a/b/v"), nullptr);
    EXPECT_EQ(root->RemoveData("a/b/v"), kGOk);
    EXPECT_EQ(root->RemoveData("zz/v"), kGOk);
    EXPECT_EQ(root->RemoveData("w"), kGOk);
    EXPECT_EQ(root->FindData("w"), nullptr);

    EXPECT_EQ(root->RemoveNode("a/missing"), kGFail);
    EXPECT_EQ(root->RemoveNode(""), kGOk);
    EXPECT_EQ(root->RemoveNode("/"), kGOk);
    EXPECT_NE(root->GetNode("a/b"), nullptr);
    EXPECT_EQ(root->RemoveNode("a/b"), kGOk);
    EXPECT_EQ(root->GetNode("a/b"), nullptr);
    EXPECT_NE(root->GetNode("a"), nullptr);
}

TEST_F(CDBNodeTest, CreateFindAndDeleteChildTakePlainNames) {
    IGCDBNode* first = root->CreateChild("c");
    ASSERT_NE(first, nullptr);
    // A duplicate name gives null and keeps the first child, without a message. Messages are
    // raised for names that contain a separator.
    EXPECT_EQ(root->CreateChild("c"), nullptr);
    EXPECT_EQ(root->FindChild("c"), first);
    EXPECT_TRUE(boxes.empty());

    EXPECT_EQ(root->CreateChild("a/b"), nullptr);
    EXPECT_EQ(root->GetNode("a"), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    // "キー名として異常です a/b" in Shift-JIS
    EXPECT_EQ(boxes[0], "\x83L\x81[\x96\xbc\x82\xc6\x82\xb5\x82\xc4\x88\xd9\x8f\xed\x82\xc5\x82\xb7 a/b");
    EXPECT_EQ(root->FindChild("a\\b"), nullptr);
    EXPECT_EQ(root->DeleteChild("a/b"), kGOk);
    // FindChild and DeleteChild each added a message for their bad name, which brings the count
    // from one to three, although DeleteChild answered kGOk.
    EXPECT_EQ(boxes.size(), 3u);

    EXPECT_NE(root->CreateChild("\x83\x5c"), nullptr);
    EXPECT_EQ(root->DeleteChild("nothing"), kGOk);
}

// hold keeps the node kept alive once the tree drops it, and kept in turn keeps its own subtree,
// so the plain pointer child stays valid and now finds kept as its root.
TEST_F(CDBNodeTest, DeletedChildStillHeldBecomesARoot) {
    IGCDBNode* child = root->GetOrCreateNode("kept/leaf");
    ref_ptr<IGCDBNode> hold(root->GetNode("kept"));
    EXPECT_EQ(root->DeleteChild("kept"), kGOk);
    EXPECT_EQ(root->FindChild("kept"), nullptr);
    EXPECT_EQ(hold->GetParent(), nullptr);
    EXPECT_EQ(hold->GetRoot(), hold.Get());
    EXPECT_EQ(child->GetRoot(), hold.Get());
}

TEST_F(CDBNodeTest, DestroyedParentLeavesHeldChildWithoutParent) {
    ref_ptr<IGCDBNode> child(root->GetOrCreateNode("a/b"));
    // child holds b only, so the chain above it goes away here. A parent link left in place would
    // point at freed memory.
    root.Release();
    // The root freed a, and a cleared b's link before letting it go.
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetRoot(), child.Get());
}

// Children and items have separate iterators, so each of the four names gets a node and an item
// prefixed with i. The order is not checked, and a repeated child shows up because insert reports
// false for a name already seen.
TEST_F(CDBNodeTest, IterationVisitsEveryMemberOnce) {
    const std::set<std::string> names = {"n1", "n2", "n3", "n4"};
    for (const std::string& n : names) {
        root->CreateChild(n.c_str());
        root->GetLongData(("i" + n).c_str());
    }
    std::set<std::string> seen;
    CDBChildIterator* children = root->FirstChild();
    while (IGCDBNode* child = root->NextChild(children)) EXPECT_TRUE(seen.insert(child->GetName()).second);
    EXPECT_EQ(root->NextChild(children), nullptr);
    EXPECT_EQ(root->FreeChildIterator(children), kGOk);
    EXPECT_EQ(seen, names);

    size_t items = 0;
    CDBDataIterator* data = root->FirstData();
    while (root->NextData(data)) ++items;
    ASSERT_EQ(root->FreeDataIterator(data), kGOk);
    EXPECT_EQ(items, names.size());
}

// CopyFrom replaces the target's content: its item old goes, while v and sub/s arrive under the
// same relative paths. Name and parent belong to the target's place in the tree and stay.
TEST_F(CDBNodeTest, CopyFromMakesADeepCopyUnderItsOwnName) {
    ASSERT_EQ(root->GetLongData("src/v")->SetValue(3), kGOk);
    ASSERT_EQ(root->GetStringData("src/sub/s")->SetString("text"), kGOk);
    IGCDBNode* target = root->GetOrCreateNode("dst");
    target->GetLongData("old");
    ASSERT_EQ(target->CopyFrom(root->GetNode("src")), kGOk);
    EXPECT_STREQ(target->GetName(), "dst");
    EXPECT_EQ(target->GetParent(), root.Get());
    EXPECT_EQ(target->FindData("old"), nullptr);
    EXPECT_EQ(IGCDBNode::FindLongData(target, "v")->GetValue(), 3);
    EXPECT_STREQ(static_cast<IGCDBDataString*>(target->FindData("sub/s"))->GetString(), "text");
    // A copy, not a share.
    ASSERT_EQ(root->GetLongData("src/v")->SetValue(9), kGOk);
    EXPECT_EQ(IGCDBNode::FindLongData(target, "v")->GetValue(), 3);
}

// A copy holds its source as it was when copied: writes on either side afterwards, deep
// in the tree or through an item held from before the copy, never reach the other.
TEST_F(CDBNodeTest, CopyAndSourceStayApartAfterWrites) {
    // Fills a tree with one item of each type at several depths. SetAt takes the value first and
    // the index second, so SetAt(4, 1) stores 4 in element 1.
    const auto build = [](IGCDBNode* node) {
        ASSERT_EQ(node->GetLongData("a/b/v")->SetValue(1), kGOk);
        ASSERT_EQ(node->GetStringData("a/b/s")->SetString("text"), kGOk);
        ASSERT_EQ(node->GetLongArrayData("a/list")->SetAt(4, 1), kGOk);
        ASSERT_EQ(node->GetStringArrayData("a/b/c/names")->SetAt("x", 0), kGOk);
        ASSERT_EQ(node->GetBinaryData("a/bin")->SetBytes("\1\2", 2), kGOk);
    };
    ref_ptr<IGCDBNode> empty = NewCDBNode();
    const struct {
        const char* name;
        // The loop below requires each entry to change the dump of the tree it is given. Even
        // GetAt(3) on an array holding one element does so, which is why a read stands among the
        // writes.
        std::function<void(IGCDBNode*)> write;
    } writes[] = {
        {"nested long", [](IGCDBNode* n) { ASSERT_EQ(n->GetLongData("a/b/v")->SetValue(9), kGOk); }},
        {"nested text", [](IGCDBNode* n) { ASSERT_EQ(n->GetStringData("a/b/s")->SetString("changed"), kGOk); }},
        {"array element", [](IGCDBNode* n) { ASSERT_EQ(n->GetLongArrayData("a/list")->SetAt(8, 0), kGOk); }},
        {"array read past its end", [](IGCDBNode* n) { n->GetStringArrayData("a/b/c/names")->GetAt(3); }},
        {"binary bytes", [](IGCDBNode* n) { static_cast<IGCDBDataBinary*>(n->FindData("a/bin"))->GetData()[0] = 7; }},
        {"new nested node", [](IGCDBNode* n) { n->GetOrCreateNode("a/b/new"); }},
        {"removed nested node", [](IGCDBNode* n) { ASSERT_EQ(n->RemoveNode("a/b/c"), kGOk); }},
        {"removed item", [](IGCDBNode* n) { ASSERT_EQ(n->RemoveData("a/b/v"), kGOk); }},
        {"renamed item", [](IGCDBNode* n) { ASSERT_EQ(n->FindData("a/b/s")->SetName("t"), kGOk); }},
        {"nested copy over", [&](IGCDBNode* n) { ASSERT_EQ(n->GetNode("a")->CopyFrom(empty.Get()), kGOk); }},
    };
    for (const auto& w : writes) {
        // Each write runs once on the source and once on the copy, with both trees built anew so
        // that no earlier write is left in them.
        for (const bool onSource : {true, false}) {
            ref_ptr<IGCDBNode> source = NewCDBNode(), copy = NewCDBNode();
            build(source.Get());
            const std::string before = DumpText(source.Get());
            ASSERT_EQ(copy->CopyFrom(source.Get()), kGOk);
            w.write(onSource ? source.Get() : copy.Get());
            IGCDBNode* other = onSource ? copy.Get() : source.Get();
            EXPECT_EQ(DumpText(other), before) << w.name << (onSource ? " on the source" : " on the copy");
            // Without this check, an entry that changed nothing at all would pass the comparison
            // above.
            EXPECT_NE(DumpText(onSource ? source.Get() : copy.Get()), before) << w.name;
        }
    }
    // Items handed out before the copy stay the source's own.
    build(root.Get());
    IGCDBDataLong* held = root->GetLongData("a/b/v");
    ref_ptr<IGCDBNode> copy = NewCDBNode();
    ASSERT_EQ(copy->CopyFrom(root.Get()), kGOk);
    ASSERT_EQ(held->SetValue(5), kGOk);
    EXPECT_EQ(IGCDBNode::FindLongData(copy.Get(), "a/b/v")->GetValue(), 1);
    EXPECT_EQ(IGCDBNode::FindLongData(root.Get(), "a/b/v")->GetValue(), 5);
}

// However a copy is first reached (a path from elsewhere in its tree, iteration, a dump,
// a removal, a save), its content is there.
TEST_F(CDBNodeTest, EveryWayIntoACopyFindsItsContent) {
    ref_ptr<IGCDBNode> source = NewCDBNode();
    ASSERT_EQ(source->GetLongData("v")->SetValue(3), kGOk);
    ASSERT_EQ(source->GetLongData("sub/w")->SetValue(4), kGOk);
    const struct {
        const char* name;
        std::function<bool(IGCDBNode* copy)> probe;
    } probes[] = {
        {"path from a sibling through the root",
         [this](IGCDBNode*) { return IGCDBNode::FindLongData(root->GetOrCreateNode("other"), "/copy/sub/w") != nullptr; }},
        {"item", [](IGCDBNode* c) { return IGCDBNode::FindLongData(c, "v")->GetValue() == 3; }},
        {"child by name", [](IGCDBNode* c) { return c->FindChild("sub") != nullptr; }},
        {"child iteration",
         [](IGCDBNode* c) {
             // The source has one child, so the first step settles the check. The iteration is
             // checked with EXPECT because gtest's ASSERT macros need a function that returns
             // void.
             CDBChildIterator* it = c->FirstChild();
             IGCDBNode* first = c->NextChild(it);
             EXPECT_EQ(c->FreeChildIterator(it), kGOk);
             return first && std::string(first->GetName()) == "sub";
         }},
        {"item iteration",
         [](IGCDBNode* c) {
             CDBDataIterator* it = c->FirstData();
             IGCDBData* first = c->NextData(it);
             EXPECT_EQ(c->FreeDataIterator(it), kGOk);
             return first && std::string(first->GetName()) == "v";
         }},
        {"dump", [](IGCDBNode* c) { return DumpText(c).find("- w=4") != std::string::npos; }},
        {"removing a child", [](IGCDBNode* c) { return c->RemoveNode("sub") == kGOk && c->FindData("v"); }},
        {"deleting a child", [](IGCDBNode* c) { return c->DeleteChild("sub") == kGOk && !c->GetNode("sub") && c->FindData("v"); }},
        {"removing an item", [](IGCDBNode* c) { return c->RemoveData("v") == kGOk && c->GetNode("sub"); }},
        {"making a child", [](IGCDBNode* c) { return c->CreateChild("sub") == nullptr && c->CreateChild("new"); }},
        {"copied on", [](IGCDBNode* c) {
             ref_ptr<IGCDBNode> again = NewCDBNode();
             return again->CopyFrom(c) == kGOk && IGCDBNode::FindLongData(again.Get(), "sub/w");
         }},
        {"saved", [](IGCDBNode* c) {
             // The save fills the image that is then loaded into an unrelated node. The && keeps
             // that order and stops if the save falls short.
             ref_ptr<IGBuffer> image;
             ref_ptr<IGCDBNode> loaded = NewCDBNode();
             return c->SaveToBuffer(image) > 41 && loaded->LoadFromBuffer(image.Get()) > 41 && IGCDBNode::FindLongData(loaded.Get(), "sub/w");
         }},
    };
    for (const auto& p : probes) {
        // The copy is made anew for each probe, because some probes change it and each has to be
        // the first to reach its content.
        IGCDBNode* copy = root->GetOrCreateNode("copy");
        ASSERT_EQ(copy->CopyFrom(source.Get()), kGOk);
        EXPECT_TRUE(p.probe(copy)) << p.name;
        ASSERT_EQ(root->RemoveNode("copy"), kGOk);
    }
}

// A kept image makes copies of its source as it was when taken, each its own tree: what
// CopyFrom made then, byte for byte, whatever the source or another copy does later.
TEST_F(CDBNodeTest, CopiesFromAKeptImageStayApart) {
    ref_ptr<IGCDBNode> source = NewCDBNode();
    ASSERT_EQ(source->GetLongData("a/v")->SetValue(1), kGOk);
    ASSERT_EQ(source->GetStringData("a/b/s")->SetString("text"), kGOk);
    ref_ptr<IGCDBNode> copiedThen = NewCDBNode();
    ASSERT_EQ(copiedThen->CopyFrom(source.Get()), kGOk);
    GLibCDBNode::CopyImage image;
    ASSERT_TRUE(GLibCDBNode::TakeCopyImage(source.Get(), image));
    // The source moves on to 2 after the image is taken, so a copy that went back to the source
    // later would differ from copiedThen, which was made while the value was 1.
    ASSERT_EQ(source->GetLongData("a/v")->SetValue(2), kGOk);

    ref_ptr<GLibCDBNode> first(new GLibCDBNode()), second(new GLibCDBNode());
    first->CopyFromImage(image);
    second->CopyFromImage(image);
    ASSERT_EQ(first->GetStringData("a/b/s")->SetString("changed"), kGOk);
    ASSERT_EQ(first->RemoveNode("a/b"), kGOk);
    EXPECT_EQ(SavedBytes(second.Get()), SavedBytes(copiedThen.Get()));
    EXPECT_EQ(IGCDBNode::FindLongData(source.Get(), "a/v")->GetValue(), 2);
    EXPECT_NE(source->FindData("a/b/s"), nullptr);
    // Taken again after the changes, the image shows them.
    ASSERT_TRUE(GLibCDBNode::TakeCopyImage(source.Get(), image));
    second->CopyFromImage(image);
    EXPECT_EQ(SavedBytes(second.Get()), SavedBytes(source.Get()));
}

// Copying an empty node empties the copy, which saves as a new node under its own name.
TEST_F(CDBNodeTest, CopyOfAnEmptyNodeLeavesNothing) {
    ref_ptr<IGCDBNode> empty = NewCDBNode(), fresh = NewCDBNode();
    IGCDBNode* copy = root->GetOrCreateNode("copy");
    ASSERT_EQ(copy->GetLongData("old/v")->SetValue(1), kGOk);
    ASSERT_EQ(copy->CopyFrom(empty.Get()), kGOk);
    EXPECT_EQ(copy->GetNode("old"), nullptr);
    EXPECT_EQ(DumpText(copy), "+/copy\n");
    // The node compared with has the same name and never had content, so equal bytes mean nothing
    // of old/v is left in the saved form.
    EXPECT_EQ(SavedBytes(copy), SavedBytes(fresh->GetOrCreateNode("copy")));
}

// The source here is part of the content the target gives up, so it has to outlast the emptying of
// a or v would be lost. Afterwards a holds v directly and has no b, because b had no child of that
// name.
TEST_F(CDBNodeTest, CopyFromItsOwnDescendant) {
    ASSERT_EQ(root->GetLongData("a/b/v")->SetValue(1), kGOk);
    IGCDBNode* a = root->GetNode("a");
    ASSERT_EQ(a->CopyFrom(a->GetNode("b")), kGOk);
    EXPECT_EQ(IGCDBNode::FindLongData(a, "v")->GetValue(), 1);
    EXPECT_EQ(a->GetNode("b"), nullptr);
}

}  // namespace
