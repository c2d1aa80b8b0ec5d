#include "director/director/band_picture.h"

#include "imaging/create_bg.h"

ref_ptr<IGBg> MakeBandPicture() {
    const ref_ptr<IGBg> band = CreateBg(800, 600, 1, 1);
    if (!band) return band;
    const GRect top{0, 0, 800, kBandHeight}, bottom{0, 600 - kBandHeight, 800, 600};
    band->FillRect(0, 255, &top, nullptr, 0);
    band->FillRect(0, 255, &bottom, nullptr, 0);
    return band;
}
