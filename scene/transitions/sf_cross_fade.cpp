/*
 * Blends two pictures row by row, with one weight for the whole screen or with a weight looked up
 * by each pixel's rule value. SetSource settles which of the two it is by making the rule map or
 * leaving it null. Progress turns the time into a level and, with a rule, into the 256-entry ramp;
 * Draw then reads just that state, so it needs SetSource and Progress before it.
 */
#include "scene/transitions/sf_cross_fade.h"

#include <algorithm>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/easing.h"
#include "scene/transitions/cross_fade_rows.h"

namespace {

// The full weight, 255 * 128 = 32640, which still fits a signed 16-bit lane. BuildRamp's (0xFF00
// >> 8) << 7 and BlendEven's level 255 give the same number.
constexpr int16_t kOldPicture = 0x7F80;

// a mod m in 0..m-1 for any sign of a (m > 0).
int32_t WrapIndex(int64_t a, int32_t m) {
    // The remainder takes the sign of a: -3 % 800 is -3, which becomes 797.
    const int64_t r = a % m;
    return int32_t(r < 0 ? r + m : r);
}

bool SameSize(const GSize& a, const GSize& b) { return a.width == b.width && a.height == b.height; }

ref_ptr<IGAlphaMap> NewAlphaMap() {
    ref_ptr<IGAlphaMap> map;
    if (GFailed(CreateInstance<IGAlphaMap>(kClassGLibAlphaMap, map))) map.Release();
    return map;
}

}  // namespace

SfCrossFade::SfCrossFade(int32_t softness, bool reverse, const GPoint* offset, int32_t curveType)
    : curveType_(curveType), offset_(offset ? *offset : GPoint{}),
      softness_(uint8_t(std::clamp(softness, 1, 255))), reverse_(reverse) {}

SfCrossFade::SfCrossFade(int32_t curveType) : SfCrossFade(1, false, nullptr, curveType) {}

SfCrossFade::SfCrossFade(IGAlphaMap* rule, int32_t softness, bool reverse, const GPoint* offset, int32_t curveType)
    : SfCrossFade(softness, reverse, offset, curveType) {
    supplied_ = ref_ptr<IGAlphaMap>(rule);
}

SfCrossFade::SfCrossFade(IGBg* rulePicture, int32_t softness, bool reverse, const GPoint* offset,
                         int32_t curveType)
    : SfCrossFade(softness, reverse, offset, curveType) {
    ref_ptr<IGAlphaMap> map = NewAlphaMap();
    // If the map can't be built, supplied_ stays null and the fade is an even one.
    if (map && rulePicture && GSucceeded(map->CreateFromBg(rulePicture))) supplied_ = map;
}

void SfCrossFade::SetSource(int32_t, IGBg* from) {
    from_ = ref_ptr<IGBg>(from);
    if (!supplied_) return;
    const ref_ptr<IGAlphaMap> supplied = supplied_;
    // Given up here so that the rule is made, and inverted, once; a later SetSource stops at the
    // check above and keeps rule_.
    supplied_.Release();
    const GSize size = from ? *from->GetBufferSize() : GSize{};
    const GSize& ruleSize = *supplied->GetSize();
    // A rule without pixels, or nothing to wipe, leaves an even fade.
    if (size.width < 1 || size.height < 1 || ruleSize.width < 1 || ruleSize.height < 1 || !supplied->GetBits()) return;
    // A rule of the picture's own size is used as it is, and the offset plays no part.
    rule_ = SameSize(size, ruleSize) ? supplied : TileRule(size, supplied.Get());
    if (!rule_ || !reverse_) return;
    const int32_t pitch = rule_->GetPitch();
    for (int32_t y = 0; y < size.height; ++y) {
        uint8_t* row = rule_->GetBits() + int64_t(y) * pitch;
        for (int32_t x = 0; x < size.width; ++x) row[x] = uint8_t(255 - row[x]);
    }
}

ref_ptr<IGAlphaMap> SfCrossFade::TileRule(const GSize& size, IGAlphaMap* supplied) {
    ref_ptr<IGAlphaMap> map = NewAlphaMap();
    if (!map || GFailed(map->Create(size.width, size.height)) || !map->GetBits()) return {};
    const GSize& tile = *supplied->GetSize();
    // Both offsets end up within the picture's size, so the sums below stay non-negative and the
    // remainders are valid indexes. With an offset of 10 and a tile 256 wide, column 250 reads
    // tile column 260 % 256 = 4.
    const int32_t ox = WrapIndex(offset_.x, size.width), oy = WrapIndex(offset_.y, size.height);
    for (int32_t i = 0; i < size.height; ++i) {
        const uint8_t* source = supplied->GetBits() + int64_t((oy + i) % tile.height) * supplied->GetPitch();
        uint8_t* row = map->GetBits() + int64_t(i) * map->GetPitch();
        for (int32_t j = 0; j < size.width; ++j) row[j] = source[(ox + j) % tile.width];
    }
    return map;
}

void SfCrossFade::Progress(int32_t duration, int32_t elapsed, IGBg*) {
    const uint8_t level = uint8_t(EaseInt(curveType_, duration, elapsed, 255, 0));
    // The ramp depends on the level and the fixed softness alone, so an unchanged level needs no
    // new one. A first level of 0 also stops here, and the zero ramp already fits it.
    if (level == level_) return;
    level_ = level;
    if (rule_) BuildRamp();
}

// Rule values below first show the old picture, values from top on the new one, and the
// softness levels between fall linearly from one to the other.
void SfCrossFade::BuildRamp() {
    const int32_t s = softness_;
    // Moves from s + 255 at level 255 down to 1 at level 0. For level 127 and softness 16 it is
    // (128 * 271) >> 8 = 135, so first is 119: values 0 to 118 show the old picture, 135 and up
    // the new one.
    const int32_t top = ((level_ + 1) * (s + 255)) >> 8;
    int32_t first = top - s;
    const uint32_t step = 0xFF00u / uint32_t(s);
    uint32_t acc = 0xFF00u;
    if (first < 0) {
        // The soft edge starts below rule value 0, so the steps for the missing entries are taken
        // at once. For level 9 and softness 100, top is 13, first is -87 and step is 652, which
        // leaves acc at 65280 - 56724 = 8556.
        acc = uint32_t(int32_t(step) * first + 0xFF00);
        first = 0;
    }
    // The top can lie past the table, as 271 does for level 255 and softness 16.
    const int32_t end = std::min(top, 256);
    std::fill(ramp_, ramp_ + first, kOldPicture);
    for (int32_t k = first; k < end; ++k) {
        // Subtracted before the entry is stored, so the edge begins one step below the full
        // weight: at softness 16 the first entry is (61200 >> 8) << 7 = 30592 and the last is 0.
        acc -= step;
        ramp_[k] = int16_t((acc >> 8) << 7);
    }
    std::fill(ramp_ + end, ramp_ + 256, int16_t(0));
}

void SfCrossFade::Draw(IGBg* dst, const GRect* rect, IGBg* to) {
    if (rule_) BlendRule(dst, rect, to);
    else BlendEven(dst, rect, to);
}

GRect SfCrossFade::CommonArea(IGBg* dst, const GRect* rect, IGBg* to) const {
    // The empty area returned here has top equal to bottom, so the blend loops do not run.
    if (!dst || !to || !from_ || !dst->GetBits() || !to->GetBits() || !from_->GetBits()) return {};
    GRect area = *dst->GetRect();
    if (rect) area = IntersectRect(area, *rect);
    return IntersectRect(IntersectRect(area, *to->GetRect()), *from_->GetRect());
}

void SfCrossFade::BlendEven(IGBg* dst, const GRect* rect, IGBg* to) {
    const GRect area = CommonArea(dst, rect, to);
    // Level 255 gives 32640, the old picture alone, and level 0 gives 0, the new one.
    const int16_t k = int16_t(level_ * 128);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        CrossFadeRowEven(dst->GetLines()[y] + area.left, from_->GetLines()[y] + area.left,
                         to->GetLines()[y] + area.left, area.Width(), k);
    }
}

void SfCrossFade::BlendRule(IGBg* dst, const GRect* rect, IGBg* to) {
    if (!rule_) return;
    const GSize& ruleSize = *rule_->GetSize();
    // Rule rows are addressed by the same coordinates as the pictures, so the area must also lie
    // within the map.
    const GRect area = IntersectRect(CommonArea(dst, rect, to), GRect{0, 0, ruleSize.width, ruleSize.height});
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const uint8_t* rule = rule_->GetBits() + int64_t(y) * rule_->GetPitch() + area.left;
        CrossFadeRowRule(dst->GetLines()[y] + area.left, from_->GetLines()[y] + area.left,
                         to->GetLines()[y] + area.left, rule, ramp_, area.Width());
    }
}
