#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/buffer.h"
#include "foundation/cdb_node.h"
#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/mem_stream.h"
#include "platform/testing/temp_folder.h"

// A live interface manager with the buffer and database node classes registered, and a
// recorder in place of message boxes.
class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateInterfaceMng(), kGOk);
        ASSERT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibBuffer, new GLibFactory<GLibBuffer>), kGOk);
        ASSERT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibCDBNode, new GLibFactory<GLibCDBNode>), kGOk);
        SetMessageBoxHandler([this](const std::string& text, const std::string&, MessageBoxKind) {
            boxes.push_back(text);
            return true;
        });
    }
    void TearDown() override {
        SetMessageBoxHandler(nullptr);
        DestroyInterfaceMng();
    }

    std::vector<std::string> boxes;
};

// The same with a fresh database node to work on.
class CDBRootTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        root = NewCDBNode();
        ASSERT_TRUE(root.IsValid());
    }
    void TearDown() override {
        root.Release();
        FoundationTest::TearDown();
    }

    ref_ptr<IGCDBNode> root;
};

// The whole content of a stream, from its start.
inline std::vector<uint8_t> StreamBytes(IGStream& stream) {
    std::vector<uint8_t> bytes(stream.GetSize());
    stream.Seek(0);
    stream.Read(bytes.data(), uint32_t(bytes.size()));
    return bytes;
}

// The text dump of a node's subtree: its whole content, in an order of its own.
inline std::string DumpText(IGCDBNode* node, int depth = 0) {
    GLibMemStream out;
    node->Dump(&out, depth);
    const std::vector<uint8_t> bytes = StreamBytes(out);
    return std::string(bytes.begin(), bytes.end());
}

using platform::TempFolder;

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A file of that many zero bytes that takes no room on the disk: 4.5 GB for the tests of
// what 32-bit sizes cannot hold.
void WriteSparseFile(const std::string& path, uint64_t size);
inline constexpr uint64_t kBeyond32Bits = 4500ull << 20;
