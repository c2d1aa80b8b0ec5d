#pragma once
#include "foundation/ig_if_cash.h"

// The monitor every cache starts with: an object may go when the cache holds its only
// reference; the notifications do nothing.
class GLibIfCashDefMonitor : public GLibUnknown<IGIfCashMonitor> {
public:
    bool CanPurge(IUnknown* object) override;
    [[nodiscard]] GResult OnRemove(IUnknown*) override { return kGOk; }
    [[nodiscard]] GResult OnTouch(IUnknown*) override { return kGOk; }
};
