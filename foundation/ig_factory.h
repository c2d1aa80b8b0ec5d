#pragma once
#include "foundation/iunknown.h"

// Creates one engine class for the interface manager's class registry.
class IGFactory : public IUnknown {
public:
    // A new object with a count of 0, or null.
    virtual IUnknown* CreateObject() = 0;
};
