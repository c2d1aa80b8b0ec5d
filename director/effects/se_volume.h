#pragma once
#include <cstdint>

class IGSeMng;

// The volume the scenario's sound effects treat as silence (0 is full volume).
inline constexpr int32_t kSeSilence = -7000;
// Pi as the sound ramps take it, in single precision.
inline constexpr float kSePi = 3.141592f;

// The running sound-effect manager; null when none is registered.
IGSeMng* SeManager();

// The volume t ms into a ramp of duration ms between two volumes whose share of the end
// volume follows 1 − cos (slow start, fast end). duration must be above 0.
int32_t SeRampIn(int32_t from, int32_t to, int32_t t, int32_t duration);
