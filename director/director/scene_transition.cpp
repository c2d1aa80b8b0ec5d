/*
 * Turns a page's scene fade settings into a transition in three steps: the settings and the change
 * mask are reduced to a SceneFadeChoice, a fader is built from that choice, and the fader is
 * started or run. The first step only reads the two pages; pictures and rule maps are loaded in
 * the second, through ScenePictures. A new fade type therefore needs both a branch in the choosing
 * and a case in the making.
 */
#include "director/director/scene_transition.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <strings.h>

#include "director/director/decimal_field.h"
#include "runtime/glib_app_manager.h"
#include "scenario/cdb_read.h"
#include "scene/transitions/scene_fades.h"
#include "scene/transitions/sf_cross_fade.h"
#include "scene/transitions/sf_panel_fade.h"
#include "scene/transitions/sf_rotate_fade.h"
#include "scene/transitions/sf_shading_off_fade.h"
#include "scene/transitions/sf_zoom_fade.h"

namespace {

// A parameter string; the default when the item is missing or not a string.
std::string Param(IGCDBNode* page, const char* name, const char* absent) {
    const std::string path = std::string("page_setting/scene_fade/param/") + name;
    IGCDBData* data = page ? page->FindData(path.c_str()) : nullptr;
    // A string that is present but empty comes back empty, not as the default, so callers test for
    // that themselves.
    return data && data->GetType() == kCDBString ? FindCDBString(page, path.c_str()) : absent;
}

char First(const std::string& text) { return static_cast<char>(std::tolower(static_cast<unsigned char>(text[0]))); }

int32_t ShadeMode(const std::string& type) {
    // Only the first letter counts: n gives 0 and r gives 1, in upper or lower case; anything
    // else, an empty text included, gives 2.
    const char c = type.empty() ? 0 : First(type);
    return c == 'n' ? 0 : c == 'r' ? 1 : 2;
}

// Bits of one rotate item by its first letter: p (old picture), n (new scene), b (both).
int32_t RotateBits(const std::string& item, int32_t oldBit, int32_t newBit) {
    if (item.empty()) return 0;
    switch (First(item)) {
    case 'p': return oldBit;
    case 'n': return newBit;
    case 'b': return oldBit | newBit;
    default: return 0;
    }
}

// Zoom and rotate both default to n, so with no parameters the result is kShrinkNew | kTurnNew.
// Zoom "b", rotate "p" and a reverse of "true" give kGrowOld | kShrinkNew | kTurnOld | kOtherWay.
int32_t RotateMode(IGCDBNode* page) {
    int32_t mode = RotateBits(Param(page, "zoom", "n"), SfRotateFade::kGrowOld, SfRotateFade::kShrinkNew);
    mode |= RotateBits(Param(page, "rotate", "n"), SfRotateFade::kTurnOld, SfRotateFade::kTurnNew);
    const std::string reverse = Param(page, "reverce", "f");
    if (!reverse.empty() && First(reverse) == 't') mode |= SfRotateFade::kOtherWay;
    // Asks for interpolation, which the rotation does not use.
    const std::string interpol = Param(page, "interpol", "n");
    if (!interpol.empty() && First(interpol) == 'b') mode |= 0x40;
    return mode;
}

// An event picture takes precedence over the background whenever its number is not 0. The
// placement is read either way, but the picture is named only if its flag is set; otherwise the
// end has a position and nothing to draw.
ZoomEnd ReadZoomEnd(IGCDBNode* page, bool withCg, bool withBg) {
    ZoomEnd end;
    const int32_t cg = FindCDBLong(page, "plane/cg/no");
    const char* info = cg != 0 ? "plane/cg/plane_info" : "plane/bg/plane_info";
    end.placement = ReadPlaneInfo(page ? page->GetNode(info) : nullptr);
    if (cg != 0 ? withCg : withBg) {
        end.picture = cg != 0 ? ZoomEnd::Picture::kCg : ZoomEnd::Picture::kBg;
        end.number = cg != 0 ? cg : FindCDBLong(page, "plane/bg/no");
    }
    return end;
}

SfZoomFade::Placement ZoomPlacement(const ZoomEnd& end, ScenePictures& pictures) {
    SfZoomFade::Placement placement;
    placement.x = end.placement.x;
    placement.y = end.placement.y;
    // 4096 becomes 1.0, so a zoom of 2048 gives 0.5 and 6144 gives 1.5.
    placement.scaleX = static_cast<float>(end.placement.zoomX) / PlaneInfo::kZoomOne;
    placement.scaleY = static_cast<float>(end.placement.zoomY) / PlaneInfo::kZoomOne;
    if (end.picture == ZoomEnd::Picture::kCg) placement.picture = pictures.LoadCgPicture(end.number);
    if (end.picture == ZoomEnd::Picture::kBg) placement.picture = pictures.LoadBgPicture(end.number);
    return placement;
}

void Step() {
    if (IGApp* app = GetCurrentApp()) app->Step();
}

}  // namespace

SceneFadeChoice ChooseSceneFade(IGCDBNode* page, IGCDBNode* prev, uint32_t mask, const std::string& screenEffect) {
    SceneFadeChoice choice;
    const std::string type = FindCDBString(page, "page_setting/scene_fade/type");
    choice.nonwait = FindCDBLong(page, "page_setting/scene_fade/nonwait") != 0;
    choice.time = FindCDBLong(page, "page_setting/scene_fade/time");
    // A time of 0 is replaced by a length that follows what changed, pictures before stands: a
    // mask of 0x06 (background and stands) gives 1200, 0x04 alone 600, and a window change alone
    // 1000.
    if (choice.time == 0) {
        choice.time = mask & (kPlaneChangeCg | kPlaneChangeBg) ? 1200 : mask & kPlaneChangeStands ? 600 : 1000;
    }
    choice.cutFirst = screenEffect == "none";
    // Halved after the default is in place, so a defaulted time shrinks as well: 1200 becomes 600.
    if (screenEffect == "high") choice.time /= 2;

    if (type == "cross") {
        choice.curveType = DecimalField(Param(page, "trans", "1"));
        const std::string file = Param(page, "file", "");
        if (!file.empty()) {
            // The fade's softness is a byte of 1..255; larger magnitudes are held there.
            const int32_t range = std::clamp(DecimalField(Param(page, "range", "32")), -255, 255);
            // The sign of the range gives the direction and its size the softness: "-40" is
            // reversed with 40, "-300" is reversed with 255, and "0" is forward with 1.
            choice.kind = SceneFadeKind::kRuleCross;
            choice.rulePath = "pic/" + file;
            choice.reverse = range < 0;
            choice.softness = std::max(1, std::abs(range));
        }
    } else if (type == "shadeoff") {
        choice.kind = SceneFadeKind::kShadingOff;
        choice.shadeMode = ShadeMode(Param(page, "type", "normal"));
        choice.flush = strcasecmp(Param(page, "flush", "false").c_str(), "true") == 0;
    } else if (type == "rotate") {
        choice.kind = SceneFadeKind::kRotate;
        choice.rotateMode = RotateMode(page);
        const std::string round = Param(page, "round", "180");
        // Degrees to turns: "90" gives 0.25. Text that atof cannot read gives 0, while an empty
        // text gives the same half turn as the default.
        choice.turns = round.empty() ? 0.5f : static_cast<float>(std::atof(round.c_str())) / 360.0f;
    } else if (type == "zoom") {
        choice.kind = SceneFadeKind::kZoom;
        // With background 12 and no event picture before, the old end draws 12 if the new page has
        // another background or any event picture, and draws nothing if the new page shows 12
        // uncovered too.
        const int32_t prevCg = FindCDBLong(prev, "plane/cg/no");
        const int32_t cg = FindCDBLong(page, "plane/cg/no");
        const int32_t bg = FindCDBLong(page, "plane/bg/no");
        // The same picture on both pages only moves: the old end then has no picture.
        choice.zoomFrom = ReadZoomEnd(prev, prevCg != cg, FindCDBLong(prev, "plane/bg/no") != bg || cg != 0);
        choice.zoomTo = ReadZoomEnd(page, true, true);
    } else if (type == "panel") {
        choice.kind = SceneFadeKind::kPanel;
        choice.panelOrder = DecimalField(Param(page, "type", "0"));
    } else if (choice.time == 0) {
        // The default above has already replaced a time of 0, so 0 arises here only when halving
        // cuts a time of 1 or -1 down to it. The types named above keep that 0.
        choice.time = 700;
    }
    return choice;
}

ref_ptr<IGFaderPlugin> MakeSceneFade(const SceneFadeChoice& choice, ScenePictures& pictures) {
    switch (choice.kind) {
    case SceneFadeKind::kRuleCross:
        // The rule is tried as an alpha map first and as an ordinary picture second; with neither,
        // a cross fade without a rule is made, which leaves curveType out, so the caller still
        // gets a fader.
        if (ref_ptr<IGAlphaMap> rule = pictures.LoadAlphaMap(choice.rulePath)) {
            return ref_ptr<IGFaderPlugin>(
                new SfCrossFade(rule.Get(), choice.softness, choice.reverse, nullptr, choice.curveType));
        }
        if (ref_ptr<IGBg> picture = pictures.LoadPicture(choice.rulePath)) {
            return ref_ptr<IGFaderPlugin>(
                new SfCrossFade(picture.Get(), choice.softness, choice.reverse, nullptr, choice.curveType));
        }
        return ref_ptr<IGFaderPlugin>(new SfCrossFade(4));
    case SceneFadeKind::kShadingOff: return ref_ptr<IGFaderPlugin>(new SfShadingOffFade(choice.shadeMode, choice.flush));
    case SceneFadeKind::kRotate: return ref_ptr<IGFaderPlugin>(new SfRotateFade(choice.rotateMode, choice.turns));
    case SceneFadeKind::kZoom:
        return ref_ptr<IGFaderPlugin>(new SfZoomFade(ZoomPlacement(choice.zoomFrom, pictures),
                                                     ZoomPlacement(choice.zoomTo, pictures), 0));
    case SceneFadeKind::kPanel: return ref_ptr<IGFaderPlugin>(new SfPanelFade(choice.panelOrder));
    case SceneFadeKind::kCross: break;
    }
    return ref_ptr<IGFaderPlugin>(new SfCrossFade(choice.curveType));
}

void RunSceneTransition(IGCDBNode* page, IGCDBNode* prev, uint32_t mask, const std::string& screenEffect,
                        ScenePictures& pictures) {
    const SceneFadeChoice choice = ChooseSceneFade(page, prev, mask, screenEffect);
    // With transitions off the scene is swapped at once; what follows finds the capture
    // used up and ends at once.
    if (choice.cutFirst) StartFader(ref_ptr<IGFaderPlugin>(new SfCrossFade(4)).Get(), 0);
    const ref_ptr<IGFaderPlugin> transition = MakeSceneFade(choice, pictures);
    if (!choice.nonwait) {
        RunFader(transition.Get(), choice.time);
        return;
    }
    StartFader(transition.Get(), choice.time);
    // The shading-off fade builds its pictures over the first frames.
    if (choice.kind == SceneFadeKind::kShadingOff) {
        // Step does nothing when no application runs, so the count alone ends this loop.
        for (int i = 0; i < 3; ++i) Step();
    }
}
