#pragma once
#include <cstdint>

// The result of one scenario step, of a "$" command, of a request procedure and of the
// director's page and menu waits.
enum GLIB_SC_SEQ_RESULT : int32_t {
    GLIB_SC_SEQ_ERROR = 0,     // failed (already reported); the run goes on
    GLIB_SC_SEQ_CONTINUE = 1,  // handled; the run goes on
    GLIB_SC_SEQ_EXIT = 2,      // the run ends now
};
