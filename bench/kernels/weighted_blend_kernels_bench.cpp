// The alpha-weighted blend modes against pixman's operators of the same name.
#include "blend_bench_support.h"

namespace {

// Registers the weighted modes as one group during static initialisation, through the same
// blend_bench::Register call as the other blend tables. Each row gives a case name, a blend type
// number and the pixman operator to measure it against. The numbers are written out rather than
// counted from the row's position, so the gaps after 17, 24 and 29 do no harm and rows can be
// added or moved freely. No row sets the optional fourth field.
const bool registered = blend_bench::Register("WeightedBlend", {
                                                                   {"over", 16, PIXMAN_OP_OVER},
                                                                   {"add", 17, PIXMAN_OP_ADD},
                                                                   {"multiply", 19, PIXMAN_OP_MULTIPLY},
                                                                   {"screen", 20, PIXMAN_OP_SCREEN},
                                                                   {"overlay", 21, PIXMAN_OP_OVERLAY},
                                                                   {"hard_light", 22, PIXMAN_OP_HARD_LIGHT},
                                                                   {"soft_light", 23, PIXMAN_OP_SOFT_LIGHT},
                                                                   {"dodge", 24, PIXMAN_OP_COLOR_DODGE},
                                                                   {"burn", 26, PIXMAN_OP_COLOR_BURN},
                                                                   {"lighten", 27, PIXMAN_OP_LIGHTEN},
                                                                   {"darken", 28, PIXMAN_OP_DARKEN},
                                                                   {"difference", 29, PIXMAN_OP_DIFFERENCE},
                                                                   {"exclusion", 31, PIXMAN_OP_EXCLUSION},
                                                               });

}  // namespace
