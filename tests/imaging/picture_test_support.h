#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/mem_stream.h"
#include "foundation/program_classes.h"
#include "imaging/glib_alpha_map.h"
#include "imaging/glib_bg.h"
#include "imaging/glib_bg_mng.h"

namespace picture_test {

// An interface manager with the foundation's classes, the image, the image manager and
// the alpha map, and a recorder in place of message boxes.
class PictureFixture : public ::testing::Test {
protected:
    static void RegisterClasses(IGInterfaceMng* mng) {
        RegisterFoundationClasses(mng);
        ASSERT_EQ(mng->RegisterFactory(kClassGLibBgMng, new GLibFactory<GLibBgMng>), kGOk);
        ASSERT_EQ(mng->RegisterFactory(kClassGLibAlphaMap, new GLibFactory<GLibAlphaMap>), kGOk);
        ASSERT_EQ(mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>), kGOk);
    }
    struct Registration {
        Registration() { SetProgramClassRegistration(&RegisterClasses); }
        ~Registration() { SetProgramClassRegistration(nullptr); }
    };

    PictureFixture() {
        SetMessageBoxHandler([this](const std::string& text, const std::string&, MessageBoxKind) {
            boxes.push_back(text);
            return true;
        });
    }
    ~PictureFixture() override { SetMessageBoxHandler(nullptr); }

    // "loader.dll" from the build's module folder.
    static void LoadLoaderModule() {
        const char* bin = std::getenv("BROVEL_BINARY_DIR");
        ASSERT_NE(bin, nullptr) << "BROVEL_BINARY_DIR is not set";
        ASSERT_EQ(LoadModules((std::string(bin) + "/bin/module/loader.dll").c_str()), kGOk);
    }

    Registration registration_;
    GLibInterfaceMng manager_;
    std::vector<std::string> boxes;
};

// An image whose every pixel tells where it is: 0xAA yy xx with the given alpha byte.
inline ref_ptr<IGBg> PositionImage(int32_t width, int32_t height, uint8_t alpha, uint8_t alphaByte = 0xFF) {
    ref_ptr<IGBg> image(new GLibBg);
    EXPECT_EQ(image->Create(width, height, alpha, 0), kGOk);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image->GetLines()[y][x] = uint32_t(alphaByte) << 24 | uint32_t(y & 0xFF) << 8 | uint32_t(x & 0xFF) |
                                      uint32_t((x >> 8) + ((y >> 8) << 4)) << 16;
    return image;
}

inline std::vector<uint32_t> PixelsOf(IGBg* image) {
    const GRect& rect = *image->GetRect();
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < rect.Height(); ++y)
        pixels.insert(pixels.end(), image->GetLines()[y], image->GetLines()[y] + rect.Width());
    return pixels;
}

// Attaches the node to the image as its information node, as a loader does.
inline void AttachInfo(IGBg* image, IGCDBNode* info) {
    ref_ptr<IGBuffer> bytes;
    info->SaveToBuffer(bytes);
    ASSERT_EQ(image->SetAttachment("info", bytes.Get()), kGOk);
}

// Adds the entry "LayerInfo/<layer>/<index>" with its rectangle and option.
inline void AddLayerEntry(IGCDBNode* info, const std::string& layer, int index, const GRect& rect,
                          const char* option) {
    IGCDBNode* entry = info->GetOrCreateNode(("LayerInfo/" + layer + "/" + std::to_string(index)).c_str());
    IGCDBDataLongArray* values = entry->GetLongArrayData("rect");
    const int32_t v[4] = {rect.left, rect.top, rect.right, rect.bottom};
    for (int32_t i = 0; i < 4; ++i) ASSERT_EQ(values->SetAt(v[i], i), kGOk);
    if (option) {
        ASSERT_EQ(entry->GetStringData("option")->SetString(option), kGOk);
    }
}

inline void SetPattern(IGCDBNode* info, int32_t width, int32_t height, int32_t num) {
    ASSERT_EQ(info->GetLongData("PgxInfo/width")->SetValue(width), kGOk);
    ASSERT_EQ(info->GetLongData("PgxInfo/height")->SetValue(height), kGOk);
    ASSERT_EQ(info->GetLongData("PgxInfo/num")->SetValue(num), kGOk);
}

// An owning memory stream holding a copy of the bytes, at position 0.
inline ref_ptr<IGStream> MemStreamOf(const std::vector<uint8_t>& bytes) {
    ref_ptr<IGStream> stream(new GLibMemStream);
    if (!bytes.empty()) stream->Write(bytes.data(), uint32_t(bytes.size()));
    stream->Seek(0);
    return stream;
}

inline std::vector<uint8_t> StreamBytes(IGStream* stream) {
    std::vector<uint8_t> bytes(stream->GetSize());
    stream->Seek(0);
    bytes.resize(stream->Read(bytes.data(), uint32_t(bytes.size())));
    return bytes;
}

}  // namespace picture_test
