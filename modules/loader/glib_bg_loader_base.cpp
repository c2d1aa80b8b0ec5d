/*
 * Shared steps of the picture loaders: CanLoad tests the leading bytes, while ReadAll fetches the
 * data and NewPicture makes the image that a loader's Load decodes into, each reporting failure by
 * its result code.
 */
#include "modules/loader/glib_bg_loader_base.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "imaging/picture_status.h"
#include "imaging/stream_reads.h"

GResult GLibBgLoaderBase::CanLoad(IGStream* stream) {
    std::vector<uint8_t> head(SignatureSize());
    if (PeekStream(stream, head.data(), uint32_t(head.size())) != head.size()) return kGFail;
    return IsSignature(head.data()) ? kGOk : kGFail;
}

GResult GLibBgLoaderBase::ReadAll(IGStream* stream, std::vector<uint8_t>& bytes) {
    if (!stream) return kGFail;
    return ReadStreamRest(stream, bytes) ? kGOk : kGPicTruncated;
}

GResult GLibBgLoaderBase::NewPicture(int64_t width, int64_t height, bool alpha, ref_ptr<IGBg>& image) {
    // Emptied first, so a failure never leaves the caller holding an earlier image.
    image.Release();
    if (width < 1 || height < 1) return kGPicDamaged;
    // Checked before the casts below, which would turn a width of 2^32 + 1 into 1.
    if (!IsPictureSizeAllowed(width, height)) return kGPicTooLarge;
    if (GFailed(CreateInstance<IGBg>(kClassGLibBg, image)) || !image ||
        GFailed(image->Create(int32_t(width), int32_t(height), alpha ? 1 : 0, 0)) || !image->GetBits()) {
        image.Release();
        return kGPicNoImage;
    }
    return kGOk;
}
