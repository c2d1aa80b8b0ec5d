#pragma once
#include <cstdint>

#include "foundation/status.h"
#include "runtime/sound/wave_format.h"

// Capability flags of a sound buffer, with the values the engine's sounds pass.
enum SoundBufferFlag : uint32_t {
    kSoundBufferPrimary = 0x1,
    kSoundBufferStatic = 0x2,
    kSoundBufferSoftware = 0x8,
    kSoundBufferCtrlFrequency = 0x20,
    kSoundBufferCtrlPan = 0x40,
    kSoundBufferCtrlVolume = 0x80,
    kSoundBufferGlobalFocus = 0x8000,
    // Ours: the mixer zeroes every byte it has played, so a ring that is not refilled in
    // time plays silence instead of old sound.
    kSoundBufferZeroPlayed = 0x01000000,
};

// Play flags and status bits.
inline constexpr uint32_t kSoundPlayLooping = 0x1;
inline constexpr uint32_t kSoundStatusPlaying = 0x1;
inline constexpr uint32_t kSoundStatusLooping = 0x4;

// Lock flag: the whole buffer, whatever range was asked.
inline constexpr uint32_t kSoundLockEntireBuffer = 0x2;

// Failures of buffer operations.
inline constexpr GResult kGSoundControlUnavailable = static_cast<GResult>(0x8878001Eu);
inline constexpr GResult kGSoundInvalidParam = static_cast<GResult>(0x80070057u);
inline constexpr GResult kGSoundInvalidCall = static_cast<GResult>(0x88780032u);
inline constexpr GResult kGSoundBadFormat = static_cast<GResult>(0x88780064u);

// What a secondary buffer is made with.
struct SoundBufferDesc {
    uint32_t flags = 0;
    uint32_t bytes = 0;
    WaveFormat format;
};

// Sound volumes are hundredths of a decibel: 0 full, -10000 silent. Two volumes combine
// as positions on a 0..10000 scale above silence, in 32-bit integer arithmetic.
inline constexpr int32_t kVolumeSilent = -10000;
inline constexpr int32_t CombineVolume(int32_t a, int32_t b) {
    // Wide intermediate: volumes from settings may lie far outside the scale.
    return static_cast<int32_t>(int64_t(a + 10000LL) * (b + 10000LL) / 10000 - 10000);
}
