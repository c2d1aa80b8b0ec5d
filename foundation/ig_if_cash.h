#pragma once
#include <cstdint>

#include "foundation/glib_guid.h"
#include "foundation/iunknown.h"
#include "foundation/ref_ptr.h"

// Told about what a cache does with its objects, and asked whether one may go.
class IGIfCashMonitor : public IUnknown {
public:
    // True when the cache may evict the object.
    virtual bool CanPurge(IUnknown* object) = 0;
    [[nodiscard]] virtual GResult OnRemove(IUnknown* object) = 0;
    // The object was added or found.
    [[nodiscard]] virtual GResult OnTouch(IUnknown* object) = 0;
};

// What the last Trim counted.
struct GLibIfCashStats {
    uint32_t entriesSeen = 0;
    uint32_t entriesKept = 0;
    uint32_t sizeSeen = 0;
    uint32_t sizeKept = 0;
};

// A cache of reference-counted objects under keys, trimmed to a budget by evicting the
// least recently used entries that nobody outside the cache still holds. Every operation
// is atomic with respect to the others (each cache has its own lock).
template <class Arg>
class IGIfCashOf : public IUnknown {
public:
    using KeyArg = Arg;

    // Empties the cache, then sets the budget.
    [[nodiscard]] virtual GResult Initialize(uint32_t budget) = 0;
    // Clear.
    [[nodiscard]] virtual GResult Reset() = 0;
    // Sets the budget without trimming.
    [[nodiscard]] virtual GResult SetBudget(uint32_t budget) = 0;
    // Drops every entry (no OnRemove) and sets the budget and the statistics to 0.
    [[nodiscard]] virtual GResult Clear() = 0;
    // Replaces any entry under the key, makes the new one the most recently used, then
    // trims. The size counts against the budget; the user value is kept for the caller.
    [[nodiscard]] virtual GResult Add(Arg key, IUnknown* object, uint32_t size, int32_t userValue) = 0;
    // kGFail when the key is unknown (out untouched); else the entry becomes the most
    // recently used and out receives a new reference to its object.
    [[nodiscard]] virtual GResult Find(Arg key, ref_ptr<IUnknown>& out) = 0;
    [[nodiscard]] virtual GResult Remove(Arg key) = 0;
    [[nodiscard]] virtual GResult Trim() = 0;
    // Fills the record with what the last Trim counted and answers kGFail, as it always has.
    [[nodiscard]] virtual GResult GetStats(GLibIfCashStats* stats) = 0;
    virtual bool Contains(Arg key) = 0;
    virtual uint32_t GetBudget() = 0;
    // Replaces the monitor; a null monitor is refused.
    [[nodiscard]] virtual GResult SetMonitor(IGIfCashMonitor* monitor) = 0;
};

// Keyed by a name (GLibIfCash), a number (GLibIfCash2) or a GUID (GLibIfCash3). The
// number is 64 bits wide so that a key built of several fields (the glyph cache's font id
// and character code) never has one field spill into another.
class IGIfCash1 : public IGIfCashOf<const char*> {};
class IGIfCash2 : public IGIfCashOf<uint64_t> {};
class IGIfCash3 : public IGIfCashOf<const GLibGUID&> {};
