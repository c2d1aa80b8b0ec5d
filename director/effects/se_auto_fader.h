#pragma once
#include <cstdint>
#include <string>

#include "director/effects/glib_sc_effect.h"
#include "foundation/time_counter.h"

// Auto-mute ("se_auto_mute"): while the page's speakers include a given character, a
// running loop (another continual effect, found by its id) is faded to silence over a
// second; when that character stops speaking it is faded back to the loop's own volume.
class SEAutoFader : public GLibScEffect {
public:
    enum Mode : int32_t { kUnmute = 0, kMute = 1, kNone = 2 };
    static constexpr int32_t kRampMs = 1000;

    [[nodiscard]] GResult Setup(IGCDBNode* node, IGCDBNode* page) override;
    void Process() override;
    void Terminate() override;

    int32_t GetStartVolume() const { return startVolume_; }

private:
    int32_t VolumeNow(int32_t t) const;

    GLibTimeCounter clock_;
    std::string trueName_;
    std::string targetId_;
    int32_t handle_ = -1;
    int32_t startVolume_ = 0;
    int32_t currentVolume_ = 0;
    int32_t requestedMode_ = kNone;
};
