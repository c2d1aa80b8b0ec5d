#include "imaging/blend_tables.h"

uint8_t ScaleTable[256][256];
uint8_t InverseScaleTable[256][256];

void InitBlendTables() {
    static const bool built = [] {
        for (int i = 0; i < 256; ++i) {
            for (int c = 0; c < 256; ++c) {
                ScaleTable[i][c] = static_cast<uint8_t>(c * i / 255);
                InverseScaleTable[i][c] = static_cast<uint8_t>(c * (255 - i) / 255);
            }
        }
        return true;
    }();
    (void)built;
}

namespace {

// Built before main as well, so that the pixel operations are valid before the first image
// or the factory registration asks for them.
const struct BuildAtStart {
    BuildAtStart() { InitBlendTables(); }
} g_buildAtStart;

}  // namespace
