/*
 * Compares the text that a node's dump gives for small trees with literal output. A node prints as
 * +/ and its name, followed by its items and then its child nodes, both sorted by name and set six
 * spaces deeper.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/cdb_node.h"
#include "foundation_fixture.h"

namespace {

class CDBDumpTest : public FoundationTest {};

TEST_F(CDBDumpTest, ItemsThenChildrenSortedByName) {
    ref_ptr<IGCDBNode> top(new GLibCDBNode("top"));
    // Set in the order b, a, so that the expected order has to come from sorting.
    ASSERT_EQ(top->GetLongData("b")->SetValue(2), kGOk);
    ASSERT_EQ(top->GetStringData("a")->SetString("x"), kGOk);
    top->CreateChild("c");
    EXPECT_EQ(DumpText(top.Get(), 0),
              "+/top\n"
              "      - a=\"x\"\n"
              "      - b=2\n"
              "      +/c\n");
}

TEST_F(CDBDumpTest, EveryValueFormAndNesting) {
    ref_ptr<IGCDBNode> root = NewCDBNode();
    // Names sort by unsigned byte value: B (0x42) comes before a (0x61), and the name starting
    // with 0x82 comes after sa.
    ASSERT_EQ(root->GetLongData("B")->SetValue(-5), kGOk);
    auto* la = root->GetLongArrayData("a");
    ASSERT_EQ(la->SetAt(1, 0), kGOk);
    ASSERT_EQ(la->SetAt(-2, 1), kGOk);
    ASSERT_EQ(la->SetAt(3, 2), kGOk);
    ASSERT_EQ(root->GetStringData("\x82\xa0")->SetString("\x83\x5c\"q"), kGOk);  // written as stored, no escaping
    ASSERT_EQ(root->GetBinaryData("bin")->SetBytes("\x00\xab\xff", 3), kGOk);
    // An item with no buffer still prints its name and equals sign.
    root->GetBinaryData("empty");
    auto* sa = root->GetStringArrayData("sa");
    ASSERT_EQ(sa->SetAt("p", 0), kGOk);
    ASSERT_EQ(sa->SetAt("q", 1), kGOk);
    ASSERT_EQ(root->GetLongData("z/v")->SetValue(1), kGOk);
    root->GetOrCreateNode("z/g");
    root->GetOrCreateNode("y");
    EXPECT_EQ(DumpText(root.Get(), 0),
              "+/\n"
              "      - B=-5\n"
              "      - a=1,-2,3\n"
              "      - bin=00 ab ff \n"
              "      - empty=\n"
              "      - sa=\"p\",\"q\"\n"
              "      - \x82\xa0=\"\x83\x5c\"q\"\n"
              "      +/y\n"
              "      +/z\n"
              "            - v=1\n"
              "            +/g\n");
}

TEST_F(CDBDumpTest, DepthSetsTheIndent) {
    ref_ptr<IGCDBNode> root = NewCDBNode();
    IGCDBNode* node = root->GetOrCreateNode("n");
    node->GetLongData("v");
    // Depths 0 and 1 both mean no indent; from there a level adds six spaces, so depth 3 gives (3
    // - 1) * 6 = 12 for the node and 18 for its item.
    EXPECT_EQ(DumpText(node, 1), DumpText(node, 0));
    EXPECT_EQ(DumpText(node, 3),
              "            +/n\n"
              "                  - v=0\n");
}

}  // namespace
