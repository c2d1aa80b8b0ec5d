#pragma once
#include <cstdint>

#include "foundation/stream.h"
#include "imaging/ig_bg.h"

// The service through which every picture is loaded: file names and streams become images
// through the loader classes, and loaded images are kept in a shared, size-budgeted cache.
// Images handed out carry one reference for the caller. Cached images are shared by every
// caller that loads them: nobody draws into one.
class IGBgMng : public IUnknown {
public:
    [[nodiscard]] virtual GResult LoadFromStream(IGStream* stream, IGBg** out, const char* key, int32_t cacheFlag) = 0;
    [[nodiscard]] virtual GResult Load(const char* name, IGBg** out, int32_t cacheFlag) = 0;
    [[nodiscard]] virtual GResult LoadFromStreamUncached(IGStream* stream, IGBg** out) = 0;
    [[nodiscard]] virtual GResult LoadFileUncached(const char* name, IGBg** out) = 0;
    [[nodiscard]] virtual GResult ClearCache() = 0;
    [[nodiscard]] virtual GResult SetCacheBudget(int32_t bytes) = 0;
    virtual void SetBaseFolder(const char* folder) = 0;
    [[nodiscard]] virtual GResult TrimCache() = 0;
    [[nodiscard]] virtual GResult AddToCache(const char* key, IGBg* image, int32_t cacheFlag) = 0;
    [[nodiscard]] virtual GResult FindCached(const char* key, IGBg** out) = 0;
};
