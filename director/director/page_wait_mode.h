#pragma once
#include <cstdint>

#include "foundation/cdb_node.h"

// How the current page waits, skips and advances by itself. Rewritten from the page at
// the start of every page, so a mode never carries over.
struct PageWaitMode {
    // A click or skip may shorten the page (finish text and moves, skip the transition).
    bool fastSkip = true;
    // Upper bound of the effective skip level.
    int32_t skipLevelCap = 6;
    // Compute the auto-advance time from the text when it is shown.
    bool autoWaitEveryPage = false;
    // Auto-advance time in ms; 0 = the page does not advance by time.
    int32_t autoWaitMs = 0;
    // The page ends a message; false = a pause inside a longer message.
    bool pageMode = true;
    // The page is interactive: requests run and the advance actions end it.
    bool requestsDuringWait = true;

    bool operator==(const PageWaitMode&) const = default;
};

// A timed "wait" page that gives no usable time waits this long, so it cannot hang.
inline constexpr int32_t kDefaultPageWaitMs = 700;

// The page's wait mode from its "page_setting/page_skip" items, the global tree's message
// skip setting and the system tree's auto-play state (nodes may be null).
PageWaitMode ReadPageWaitMode(IGCDBNode* page, IGCDBNode* global, IGCDBNode* system);

// The auto-play time of a Shift-JIS text in ms at an auto-play speed (clamped to -5..5;
// larger waits longer).
int32_t AutoPlayWaitTime(const char* text, int32_t speed);
