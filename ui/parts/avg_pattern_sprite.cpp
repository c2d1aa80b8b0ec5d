/*
 * Supplies the identity table by which state i shows cell i; the base class does the rest.
 */
#include "ui/parts/avg_pattern_sprite.h"

namespace {

constexpr int32_t kOneCellPerState[GLibSpritePattern::kIndexCount] = {0, 1, 2, 3, 4, 5};

}  // namespace

AvgPatternSprite::AvgPatternSprite(IGBg* picture, int32_t partIndex, bool fixedSize)
    : GLibSpritePatternEx(picture, partIndex, kOneCellPerState, fixedSize) {}
