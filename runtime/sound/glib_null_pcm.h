/*
 * Implements the memory and streamed sound interfaces without any output. The template answers the
 * calls common to both, and the two classes below it add loading, opening, length and volume. The
 * objects keep no state, so calls may come in any order and no setter changes what a getter
 * answers.
 */
#pragma once
#include "runtime/sound/ig_pcm_mem.h"
#include "runtime/sound/ig_pcm_stream.h"

// The silent sounds a device without output hands out: every operation succeeds and
// does nothing, so nothing above the device needs to test for a missing sound card.
template <class Interface>
class GLibNullPcmBase : public GLibUnknown<Interface> {
public:
    [[nodiscard]] GResult Play(uint8_t) override { return kGOk; }
    [[nodiscard]] GResult Stop() override { return kGOk; }
    [[nodiscard]] GResult SetVolume(int32_t) override { return kGOk; }
    [[nodiscard]] GResult SetFrequency(int32_t) override { return kGOk; }
    [[nodiscard]] GResult SetPan(int32_t) override { return kGOk; }
    // Even right after Play, so code waiting for the end of a sound goes on at once, and
    // GLibMusicMng::Update drops such a stream at its next pass.
    uint8_t IsPlaying() override { return 0; }
    int32_t GetFrequency() override { return 0; }
    int32_t GetPan() override { return 0; }
    // Writes nothing despite kGOk: the caller's own initial values remain.
    [[nodiscard]] GResult GetLevel(GLibPcmLevel*) override { return kGOk; }
};

class GLibNullPcmMem : public GLibNullPcmBase<IGPcmMem> {
public:
    // A fixed answer, unlike the 0 of the stream class below; SetVolume has no influence on it.
    int32_t GetVolume() override { return -10000; }
    [[nodiscard]] GResult Load(IGStream*, IGPcmDecoder*) override { return kGOk; }
    [[nodiscard]] GResult LoadPath(const char*, IGPcmDecoder*) override { return kGOk; }
    [[nodiscard]] GResult Unload() override { return kGOk; }
    uint32_t GetSize() override { return 0; }
    // Gives a new object each time, so the caller owns a reference independent of this one.
    [[nodiscard]] GResult Duplicate(ref_ptr<IGPcmMem>& out) override {
        out = ref_ptr<IGPcmMem>(new GLibNullPcmMem);
        return kGOk;
    }
};

class GLibNullPcmStream : public GLibNullPcmBase<IGPcmStream> {
public:
    int32_t GetVolume() override { return 0; }
    [[nodiscard]] GResult Open(IGStream*, IGPcmDecoder*) override { return kGOk; }
    [[nodiscard]] GResult OpenPath(const char*, IGPcmDecoder*) override { return kGOk; }
    [[nodiscard]] GResult Seek(uint32_t) override { return kGOk; }
    [[nodiscard]] GResult PlayEx(uint8_t, int32_t) override { return kGOk; }
    [[nodiscard]] GResult Close() override { return kGOk; }
    [[nodiscard]] GResult SetFadeTimes(uint32_t, uint32_t) override { return kGOk; }
    [[nodiscard]] GResult SetFadeInTime(uint32_t) override { return kGOk; }
    [[nodiscard]] GResult SetFadeOutTime(uint32_t) override { return kGOk; }
    // Test for zero before dividing a position by this.
    int32_t GetLength() override { return 0; }
    uint32_t GetWritePos() override { return 0; }
};
