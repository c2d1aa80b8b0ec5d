/*
 * Decodes a whole file held in memory in two stages. The first parses the header, which gives the
 * size and format for the new picture; the second decodes the pixels straight into that picture's
 * memory.
 */
#include "modules/loader/glib_png_loader.h"

#include <png.h>

#include <cstring>

#include "imaging/bg_loaders.h"
#include "imaging/picture_status.h"

bool GLibPngLoader::IsSignature(const uint8_t* head) const { return png_sig_cmp(head, 0, 8) == 0; }

GResult GLibPngLoader::Load(IGStream* stream, IGBg** out, int32_t) {
    if (!stream || !out) return kGFail;
    std::vector<uint8_t> bytes;
    GResult result = ReadAll(stream, bytes);
    if (GFailed(result)) return result;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return kGPicDamaged;
    // Must be read before png.format is overwritten with the output format below.
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    ref_ptr<IGBg> image;
    result = NewPicture(png.width, png.height, alpha, image);
    if (GFailed(result)) {
        // The begin call allocated decoder state that only the finish call or this one frees.
        png_image_free(&png);
        return result;
    }
    // Memory order B, G, R, A is the image's 0xAARRGGBB; an opaque picture gets alpha 255.
    png.format = PNG_FORMAT_BGRA;
    // The first null means no background to blend onto, so alpha is kept; the last means no colour
    // map.
    if (!png_image_finish_read(&png, nullptr, image->GetBits(), image->GetPitch(), nullptr)) {
        png_image_free(&png);
        return kGPicDamaged;
    }
    return HandOutBg(image, out);
}
