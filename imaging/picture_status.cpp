/*
 * Maps each load status to a fixed English string, falling back on GSucceeded for codes without a
 * case.
 */
#include "imaging/picture_status.h"

const char* PictureStatusText(GResult status) {
    switch (status) {
    case kGPicTruncated:
        return "the picture data ends early";
    case kGPicDamaged:
        return "the picture data is damaged";
    case kGPicTooLarge:
        // Update these literals by hand if kMaxPictureSide or kMaxPicturePixels changes.
        return "the picture is larger than 16384 pixels a side or 64 million pixels";
    case kGPicUnsupported:
        return "this kind of picture is not supported";
    case kGPicNoImage:
        return "the image could not be made";
    default:
        return GSucceeded(status) ? "no error" : "the picture could not be read";
    }
}
