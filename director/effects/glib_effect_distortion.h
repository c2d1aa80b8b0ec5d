#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "scene/sprites/glib_sprite_effector.h"

// The wobble layer of the distortion: a grid is laid over the picture below, its inner
// points wander on pulsing circles, and every grid cell of the screen is painted from the
// moved quadrilateral of the picture below. The effector's alpha mixes the plain picture
// back in (0 plain, 255 fully distorted).
class GLibEffectDistortion : public GLibSpriteEffector {
public:
    // Cells smaller than this never move (a point's radius is a quarter of the cell width,
    // truncated), so smaller or non-positive cell sizes are raised to it.
    static constexpr int32_t kMinCell = 4;

    class DistortionPulugin : public GLibUnknown<IGEffectorPlugin> {
    public:
        struct GridPoint {
            bool fixedX = false;  // on the left or right edge: never moves across
            bool fixedY = false;  // on the top or bottom edge: never moves down
            int32_t baseX = 0, baseY = 0;
            float amplitude = 0.0f;
            float pulseFrequency = 0.0f;   // radians per ms
            float phase = 0.0f;            // radians
            float wanderFrequency = 0.0f;  // radians per ms
            int32_t x = 0, y = 0;          // where the point is now
        };

        DistortionPulugin(int32_t cellWidth, int32_t cellHeight, float radiusFactor, float speedFactor);

        int32_t GetFlags() override;
        void OnAttach(GLibSpriteEffector* effector) override;
        void OnDetach() override;
        // Lays the grid over the first source it sees, then moves the points to the
        // clock's time. Never ends the effect.
        bool Update(IGBg* source) override;
        void BeginDraw(IGBg*, IGBg*) override {}
        void Draw(IGBg* dst, const GRect* rect, IGBg* source) override;

        int32_t GetColumns() const { return columns_; }
        int32_t GetRows() const { return rows_; }
        const std::vector<GridPoint>& GetPoints() const { return points_; }

    private:
        void LayGrid(int32_t width, int32_t height);
        // A draw of the generator as an offset in -50 .. 49.
        float NextOffset();

        int32_t cellWidth_, cellHeight_;
        int32_t columns_ = 0, rows_ = 0;
        float radiusFactor_, speedFactor_;
        std::vector<GridPoint> points_;
        GLibSpriteEffector* effector_ = nullptr;
        GLibTimeCounter clock_;
        // Its own sequence, so that one distortion's wobble does not depend on who else
        // draws random numbers.
        std::minstd_rand random_;
    };

    GLibEffectDistortion(int32_t cellWidth, int32_t cellHeight, float radiusFactor, float speedFactor);

    DistortionPulugin* GetDistortion() { return plugin_.Get(); }

private:
    ref_ptr<DistortionPulugin> plugin_;
};
