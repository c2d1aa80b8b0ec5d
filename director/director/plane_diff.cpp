/*
 * Tells which picture layers differ between a page and the one before it, and splits an overlay's
 * text into name, position and alpha. The bg and cg tests compare numbers first and look at
 * placement only when the page has a picture; for both, having no previous page counts as a
 * change.
 */
#include "director/director/plane_diff.h"

#include <algorithm>

#include "director/director/decimal_field.h"
#include "director/director/plane_info.h"
#include "foundation/text_scanner.h"
#include "scenario/cdb_read.h"

namespace {

PlaneInfo Placement(IGCDBNode* page, const char* path) { return ReadPlaneInfo(page ? page->GetNode(path) : nullptr); }

// Placements compare by their alpha's low byte, as the layers use it.
bool SamePlacement(IGCDBNode* page, IGCDBNode* prev, const char* path) {
    // These are copies, so masking leaves the pages alone; alphas 0x1FF and 0xFF compare equal.
    PlaneInfo a = Placement(page, path), b = Placement(prev, path);
    a.alpha &= 0xFF;
    b.alpha &= 0xFF;
    return a == b;
}

// The text up to the next comma, or the rest of the text when no comma follows.
std::string Field(GLibTextScanner& scan) {
    std::string field;
    if (GFailed(scan.ReadUntil(",", field, true))) {
        field.assign(scan.GetPosition(), scan.GetEnd());
        scan.SetPosition(scan.GetEnd());
    }
    return field;
}

}  // namespace

bool IsCgChanged(IGCDBNode* page, IGCDBNode* prev) {
    const int32_t cg = FindCDBLong(page, "plane/cg/no");
    if (!prev || FindCDBLong(prev, "plane/cg/no") != cg) return true;
    return cg != 0 && (!SamePlacement(page, prev, "plane/cg/plane_info") ||
                       FindCDBString(page, "plane/cg/view_postfix") != FindCDBString(prev, "plane/cg/view_postfix"));
}

bool IsBgChanged(IGCDBNode* page, IGCDBNode* prev) {
    const int32_t bg = FindCDBLong(page, "plane/bg/no");
    // A previous page with a cg counts as a change even when both pages name the same bg.
    if (!prev || FindCDBLong(prev, "plane/cg/no") != 0 || FindCDBLong(prev, "plane/bg/no") != bg) return true;
    return bg != 0 && !SamePlacement(page, prev, "plane/bg/plane_info");
}

bool IsOverlayChanged(IGCDBNode* page, IGCDBNode* prev) {
    return FindCDBString(page, "plane/overlap/name") != FindCDBString(prev, "plane/overlap/name");
}

// A null page gives -1, which keeps it apart from mode 0.
int32_t PlaneZoomMode(IGCDBNode* page) { return page ? FindCDBLong(page, "plane/zoom/mode") : -1; }

OverlayPicture ParseOverlayPicture(const std::string& text) {
    OverlayPicture overlay;
    GLibTextScanner scan(text.c_str());
    overlay.name = Field(scan);
    int32_t* const fields[] = {&overlay.x, &overlay.y, &overlay.alpha};
    for (int32_t* field : fields) {
        // Fields left out keep the defaults of OverlayPicture: "pic,10" sets only the name and x.
        if (scan.IsEnd()) break;
        scan.Next();  // the comma
        (void)scan.SkipSpaces();  // best-effort
        *field = DecimalField(Field(scan));
    }
    // "pic,10,20,300" ends with alpha 255.
    overlay.alpha = std::clamp(overlay.alpha, 0, 255);
    return overlay;
}
