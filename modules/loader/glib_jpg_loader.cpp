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

// CMYK pixels, as the decoder leaves them in place of the colours, made colours. The
// inks are stored inverted, as Adobe's programs write them (255 is no ink), so each colour
// is the remaining light of its ink times that of the black.
void InksToColours(IGBg* image) {
    uint8_t* p = reinterpret_cast<uint8_t*>(image->GetBits());
    const size_t count = size_t(image->GetRect()->right) * size_t(image->GetRect()->bottom);
    for (size_t i = 0; i < count; ++i, p += 4) {
        const uint32_t c = p[0], m = p[1], y = p[2], k = p[3];
        p[0] = uint8_t((y * k + 127) / 255);
        p[1] = uint8_t((m * k + 127) / 255);
        p[2] = uint8_t((c * k + 127) / 255);
        p[3] = 0xFF;
    }
}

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
    const bool inks = colourspace == TJCS_CMYK || colourspace == TJCS_YCCK;
    ref_ptr<IGBg> image;
    result = NewPicture(width, height, false, image);
    if (GFailed(result)) return result;
    if (tjDecompress2(decoder.get(), bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(image->GetBits()),
                      width, image->GetPitch(), height, inks ? TJPF_CMYK : TJPF_BGRX, 0) != 0)
        return kGPicDamaged;
    if (inks) InksToColours(image.Get());
    return HandOutBg(image, out);
}
