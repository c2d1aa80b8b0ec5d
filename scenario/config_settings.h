#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"

// What the values of the player's configuration (the node "config" of its global node)
// mean for the running program.

// A new node holding every configuration key at its default.
ref_ptr<IGCDBNode> MakeConfigDefaults();

// A volume level (0 loudest down to -10; others are clamped) as a sound volume in
// hundredths of a decibel.
int32_t VolumeOfLevel(int32_t level);

struct FramePeriods {
    uint32_t activeMs;
    uint32_t inactiveMs;
};
// The frame periods a "system/cpu_share" value sets; none for any other value.
std::optional<FramePeriods> FramePeriodsForCpuShare(const std::string& value);

// The cursor's hiding delay a "screen/mouse_hide" value sets (0: never hidden); none for
// any other value.
std::optional<int32_t> AutoHideDelayFor(const std::string& value);
// Gives the mouse service the delay that the global node's "/config/screen/mouse_hide"
// sets (nothing for any other value).
void ApplyAutoHide(IGCDBNode* global);
