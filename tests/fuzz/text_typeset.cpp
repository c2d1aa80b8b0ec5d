// Any bytes as message text: the text sprite's tags (escapes, colours, ruby) are read and
// the text is typeset into an area of any size, on the test platform's synthetic fonts.
// Every line lies inside the text, and showing all shows every character.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "fuzz_input.h"
#include "imaging/glib_bg.h"
#include "kernels/kernel_library.h"
#include "platform/testing/test_platform.h"
#include "runtime/glib_counter.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/text/glib_font.h"
#include "scene/text/glib_font_maker.h"
#include "scene/text/glib_text_sprite.h"
#include "scene/text/text_classes.h"

namespace {

void RegisterClasses(IGInterfaceMng* mng) {
    RegisterFoundationClasses(mng);
    if (GFailed(mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>))) std::abort();
    if (GFailed(mng->RegisterFactory(kClassGLibSpriteBg, new GLibFactory<GLibSpriteBg>))) std::abort();
    RegisterTextClasses(mng);
}

ref_ptr<GLibFont> MakeFont(int32_t size) {
    ref_ptr<GLibFont> font(new GLibFont);
    if (GFailed(font->Create(size, nullptr, 1))) std::abort();
    return font;
}

// The services a text sprite asks for, made on the first input and kept for the run
// (never torn down: the process ends with them).
void EnsureTextServices() {
    static const bool ready = [] {
        // Kept in the data section even where an optimiser would drop a pointer never read,
        // so that the leak check still sees them held.
        [[gnu::used]] static platform::TestPlatform* platform = new platform::TestPlatform;
        SetProgramClassRegistration(&RegisterClasses);
        [[gnu::used]] static GLibInterfaceMng* manager = new GLibInterfaceMng;
        RegisterAdditionalKernels();
        SetMessageBoxHandler([](const std::string&, const std::string&, MessageBoxKind) { return true; });
        static ref_ptr<GLibCounter> counter(new GLibCounter);
        static ref_ptr<GLibFontMaker> maker(new GLibFontMaker);
        static ref_ptr<GLibFont> body = MakeFont(16), ruby = MakeFont(10);
        if (GFailed(GetInterfaceMng()->RegisterInstance(kInstanceCounter, counter.Get()))) std::abort();
        if (GFailed(GetInterfaceMng()->RegisterInstance(kInstanceFontMakerForText, maker.Get()))) std::abort();
        counter->Tick();
        FontStyle white;
        white.mode = FontStyle::kBody;
        white.body = {{255, 255, 255, 255}, {255, 255, 255, 255}};
        if (GFailed(maker->RegisterFont(&kFontIdDefaultBody, body.Get(), &white))) std::abort();
        if (GFailed(maker->RegisterFont(&kFontIdDefaultRuby, ruby.Get(), &white))) std::abort();
        return true;
    }();
    (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureTextServices();
    FuzzInput choices(data, size < 4 ? size : 4);
    static const int32_t kWidths[] = {0, 1, 17, 200, 640};
    static const int32_t kHeights[] = {0, 16, 100, 480};
    ref_ptr<GLibTextSprite> sprite(new GLibTextSprite);
    sprite->SetSize(choices.Pick(kWidths), choices.Pick(kHeights));
    sprite->SetMargin(int32_t(choices.Below(8)), 0, int32_t(choices.Below(8)), 0);
    sprite->SetAutoSize(choices.Flag(), choices.Flag());
    const std::string text(reinterpret_cast<const char*>(data) + (size < 4 ? size : 4), size < 4 ? 0 : size - 4);
    (void)sprite->AddText(text.c_str());
    (void)sprite->AddLineBreak();
    (void)sprite->AddPlainText(text.c_str(), text.c_str());
    if (GFailed(sprite->Layout())) return 0;
    const size_t glyphs = sprite->GetGlyphs().size();
    for (const TextLine& line : sprite->GetLines())
        if (glyphs > 0 && line.last >= glyphs) std::abort();
    if (sprite->GetShownCount() < 0 || size_t(sprite->GetShownCount()) > glyphs) std::abort();
    sprite->ShowAll();
    if (!sprite->IsAllShown()) std::abort();
    return 0;
}
