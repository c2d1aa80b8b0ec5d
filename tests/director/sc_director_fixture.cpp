/*
 * Sets up and drives a scenario director inside a headless application run. The constructor
 * registers the classes, loaders and faders that the director needs and makes the picture folder.
 * RunDirector starts the director within a run and calls the test's body, from which Play restarts
 * and runs the story. The other helpers write pictures, send key presses, and read back the error
 * log and the pixels of a layer.
 */
#include "tests/director/sc_director_fixture.h"

#include <filesystem>
#include <fstream>

#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/scope_exit.h"
#include "imaging/create_bg.h"
#include "kernels/kernel_library.h"
#include "modules/loader/picture_loaders.h"
#include "modules/loader/png_writer.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/sprites/glib_sprite_effector.h"
#include "scene/transitions/glib_scene_fader.h"
#include "tests/scenario/scenario_fixture.h"

namespace director_test {

ScDirectorTest::ScDirectorTest() {
    IGInterfaceMng* mng = GetInterfaceMng();
    RegisterFoundationClasses(mng);
    RegisterAdditionalKernels();
    EXPECT_EQ(mng->RegisterFactory(kClassGLibSpriteEffector, new GLibFactory<GLibSpriteEffector>), kGOk);
    EXPECT_EQ(mng->RegisterFactory(kClassGLibSpriteBg, new GLibFactory<GLibSpriteBg>), kGOk);
    EXPECT_EQ(RegisterPictureLoaders(mng), kGOk);
    RegisterSceneFaderFactory(mng);
    std::filesystem::create_directories(gameFolder + "/pic");
}

ScDirectorTest::~ScDirectorTest() {
    // Let go in the body, so the director is released before the log and the base fixture's
    // members are destroyed.
    scDirector.Release();
}

void ScDirectorTest::RunDirector(const std::function<void(runtime_testing::ScriptedApp&)>& main) {
    Run([&](runtime_testing::ScriptedApp& app) {
        // Made in the run, where its timers have the game's clock.
        if (!scDirector) scDirector = ref_ptr<TestDirector>(new TestDirector);
        player->SetErrorLog(log.Get(), false);
        ASSERT_EQ(scDirector->Start(), kGOk);
        // Made only after Start has succeeded: a failed start leaves the lambda without a Stop,
        // while a body that returns early still gets one.
        const ScopeExit stop([&] { EXPECT_EQ(scDirector->Stop(), kGOk); });
        Activate(app);
        main(app);
    });
}

GResult ScDirectorTest::Play() {
    const GResult restarted = player->Restart("start");
    if (GFailed(restarted)) return restarted;
    return player->Run(scDirector.Get());
}

void ScDirectorTest::WritePicture(const std::string& name, int32_t width, int32_t height, uint32_t colour) {
    const ref_ptr<IGBg> picture = CreateBg(width, height, 0, 0);
    ASSERT_EQ(picture->Fill(colour, nullptr), kGOk);
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(picture.Get(), png));
    std::ofstream out(gameFolder + "/pic/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

void ScDirectorTest::Click(uint8_t vk, uint32_t at) {
    h.Key(vk, true, at);
    // The release comes 40 after the press, so a following event needs a time of at least at + 40
    // to keep the order.
    h.Key(vk, false, at + 40);
}

std::string ScDirectorTest::ErrorLog() {
    std::string text(log->GetSize(), '\0');
    // Reading starts at the stream's position, so it is moved to the beginning to get the whole
    // log.
    log->Seek(0);
    log->Read(text.data(), uint32_t(text.size()));
    return ::Utf8(text);
}

uint32_t ScDirectorTest::LayerPixel(GLibScLayer* layer, int32_t x, int32_t y) {
    auto* sprite = layer ? dynamic_cast<GLibSpriteBg*>(layer->GetContent()) : nullptr;
    ref_ptr<IGBg> picture;
    if (!sprite || GFailed(sprite->GetImage(&picture, nullptr)) || !picture) return 0;
    const GSize size = *picture->GetBufferSize();
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) return 0;
    // Rows lie size.width pixels apart: in a picture 4 wide, point (1, 2) is index 9. The mask
    // drops the alpha byte, so a black pixel gives 0 just as a missing picture or a point outside
    // does.
    return picture->GetBits()[y * size.width + x] & 0xFFFFFF;
}

}  // namespace director_test
