/*
 * Creates the image object first and its pixels second; when the object cannot be made, Create is
 * skipped and the empty pointer returned.
 */
#include "imaging/create_bg.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"

ref_ptr<IGBg> NewBg() {
    ref_ptr<IGBg> image;
    if (GFailed(CreateInstance<IGBg>(kClassGLibBg, image))) image.Release();
    return image;
}

ref_ptr<IGBg> CreateBg(int32_t width, int32_t height, uint8_t alpha, uint8_t dib) {
    ref_ptr<IGBg> image = NewBg();
    if (image) (void)image->Create(width, height, alpha, dib);  // best-effort
    return image;
}
