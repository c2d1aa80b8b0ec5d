// Loading any bytes as a picture through the four image loaders and as an alpha map: a
// load either fails or gives an image of an allowed size whose every row can be read.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/foundation_classes.h"
#include "foundation/mem_stream.h"
#include "fuzz_manager.h"
#include "imaging/bg_loaders.h"
#include "imaging/glib_alpha_map.h"
#include "imaging/glib_bg.h"
#include "imaging/picture_status.h"
#include "modules/loader/picture_loaders.h"

// Each input is tried twice from one stream: first through the loader that FindBgLoaderFor picks,
// then, after a rewind, as an alpha map. Refused input is a normal outcome, and only a broken
// promise aborts. The factories are registered by a static initialiser, once per process, because
// later inputs meet the same interface manager.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    EnsureFuzzManager();
    static const bool registered = [] {
        RegisterFoundationClasses(GetInterfaceMng());
        if (GFailed(GetInterfaceMng()->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>))) std::abort();
        return RegisterPictureLoaders(GetInterfaceMng()) == kGOk;
    }();
    if (!registered) std::abort();
    std::vector<uint8_t> input(data, data + size);

    ref_ptr<IGStream> stream(new GLibMemStream(input.data(), uint32_t(input.size())));
    if (ref_ptr<IGBgLoader> loader = FindBgLoaderFor(stream.Get())) {
        IGBg* raw = nullptr;
        const GResult result = loader->Load(stream.Get(), &raw, 0);
        ref_ptr<IGBg> image = AdoptBg(raw);
        // Result and pointer must agree: success without an image aborts, and so does failure that
        // still hands one over.
        if (GSucceeded(result) != bool(image)) std::abort();
        if (image) {
            const GRect& rect = *image->GetRect();
            if (!IsPictureSizeAllowed(rect.Width(), rect.Height())) std::abort();
            uint32_t sum = 0;
            // Reading the last pixel of a row exposes a row that is too short. The volatile sink
            // keeps the reads from being optimised away.
            for (int32_t y = 0; y < rect.Height(); ++y) sum += image->GetLines()[y][rect.Width() - 1];
            volatile uint32_t sink = sum;
            (void)sink;
        }
    }

    stream->Seek(0);
    ref_ptr<GLibAlphaMap> map(new GLibAlphaMap);
    if (map->CanLoad(stream.Get()) && GSucceeded(map->Load(stream.Get()))) {
        const GSize& mapSize = *map->GetSize();
        const size_t count = size_t(mapSize.width) * size_t(mapSize.height);
        // An empty map has no last byte, and count - 1 would wrap.
        if (count) {
            volatile uint8_t last = map->GetBits()[count - 1];
            (void)last;
        }
    }
    return 0;
}
