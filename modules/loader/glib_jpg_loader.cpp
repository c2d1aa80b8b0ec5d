#include "modules/loader/glib_jpg_loader.h"

#include <turbojpeg.h>

#include <memory>

#include "imaging/bg_loaders.h"
#include "imaging/picture_status.h"

namespace {

struct DecompressorDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Decompressor = std::unique_ptr<void, DecompressorDeleter>;

}  // namespace

bool GLibJpgLoader::IsSignature(const uint8_t* head) const {
    return head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

GResult GLibJpgLoader::Load(IGStream* stream, IGBg** out, int32_t) {
    if (!stream || !out) return kGFail;
    std::vector<uint8_t> bytes;
    GResult result = ReadAll(stream, bytes);
    if (GFailed(result)) return result;
    const Decompressor decoder(tjInitDecompress());
    if (!decoder) return kGFail;
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(decoder.get(), bytes.data(), bytes.size(), &width, &height, &subsampling, &colourspace) != 0)
        return kGPicDamaged;
    if (colourspace == TJCS_CMYK || colourspace == TJCS_YCCK) return kGPicUnsupported;
    ref_ptr<IGBg> image;
    result = NewPicture(width, height, false, image);
    if (GFailed(result)) return result;
    if (tjDecompress2(decoder.get(), bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(image->GetBits()),
                      width, image->GetPitch(), height, TJPF_BGRX, 0) != 0)
        return kGPicDamaged;
    return HandOutBg(image, out);
}
