// Over: the straight-alpha blend (type 2) and the premultiplied over (type 11) against
// pixman's over.
#include "blend_bench_support.h"

namespace {

const bool registered = blend_bench::Register(
    "Compositing", {{"over_alpha_blend", 2, PIXMAN_OP_OVER}, {"over_premultiplied", 11, PIXMAN_OP_OVER, true}});

}  // namespace
