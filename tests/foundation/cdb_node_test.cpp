#include "foundation/cdb_node.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/cdb_key.h"
#include "foundation_fixture.h"

namespace {

class CDBNodeTest : public CDBRootTest {};

TEST(keyName, HashOfTheFormula) {
    EXPECT_EQ(keyName::Hash(""), 0x4DBA7A9u);
    EXPECT_EQ(keyName::Hash("A"), 0xD73A872Au);
    // Bytes from 0x80 count as negative: 0xFF adds -1.
    EXPECT_EQ(keyName::Hash("\xff"), 0x4DBA7A9u * 97u - 1u - 32u);
    EXPECT_EQ(keyName("AB").GetHash(), keyName::Hash("AB"));
}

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
    EXPECT_EQ(root->GetNode("a/x"), nullptr);
    EXPECT_EQ(root->GetNode("a")->FindChild("x"), nullptr);
    EXPECT_EQ(c->GetParent()->GetParent(), root->GetNode("a"));
    EXPECT_EQ(c->GetRoot(), root.Get());
}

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
    EXPECT_EQ(root->RemoveNode("\x83\x5c/\x83"), kGOk);
    EXPECT_EQ(root->GetNode("\x83\x5c/\x83\x5c"), node);
}

TEST_F(CDBNodeTest, GetOrMakeReplacesAnItemOfAnotherType) {
    IGCDBDataLong* number = root->GetLongData("x/y");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetValue(), 0);
    EXPECT_STREQ(number->GetName(), "y");
    EXPECT_NE(root->GetNode("x"), nullptr);
    number->SetValue(5);
    EXPECT_EQ(root->GetLongData("x/y"), number);
    EXPECT_EQ(root->GetLongData("x/y")->GetValue(), 5);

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
    EXPECT_EQ(boxes.size(), 3u);

    EXPECT_NE(root->CreateChild("\x83\x5c"), nullptr);
    EXPECT_EQ(root->DeleteChild("nothing"), kGOk);
}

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
    root.Release();
    // The root freed a, and a cleared b's link before letting it go.
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetRoot(), child.Get());
}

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
    root->FreeDataIterator(data);
    EXPECT_EQ(items, names.size());
}

TEST_F(CDBNodeTest, CopyFromMakesADeepCopyUnderItsOwnName) {
    root->GetLongData("src/v")->SetValue(3);
    root->GetStringData("src/sub/s")->SetString("text");
    IGCDBNode* target = root->GetOrCreateNode("dst");
    target->GetLongData("old");
    ASSERT_EQ(target->CopyFrom(root->GetNode("src")), kGOk);
    EXPECT_STREQ(target->GetName(), "dst");
    EXPECT_EQ(target->GetParent(), root.Get());
    EXPECT_EQ(target->FindData("old"), nullptr);
    EXPECT_EQ(IGCDBNode::FindLongData(target, "v")->GetValue(), 3);
    EXPECT_STREQ(static_cast<IGCDBDataString*>(target->FindData("sub/s"))->GetString(), "text");
    // A copy, not a share.
    root->GetLongData("src/v")->SetValue(9);
    EXPECT_EQ(IGCDBNode::FindLongData(target, "v")->GetValue(), 3);
}

TEST_F(CDBNodeTest, CopyFromItsOwnDescendant) {
    root->GetLongData("a/b/v")->SetValue(1);
    IGCDBNode* a = root->GetNode("a");
    ASSERT_EQ(a->CopyFrom(a->GetNode("b")), kGOk);
    EXPECT_EQ(IGCDBNode::FindLongData(a, "v")->GetValue(), 1);
    EXPECT_EQ(a->GetNode("b"), nullptr);
}

}  // namespace
