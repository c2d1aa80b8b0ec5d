#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "foundation/stream.h"
#include "runtime/sound/ig_pcm_base.h"
#include "runtime/sound/ig_pcm_decoder.h"

// A sound decoded whole into one buffer, ready to start at once and as often as wanted.
class IGPcmMem : public IGPcmBase {
public:
    // Without a decoder one is made by its class GUID.
    [[nodiscard]] virtual GResult Load(IGStream* stream, IGPcmDecoder* decoder = nullptr) = 0;
    [[nodiscard]] virtual GResult LoadPath(const char* path, IGPcmDecoder* decoder = nullptr) = 0;
    [[nodiscard]] virtual GResult Unload() = 0;
    virtual uint32_t GetSize() = 0;
    // A copy with a buffer of its own; out is untouched on failure.
    [[nodiscard]] virtual GResult Duplicate(ref_ptr<IGPcmMem>& out) = 0;
};
