#pragma once
// Shared pieces of the stand tests: the scene fixture with an image manager service, the
// picture loaders and the archive transforms, and a writer of small stand files whose
// every part a test can leave out or damage.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "director/stands/glib_stx_file.h"
#include "foundation/glib_archive2.h"
#include "foundation/mem_stream.h"
#include "modules/loader/picture_loaders.h"
#include "platform/testing/test_platform.h"
#include "runtime/glib_counter.h"
#include "modules/loader/png_writer.h"
#include "tests/scene/scene_fixture.h"

namespace stand_test {

// A stand file under construction: the "info" tree and the picture entries.
class StxBuilder : protected scene_test::ScenePictures {
public:
    StxBuilder() : info(NewInfo()) { SetRect(info->GetOrCreateNode("StxInfo"), {0, 0, 40, 30}); }

    static void SetRect(IGCDBNode* node, const GRect& r) {
        IGCDBDataLongArray* rect = node->GetLongArrayData("rect");
        const int32_t corners[4] = {r.left, r.top, r.right, r.bottom};
        for (int32_t i = 0; i < 4; ++i) ASSERT_EQ(rect->SetAt(corners[i], i), kGOk);
    }
    // A layer of one colour filling its rectangle, stored as "<layer>.png".
    void Layer(const std::string& layer, const GRect& rect, uint32_t colour, const char* option = nullptr) {
        IGCDBNode* node = info->GetOrCreateNode(("LayerInfo/" + layer + "/0").c_str());
        ASSERT_EQ(node->GetStringData("filename")->SetString((layer + ".png").c_str()), kGOk);
        SetRect(node, rect);
        if (option) {
            ASSERT_EQ(node->GetStringData("option")->SetString(option), kGOk);
        }
        std::vector<uint8_t> png;
        EXPECT_TRUE(EncodePng(Solid(rect.Width(), rect.Height(), colour, 1).Get(), png));
        entries.emplace_back(layer + ".png", std::move(png));
    }
    void Body(int base, const std::string& cloth, const std::string& layer) {
        ASSERT_EQ(info->GetStringArrayData(("StxInfo/base/" + std::to_string(base) + "/cloth/" + cloth).c_str())
                      ->SetAt(layer.c_str(), 0),
                  kGOk);
    }
    void Face(int face, int base, const std::vector<std::string>& layers) {
        ASSERT_EQ(info->GetLongData(("StxInfo/face/" + std::to_string(face)).c_str())->SetValue(base), kGOk);
        IGCDBDataStringArray* frames =
            info->GetStringArrayData(("StxInfo/base/" + std::to_string(base) + "/face/" + std::to_string(face)).c_str());
        for (size_t i = 0; i < layers.size(); ++i) ASSERT_EQ(frames->SetAt(layers[i].c_str(), int32_t(i)), kGOk);
    }
    std::vector<uint8_t> Bytes() const {
        ref_ptr<GLibMemStream> tree(new GLibMemStream);
        info->Save(tree.Get());
        const std::vector<uint8_t> infoBytes = picture_test::StreamBytes(tree.Get());
        ref_ptr<GLibMemStream> out(new GLibMemStream);
        ref_ptr<GLibArchive2> archive(new GLibArchive2);
        EXPECT_EQ(archive->Create(out.Get()), kGOk);
        EXPECT_EQ(archive->AddData("info", infoBytes.data(), uint32_t(infoBytes.size())), kGOk);
        for (const auto& [name, bytes] : entries)
            EXPECT_EQ(archive->AddData(name.c_str(), bytes.data(), uint32_t(bytes.size())), kGOk);
        EXPECT_EQ(archive->Finish(), kGOk);
        return picture_test::StreamBytes(out.Get());
    }

    ref_ptr<IGCDBNode> info;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
};

// Body "b0" (0xFF0000 over 4..36 x 2..30) in cloth "day" of base 0; face 1 a still face
// "f1" (green) and face 2 three blink frames "e0".."e2" (blue shades), all at 10..20 x
// 5..15 on a stand of 40 x 30.
inline StxBuilder TwoFaceStand() {
    StxBuilder stx;
    stx.Layer("b0", {4, 2, 36, 30}, 0xFFFF0000);
    stx.Body(0, "day", "b0");
    stx.Layer("f1", {10, 5, 20, 15}, 0xFF00FF00);
    stx.Face(1, 0, {"f1"});
    stx.Layer("e0", {10, 5, 20, 15}, 0xFF0000F0, "eye");
    stx.Layer("e1", {10, 5, 20, 15}, 0xFF0000A0);
    stx.Layer("e2", {10, 5, 20, 15}, 0xFF000050);
    stx.Face(2, 0, {"e0", "e1", "e2"});
    return stx;
}

class StandFixture : public scene_test::SceneFixture {
protected:
    StandFixture() {
        const char* bin = std::getenv("BROVEL_BINARY_DIR");
        EXPECT_EQ(LoadModules((std::string(bin ? bin : ".") + "/bin/module/secure.dll").c_str()), kGOk);
        EXPECT_EQ(RegisterPictureLoaders(GetInterfaceMng()), kGOk);
        EXPECT_EQ(CreateInstance<IGBgMng>(kClassGLibBgMng, images), kGOk);
        EXPECT_GE(GetInterfaceMng()->RegisterInstance(kInstanceBgMng, images.Get()), 0);
        EXPECT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceCounter, counter.Get()), kGOk);
        counter->Tick();
    }

    // One frame, ms after the previous one by the game's clock.
    void Step(uint32_t ms = 0) {
        platform_.clock.Advance(ms);
        counter->Tick();
        Frame();
    }

    // A stand file loaded from the builder's bytes.
    static ref_ptr<GLibStxFile> Load(const StxBuilder& stx, GResult expected = kGOk) {
        ref_ptr<GLibStxFile> file(new GLibStxFile);
        EXPECT_EQ(file->Load(picture_test::MemStreamOf(stx.Bytes()).Get()), expected);
        return file;
    }

    platform::TestPlatform platform_;
    ref_ptr<GLibCounter> counter{new GLibCounter};
    ref_ptr<IGBgMng> images;
};

}  // namespace stand_test
