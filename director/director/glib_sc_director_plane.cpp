/*
 * Puts a page's plane node on the screen through the layers "bg", "cg" and "ov" and the stand
 * manager's slots. DiffPlane tells which parts differ from the previous page without setting layer
 * content, and BuildPlane then sets the content and returns a mask of its own. A page with an
 * event picture has no background or stands, and a close-up page has a blurred background, the
 * first stand in large form and the band. With no previous page, as in RestorePlane, the page is
 * compared with null.
 */
#include <cstdlib>
#include <string>

#include "director/director/band_picture.h"
#include "director/director/director_messages.h"
#include "director/director/glib_sc_director.h"
#include "director/director/plane_diff.h"
#include "director/effects/glib_sc_sepia_sprite.h"
#include "imaging/create_bg.h"
#include "imaging/glib_bg_mng.h"
#include "scenario/cdb_read.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/sprites/glib_sprite_matrix.h"

namespace {

// Slots run from 0 to 9, and DiffPlane and BuildStands must walk the same range.
constexpr int32_t kStandSlots = 10;
constexpr int32_t kScreenWidth = 800, kScreenHeight = 600;
constexpr int32_t kCentreX = kScreenWidth / 2, kCentreY = kScreenHeight / 2;

// A null page gives a null plane, which lets the callers treat a missing previous page as an empty
// one.
IGCDBNode* Plane(IGCDBNode* page) { return page ? page->GetNode("plane") : nullptr; }

PlaneInfo Placement(IGCDBNode* page, const char* path) { return ReadPlaneInfo(page ? page->GetNode(path) : nullptr); }

// A picture's default zoom from its table entry ("1.0" when the table has none).
float DefaultZoom(IGScPlayer* player, const char* table, int32_t number) {
    const std::string key = std::string(table) + "/" + std::to_string(number) + "/defzoom";
    return float(std::atof(FindCDBString(player->GetTableCDB(), key.c_str()).c_str()));
}

// Looks at the zoom alone. An offset is not tested here, so BuildCg, where it counts, tests it
// itself.
bool IsUnplaced(const PlaneInfo& info, float defaultZoom) {
    return info.zoomX == PlaneInfo::kZoomOne && info.zoomY == PlaneInfo::kZoomOne && defaultZoom == 1.0f;
}

// The key is relative to the plane node, not to the page.
std::string StandKey(int32_t slot) { return "stand/" + std::to_string(slot); }

struct StandState {
    std::string name;
    std::string cloth;
    int32_t face = 0;
};

StandState ReadStand(IGCDBNode* stand) {
    return {FindCDBString(stand, "name"), FindCDBString(stand, "cloth"), FindCDBLong(stand, "face")};
}

// Scales an event picture or background about the screen centre and moves it; false when
// the sprite has no picture to place.
bool PlacePicture(GLibSprite* sprite, const PlaneInfo& info, float defaultZoom) {
    const GSize size = sprite->GetSize();
    // The table's zoom and the page's zoom multiply: a default of 0.5 with a page zoom of twice
    // kZoomOne gives a scale of 1.
    const double scaleX = double(defaultZoom) * info.zoomX / PlaneInfo::kZoomOne;
    const double scaleY = double(defaultZoom) * info.zoomY / PlaneInfo::kZoomOne;
    auto* pictureSprite = dynamic_cast<GLibSpriteBg*>(sprite);
    if (!pictureSprite) {
        // The centre is put in the middle of the sprite before the matrix is applied, so that it
        // scales about that point.
        sprite->SetCenter(size.width / 2, size.height / 2, 0);
        GLibSpriteMatrix* matrix = sprite->GetSpriteMatrix();
        matrix->SetScale(float(scaleX), float(scaleY));
        (void)matrix->Apply(sprite);  // infallible
        return true;
    }
    ref_ptr<IGBg> picture;
    (void)pictureSprite->GetImage(&picture, nullptr);  // best-effort
    // The scaled picture is drawn into a new one of the old size, so the sprite keeps its size and
    // the picture it came from is not altered.
    const ref_ptr<IGBg> placed = CreateBg(size.width, size.height, 0, 0);
    if (!picture || !placed) return false;
    // An 800 by 600 picture at scale 1.5 becomes 1200 by 900. With no offset it is drawn at 400 -
    // 600 = -200 and 300 - 450 = -150, which keeps its middle on the screen centre.
    const GSize scaled{int32_t(size.width * scaleX), int32_t(size.height * scaleY)};
    (void)placed->Blt(picture.Get(), kCentreX + info.x - scaled.width / 2, kCentreY + info.y - scaled.height / 2,
                      255, nullptr, &scaled, nullptr, kBgBltSmooth);  // infallible
    (void)pictureSprite->SetImage(placed.Get());  // infallible
    return true;
}

}  // namespace

// A name without a layer is passed over, and a null sprite empties the layer.
void GLibScDirector::SetLayerContent(const char* name, GLibSprite* sprite, int32_t fadeMs) {
    if (GLibScLayer* layer = FindLayer(name)) (void)layer->SetContent(sprite, fadeMs);  // infallible
}

uint32_t GLibScDirector::DiffPlane(IGCDBNode* page, IGCDBNode* prev) {
    uint32_t mask = 0;
    // While the history is active the state of the text window does not count as a change.
    if (FindCDBLong(player_->GetLocalCDB(), "/system/history/active") != 1 && textWindow_) {
        const bool hide = FindCDBLong(page, "page_setting/window/hide") != 0;
        // Equal values mean a mismatch: the window is visible but should hide, or is hidden but
        // should show.
        if (textWindow_->IsVisible() == hide) mask |= kPlaneChangeWindow;
    }
    const int32_t zoom = PlaneZoomMode(page), prevZoom = PlaneZoomMode(prev);
    if (IsCgChanged(page, prev)) mask |= kPlaneChangeCg;
    // Under an event picture the background and the stands are not seen, so differences in them
    // must not start a transition.
    if (FindCDBLong(page, "plane/cg/no") == 0) {
        // A new zoom mode counts as a change even for the same number, because it decides the blur
        // here and the size of the stands below.
        if (IsBgChanged(page, prev) || zoom != prevZoom) mask |= kPlaneChangeBg;
        // The stands are staged slot by slot, empty slots as null, and the manager then says
        // whether the set differs.
        standMng_->BeginStaging();
        IGCDBNode* plane = Plane(page);
        for (int32_t i = 0; i < kStandSlots; ++i)
            standMng_->StageStand(i, plane ? plane->GetNode(StandKey(i).c_str()) : nullptr);
        if (standMng_->IsStagingChanged() || zoom != prevZoom) mask |= kPlaneChangeStands;
    }
    if (IsOverlayChanged(page, prev)) mask |= kPlaneChangeOverlay;
    return mask;
}

// Sets the page's content on the layers, fading over fadeMs, where 0 makes the change immediate.
uint32_t GLibScDirector::BuildPlane(IGCDBNode* page, IGCDBNode* prev, int32_t fadeMs) {
    // Close-up pages always carry the band overlay, also as stored in saves and history.
    if (PlaneZoomMode(page) != 0) (void)page->GetStringData("plane/overlap/name")->SetString("#obi");  // infallible
    // The previous page gets the band as well, before BuildOverlay compares the two.
    if (prev && PlaneZoomMode(prev) != 0) (void)prev->GetStringData("plane/overlap/name")->SetString("#obi");  // infallible
    uint32_t mask = BuildCg(page, prev, fadeMs);
    if (FindCDBLong(page, "plane/cg/no") != 0) {
        // The event picture hides the background and the stands.
        SetLayerContent("bg", nullptr, fadeMs);
        standMng_->HideAll(true);
        // With the used marks cleared and none set again, ReleaseUnused has no stand left to keep.
        standMng_->ClearUsed();
        standMng_->ReleaseUnused();
    } else {
        // Empties the event picture's layer here, because BuildCg does not touch it when the
        // number is 0.
        SetLayerContent("cg", nullptr, fadeMs);
        mask |= BuildBg(page, prev, fadeMs);
        mask |= BuildStands(page, prev, fadeMs);
    }
    return mask | BuildOverlay(page, prev, fadeMs);
}

GResult GLibScDirector::RestorePlane(IGCDBNode* page) {
    BuildPlane(page, nullptr, 0);
    return kGOk;
}

uint32_t GLibScDirector::BuildCg(IGCDBNode* page, IGCDBNode* prev, int32_t fadeMs) {
    // An unchanged event picture keeps its layer content, so it is neither loaded nor faded again.
    if (!IsCgChanged(page, prev)) return 0;
    const int32_t cg = FindCDBLong(page, "plane/cg/no");
    if (cg != 0) {
        const std::string postfix = FindCDBString(page, "plane/cg/view_postfix");
        const PlaneInfo info = Placement(page, "plane/cg/plane_info");
        const float defaultZoom = DefaultZoom(player_.Get(), "cg", cg);
        // Showing the picture on a page marks it as seen.
        const ref_ptr<GLibSprite> sprite = CreateCgSprite(cg, true, postfix.empty() ? nullptr : postfix.c_str());
        sprite->SetAlpha(uint8_t(info.alpha));
        // A picture at its plain place and size skips PlacePicture and the copy it makes. Unlike
        // for a background, an offset alone is enough to need placing.
        const bool unplaced = info.x == 0 && info.y == 0 && IsUnplaced(info, defaultZoom);
        if (!unplaced && !PlacePicture(sprite.Get(), info, defaultZoom)) ScriptError(kMsgCgPictureMissing, cg);
        SetLayerContent("cg", sprite.Get(), fadeMs);
    }
    // Also returned when the new page has no event picture, since its going away is a change too.
    return kPlaneChangeCg;
}

uint32_t GLibScDirector::BuildBg(IGCDBNode* page, IGCDBNode* prev, int32_t fadeMs) {
    const int32_t zoom = PlaneZoomMode(page);
    // The zoom mode is compared too, because the same background has to be made again when it
    // turns blurred or sharp.
    if (zoom == PlaneZoomMode(prev) && !IsBgChanged(page, prev)) return 0;
    const int32_t bg = FindCDBLong(page, "plane/bg/no");
    if (bg == 0) {
        SetLayerContent("bg", nullptr, fadeMs);
        return kPlaneChangeBg;
    }
    const PlaneInfo info = Placement(page, "plane/bg/plane_info");
    const float defaultZoom = DefaultZoom(player_.Get(), "bg", bg);
    // In close-up mode the background is out of focus.
    const ref_ptr<GLibSprite> sprite = CreateBgSprite(bg, zoom);
    sprite->SetAlpha(uint8_t(info.alpha));
    // A background's offset only counts together with a zoom.
    if (!IsUnplaced(info, defaultZoom) && !PlacePicture(sprite.Get(), info, defaultZoom))
        ScriptError(kMsgBgPictureMissing, bg);
    SetLayerContent("bg", sprite.Get(), fadeMs);
    return kPlaneChangeBg;
}

// Goes through the slots, gives new sprites to those that changed and lets go of stands the page
// no longer uses.
uint32_t GLibScDirector::BuildStands(IGCDBNode* page, IGCDBNode* prev, int32_t fadeMs) {
    const int32_t zoom = PlaneZoomMode(page), prevZoom = PlaneZoomMode(prev);
    IGCDBNode* plane = Plane(page);
    IGCDBNode* prevPlane = Plane(prev);
    uint32_t mask = 0;
    standMng_->HideAll(false);
    // The marks are cleared before the loop, set in it and used by ReleaseUnused after it. A
    // release before the loop ends would drop stands of later slots.
    standMng_->ClearUsed();
    for (int32_t i = 0; i < kStandSlots; ++i) {
        const std::string key = StandKey(i);
        IGCDBNode* stand = plane ? plane->GetNode(key.c_str()) : nullptr;
        IGCDBNode* prevStand = prevPlane ? prevPlane->GetNode(key.c_str()) : nullptr;
        StandState state;
        // A stand that left the slot is a change, but its state stays empty, so no sprite is made
        // for it.
        bool changed = !stand && prevStand;
        // An empty name in state means that the slot shows nothing, which is how the other slots
        // drop out in close-up mode.
        if (stand) {
            // In close-up mode only the first slot is shown.
            if (zoom == 0 || i == 0) state = ReadStand(stand);
            if (!prevStand) {
                changed = true;
            } else {
                const StandState before = ReadStand(prevStand);
                changed = state.name != before.name || state.cloth != before.cloth || state.face != before.face;
                // The placement is compared last and just for a named stand, because an empty slot
                // has nothing to place.
                if (!changed && !state.name.empty())
                    changed = !(ReadPlaneInfo(stand->GetNode("plane_info")) ==
                                ReadPlaneInfo(prevStand->GetNode("plane_info")));
            }
        }
        // A change of zoom mode rebuilds unchanged stands too, since close-up uses the large
        // files.
        if (changed || zoom != prevZoom) {
            mask |= kPlaneChangeStands;
            if (!state.name.empty()) {
                const ref_ptr<GLibSprite> sprite =
                    CreateStandSprite(state.name.c_str(), state.cloth.c_str(), state.face, zoom != 0);
                // A stand whose file could not be opened has no sprite, and the slot is not set.
                if (sprite) standMng_->SetStand(sprite.Get(), i, fadeMs, stand);
            }
        }
        // Marked even when unchanged, otherwise ReleaseUnused would drop a stand that simply
        // stays.
        if (!state.name.empty()) standMng_->MarkUsed(state.name.c_str());
    }
    standMng_->ReleaseUnused();
    return mask;
}

uint32_t GLibScDirector::BuildOverlay(IGCDBNode* page, IGCDBNode* prev, int32_t fadeMs) {
    // The mask reports whether the overlay differs from the previous page, not whether the layer
    // was set.
    const uint32_t mask = IsOverlayChanged(page, prev) ? uint32_t(kPlaneChangeOverlay) : 0u;
    const std::string overlay = FindCDBString(page, "plane/overlap/name");
    if (overlay.empty()) {
        // BuildPlane names the band on close-up pages beforehand, so through it an empty name
        // means a page without overlay.
        if (PlaneZoomMode(page) == 0) SetLayerContent("ov", nullptr, fadeMs);
        return mask;
    }
    // Without the layer nothing is loaded, but the change is still reported.
    if (!FindLayer("ov")) return mask;
    // The overlay is rebuilt on every page, changed or not.
    ref_ptr<GLibSprite> sprite;
    // The name picks the kind: two palettes for the whole screen, the band, or else a picture with
    // its own offset and alpha in the text.
    if (overlay == "#sep" || overlay == "#mono") {
        const ref_ptr<IGBg> palette = LoadBg(overlay == "#sep" ? "pic/sys/sep.pgx" : "pic/sys/mono.pgx", 5);
        sprite = ref_ptr<GLibSprite>(new GLibScSepiaSprite(palette.Get()));
        sprite->SetSize(kScreenWidth, kScreenHeight);
    } else if (overlay == "#obi") {
        const ref_ptr<GLibSpriteBg> band = NewSpriteBg();
        if (const ref_ptr<IGBg> picture = MakeBandPicture()) (void)band->SetImage(picture.Get());  // infallible
        sprite = ref_ptr<GLibSprite>(band.Get());
    } else {
        const OverlayPicture parsed = ParseOverlayPicture(overlay);
        const ref_ptr<GLibSpriteBg> picture = NewSpriteBg();
        if (const ref_ptr<IGBg> image = LoadBg(("pic/" + parsed.name).c_str(), 5)) (void)picture->SetImage(image.Get());  // infallible
        picture->SetCenterMode(0x22);
        // Asked for after the image and the centre mode are set, since both have a part in it.
        const GVector3 centre = picture->UpdateCenter();
        // Puts the picture's centre at the screen centre plus the offset, cut to whole pixels. A
        // centre of 100,50 without an offset gives the position 300,250.
        picture->SetPos(float(int32_t(kCentreX + parsed.x - centre.x)), float(int32_t(kCentreY + parsed.y - centre.y)));
        picture->SetAlpha(uint8_t(parsed.alpha));
        sprite = ref_ptr<GLibSprite>(picture.Get());
    }
    // Set even when a picture could not be loaded, so the overlay of the previous page does not
    // stay.
    SetLayerContent("ov", sprite.Get(), fadeMs);
    return mask;
}
