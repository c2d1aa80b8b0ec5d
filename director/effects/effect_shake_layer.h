#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "director/effects/glib_sc_effect.h"
#include "director/effects/shake_wave.h"
#include "foundation/time_counter.h"
#include "scene/sprites/matrix4.h"

// A shake ("shake"): moves the whole screen (target "sc", through the display's view
// rectangle) or named layers ("st" for the ten stand layers, else one layer name) along a
// wave on each axis, with an optional decay. Blocking, it ends by itself after its time;
// continual, it runs until stopped. Leaving, it puts the screen or the layers back.
class Effect_ShakeLayer : public GLibScEffect {
public:
    enum State : int32_t { kRestarted = 0, kRunning = 1 };
    // The time of a blocking shake that gives none.
    static constexpr int32_t kDefaultBlockingMs = 1000;

    [[nodiscard]] GResult Setup(IGCDBNode* node, IGCDBNode* page) override;
    void Process() override;
    void Terminate() override;

    int32_t GetDuration() const { return duration_; }

private:
    std::vector<std::string> LayerNames() const;
    bool IsScreen() const { return target_ == "sc"; }
    void ShakeScreen(int32_t dx, int32_t dy);

    int32_t duration_ = 0;
    int32_t decayTime_ = 0;
    int32_t decayCurve_ = 0;
    std::string target_;
    ShakeAxis x_, y_;
    int32_t edge_ = 0;
    GLibTimeCounter clock_;
    std::map<std::string, GVector3> basePositions_;
};
