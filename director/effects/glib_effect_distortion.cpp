/*
 * Paints the picture below as a grid of cells whose source corners wander. Update lays the grid
 * once, from the first usable source's size, and then moves the points to the clock's time; Draw
 * copies each cell from its moved corners to its resting ones. The target corners stand still, so
 * the cells cover the whole picture however the points move. Until Update has laid a grid, Draw
 * shows the plain picture.
 */
#include "director/effects/glib_effect_distortion.h"

#include <algorithm>
#include <cmath>

#include "imaging/ig_bg.h"

GLibEffectDistortion::GLibEffectDistortion(int32_t cellWidth, int32_t cellHeight, float radiusFactor,
                                           float speedFactor)
    : plugin_(new DistortionPulugin(cellWidth, cellHeight, radiusFactor, speedFactor)) {
    // Done in the body because plugin_ does not exist yet while the base class is being
    // constructed.
    SetPlugin(plugin_.Get());
}

GLibEffectDistortion::DistortionPulugin::DistortionPulugin(int32_t cellWidth, int32_t cellHeight,
                                                           float radiusFactor, float speedFactor)
    : cellWidth_(std::max(cellWidth, kMinCell)),
      cellHeight_(std::max(cellHeight, kMinCell)),
      radiusFactor_(radiusFactor),
      speedFactor_(speedFactor) {}

int32_t GLibEffectDistortion::DistortionPulugin::GetFlags() { return kEffectorDrawn | kEffectorAllDirty; }

void GLibEffectDistortion::DistortionPulugin::OnAttach(GLibSpriteEffector* effector) {
    effector_ = effector;
    effector_->SetActive(true);
    clock_.Set(0, 0);
}

void GLibEffectDistortion::DistortionPulugin::OnDetach() {
    if (effector_) effector_->SetActive(false);
}

float GLibEffectDistortion::DistortionPulugin::NextOffset() { return float(int32_t(random_() % 100) - 50); }

void GLibEffectDistortion::DistortionPulugin::LayGrid(int32_t width, int32_t height) {
    // Rounded up, plus one for the closing edge: a width of 1280 with cells of 200 gives 7 cells
    // and 8 columns. The last column is held at 1280 instead of 1400, so the last cell is only 80
    // wide.
    columns_ = (width + cellWidth_ - 1) / cellWidth_ + 1;
    rows_ = (height + cellHeight_ - 1) / cellHeight_ + 1;
    points_.reserve(size_t(columns_) * size_t(rows_));
    for (int32_t y = 0; y < rows_; ++y) {
        for (int32_t x = 0; x < columns_; ++x) {
            GridPoint p;
            p.fixedX = x == 0 || x == columns_ - 1;
            p.fixedY = y == 0 || y == rows_ - 1;
            p.baseX = std::min(width, cellWidth_ * x);
            p.baseY = std::min(height, cellHeight_ * y);
            p.x = p.baseX;
            p.y = p.baseY;
            // Separate declarators fix the order of the three draws. The generator starts from its
            // default seed, so the same sizes and factors lay the same grid each time.
            const float phase = NextOffset(), wander = NextOffset(), pulse = NextOffset();
            // radiusFactor_ scales the starting angle and the turning speed, not the size of the
            // circle, which Update takes from the cell width. At a factor of 1, a draw of -50
            // gives a phase of -5 radians and a turn of about 6 seconds.
            p.phase = float(phase / 10.0 * radiusFactor_);
            p.wanderFrequency = float(wander * 0.00020943934214301407 / 10.0 * radiusFactor_);
            p.pulseFrequency = float(pulse * 0.00002094393494189717 / 10.0 * speedFactor_);
            points_.push_back(p);
        }
    }
}

bool GLibEffectDistortion::DistortionPulugin::Update(IGBg* source) {
    if (points_.empty()) {
        int32_t width = 0, height = 0;
        // Without a usable size the grid stays empty and the next Update tries again.
        if (!source || GFailed(source->GetSize(&width, &height)) || width <= 0 || height <= 0) return true;
        LayGrid(width, height);
    }
    const float t = float(clock_.GetTime());
    const float radius = float(cellWidth_ / 4);
    for (GridPoint& p : points_) {
        // The sine plus one runs from 0 to 2, so cells 200 wide (radius 50) let a point swing
        // between 0 and 100 pixels from its base, starting at 50. The cell width sets this for
        // both axes.
        p.amplitude = (std::sin(t * p.pulseFrequency) + 1.0f) * radius;
        const float angle = t * p.wanderFrequency + p.phase;
        if (!p.fixedX) p.x = int32_t(p.amplitude * std::sin(angle) + float(p.baseX));
        if (!p.fixedY) p.y = int32_t(p.amplitude * std::cos(angle) + float(p.baseY));
    }
    return true;
}

void GLibEffectDistortion::DistortionPulugin::Draw(IGBg* dst, const GRect* rect, IGBg* source) {
    if (!dst || !source) return;
    const auto at = [this](int32_t i, int32_t j) -> const GridPoint& { return points_[size_t(j) * columns_ + i]; };
    for (int32_t j = 0; j + 1 < rows_; ++j) {
        for (int32_t i = 0; i + 1 < columns_; ++i) {
            // Both quadrilaterals list their corners in the same order: top left, top right,
            // bottom left, bottom right.
            const GridPoint* corners[4] = {&at(i, j), &at(i + 1, j), &at(i, j + 1), &at(i + 1, j + 1)};
            GPoint from[4], to[4];
            for (int k = 0; k < 4; ++k) {
                from[k] = GPoint{corners[k]->x, corners[k]->y};
                to[k] = GPoint{corners[k]->baseX, corners[k]->baseY};
            }
            (void)dst->BltQuad(source, from, to, 255, rect, 0, 0);  // infallible
        }
    }
    // Without a grid yet the plain picture shows, as at alpha 0.
    const uint8_t alpha = points_.empty() ? 0 : (effector_ ? effector_->GetAlpha() : 255);
    // The plain picture goes over the distorted one with the remaining weight: an effector alpha
    // of 64 draws it at 191.
    if (alpha != 255) (void)dst->Blt(source, 0, 0, 255 - alpha, nullptr, nullptr, rect, 0);  // infallible
}
