// Loading any bytes as a stand picture file and composing every combination it might
// name: a damaged archive, tree or layer fails that stand and never ends the program;
// whatever composes has pictures of the sizes its rectangles give. A layer that gives no
// picture or no place adds nothing, so a stand may have no body, and a frame without a
// place no patch.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "director/stands/glib_stx_file.h"
#include "foundation/mem_stream.h"
#include "fuzz_secure.h"
#include "imaging/glib_bg.h"
#include "imaging/glib_bg_mng.h"
#include "modules/loader/picture_loaders.h"

namespace {

void CheckState(const StandState& state) {
    if (state.body && !state.body->GetBits()) std::abort();
    for (const StandFrame& frame : state.frames) {
        if (frame.rect.IsEmpty() != !frame.picture) std::abort();
        if (!frame.picture) continue;
        const GRect& size = *frame.picture->GetRect();
        if (size.Width() != frame.rect.Width() || size.Height() != frame.rect.Height()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    EnsureFuzzArchiveManager();
    static const bool registered = [] {
        IGInterfaceMng* mng = GetInterfaceMng();
        if (GFailed(mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>))) std::abort();
        if (GFailed(mng->RegisterFactory(kClassGLibBgMng, new GLibFactory<GLibBgMng>))) std::abort();
        ref_ptr<IGBgMng> images(new GLibBgMng);
        return RegisterPictureLoaders(mng) == kGOk && mng->RegisterInstance(kInstanceBgMng, images.Get()) >= 0;
    }();
    if (!registered) std::abort();
    std::vector<uint8_t> input(data, data + size);
    ref_ptr<GLibStxFile> file(new GLibStxFile);
    if (GFailed(file->Load(ref_ptr<IGStream>(new GLibMemStream(input.data(), uint32_t(input.size()))).Get()))) {
        if (file->IsLoaded()) std::abort();
        return 0;
    }
    for (const char* cloth : {"day", "night", ""}) {
        for (int32_t face = -1; face < 4; ++face) {
            StandState state;
            if (GSucceeded(file->GetData(cloth, face, state))) CheckState(state);
        }
    }
    return 0;
}
