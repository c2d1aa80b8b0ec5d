#pragma once
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"

// A new picture of the given size made from the source by area averaging (save
// thumbnails): each pixel is the truncated mean of its block of source pixels, all four
// bytes with alpha and the three colour bytes (fourth byte 0) without. Along an axis that
// grows, the block is empty and the pixel at its corner is taken unchanged. kGFail (out
// untouched) for a size below 1 or a source without pixels.
[[nodiscard]] GResult ShrinkBg(IGBg* source, const GSize* size, ref_ptr<IGBg>* out);
