/*
 * Hangs the director's text window under the root job and gives it back at most once for each
 * raise, with raised_ telling Lower whether there is anything to undo.
 */
#include "director/director/text_window_raise.h"

#include "director/director/glib_sc_director.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "runtime/glib_root_job.h"

void TextWindowRaise::Raise(int32_t key) {
    GLibScTextWindow* window = director_.GetTextWindow();
    const ref_ptr<GLibRootJob> root = FindInstance<GLibRootJob>(kInstanceRootJob);
    if (!window || !root) return;
    (void)root->AddChild(window, key);  // infallible
    raised_ = true;
}

void TextWindowRaise::Lower() {
    if (!raised_) return;
    // Cleared first, so that a second Lower, such as the destructor's, does nothing.
    raised_ = false;
    director_.LowerTextWindow();
}
