/*
 * Compresses the picture's 32-bit pixels into a buffer that the library allocates, then copies the
 * result to the caller's vector, which stays empty on failure.
 */
#include "modules/loader/jpeg_writer.h"

#include <turbojpeg.h>

bool EncodeJpeg(IGBg* image, int quality, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (!image || !image->GetBits()) return false;
    tjhandle encoder = tjInitCompress();
    if (!encoder) return false;
    unsigned char* data = nullptr;
    unsigned long size = 0;
    const GRect& rect = *image->GetRect();
    // A null data pointer with size 0 makes the library allocate the output itself.
    const bool encoded = tjCompress2(encoder, reinterpret_cast<const unsigned char*>(image->GetBits()), rect.Width(),
                                     image->GetPitch(), rect.Height(), TJPF_BGRX, &data, &size, TJSAMP_420, quality,
                                     0) == 0;
    if (encoded) bytes.assign(data, data + size);
    // Runs after a failed encode too, as data may then be null or already allocated.
    tjFree(data);
    tjDestroy(encoder);
    return encoded;
}
