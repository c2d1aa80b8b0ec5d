#pragma once
#include <cstdint>

#include "foundation/iunknown.h"

// The interface-resource tracker: counts objects reported as created and released and
// reports the ones left at teardown.
class IGIfDebug : public IUnknown {
public:
    virtual void OnCreate(uint32_t id) = 0;
    virtual void OnRelease(uint32_t id) = 0;
    // A zero-terminated list of identifiers to watch (null clears the list).
    virtual void SetWatchList(const uint32_t* ids) = 0;
};
