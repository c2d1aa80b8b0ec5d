// The unweighted channel blends against pixman's operators of the same name.
#include "blend_bench_support.h"

namespace {

// Hands a table of cases to blend_bench::Register during static initialisation, the bool being
// there only to have something to initialise. Each row pairs a case name with a blend type number
// and the pixman operator to run beside it.
const bool registered = blend_bench::Register("ChannelBlend", {
                                                                  {"add", 4, PIXMAN_OP_ADD},
                                                                  {"multiply", 6, PIXMAN_OP_MULTIPLY},
                                                                  {"dodge", 7, PIXMAN_OP_COLOR_DODGE},
                                                                  {"darken", 8, PIXMAN_OP_DARKEN},
                                                                  {"lighten", 9, PIXMAN_OP_LIGHTEN},
                                                                  {"screen", 10, PIXMAN_OP_SCREEN},
                                                              });

}  // namespace
