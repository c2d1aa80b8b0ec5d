/*
 * Attaches a dialog and positions it, running one nested frame in between.
 */
#include "ui/dialogs/place_dialog.h"

#include "director/director/glib_sc_window.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_root_job.h"

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;

}  // namespace

void PlaceDialog(GLibRootJob& root, GLibScWindow& dialog, int32_t key, const GPoint* point) {
    (void)root.AddChild(&dialog, key);  // infallible
    // Hidden before the frame is pumped, or it would flash at its old position.
    dialog.SetVisible(false);
    PumpFrame();
    const GSize size = dialog.GetSize();
    // A 400 x 200 dialog lands at (200, 200); one wider than the screen gets a negative x.
    const GPoint at = point ? *point : GPoint{(kScreenWidth - size.width) / 2, (kScreenHeight - size.height) / 2};
    dialog.SetPos(float(at.x), float(at.y));
    dialog.SetVisible(true);
}
