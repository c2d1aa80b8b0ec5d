#include "director/director/band_picture.h"
#include "director/director/glib_sc_director.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/scope_exit.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_root_job.h"
#include "scenario/cdb_read.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/sprites/glib_sprite_box.h"
#include "scene/transitions/scene_fades.h"
#include "scene/transitions/sf_cross_fade.h"

namespace {

constexpr int32_t kDefaultBandMs = 1800;
// Keys in the root job: the bands slide above the scene fader (10000), the text window
// above them, and the band overlay waits under the scene.
constexpr int32_t kSlidingBandKey = 10001;
constexpr int32_t kTextAboveBandsKey = 10002;
constexpr int32_t kWaitingBandKey = 82;

ref_ptr<GLibSpriteBox> SlidingBand(GLibRootJob* root) {
    ref_ptr<GLibSpriteBox> band(new GLibSpriteBox);
    band->SetSize(800, kBandHeight);
    (void)band->SetColor(0xFF000000);  // infallible
    band->SetPos(0, 600, 0);
    (void)root->AddChild(band.Get(), kSlidingBandKey);  // infallible
    return band;
}

}  // namespace

GResult GLibScDirector::ZoomPlane(IGCDBNode* page, IGCDBNode* prev) {
    const int32_t zoom = FindCDBLong(page, "plane/zoom/mode");
    // Without a previous page there is no band to move.
    if (!prev || zoom == FindCDBLong(prev, "plane/zoom/mode")) return kGOk;
    const ref_ptr<GLibRootJob> root = FindInstance<GLibRootJob>(kInstanceRootJob);
    if (!root) return kGOk;
    TextWindowRaise raise(*this);
    raise.Raise(kTextAboveBandsKey);
    const ref_ptr<GLibSpriteBox> top = SlidingBand(root.Get()), bottom = SlidingBand(root.Get());
    const ref_ptr<GLibSpriteBg> band = NewSpriteBg();
    // However the animation ends, the sliding bands leave the screen.
    const ScopeExit removeBands([&] {
        (void)top->Detach();  // infallible
        (void)bottom->Detach();  // infallible
        if (band->GetParent() == root.Get()) (void)band->Detach();  // infallible
    });
    if (zoom != 0) {
        if (const ref_ptr<IGBg> picture = MakeBandPicture()) (void)band->SetImage(picture.Get());  // infallible
        (void)root->AddChild(band.Get(), kWaitingBandKey);  // infallible
    } else {
        SetLayerContent("ov", nullptr, 0);
        (void)page->GetStringData("/plane/overlap/name")->SetString("");  // infallible
    }
    const int32_t time = FindCDBLong(page, "plane/zoom/time");
    const int32_t d = time != 0 ? time : kDefaultBandMs;
    GLibTimeCounter clock;
    clock.Set(0, 0);
    while (IsSceneFading()) {
        const BandPositions at = SlidingBandsAt(zoom != 0, clock.GetTime(), d);
        top->SetPos(0, float(at.top), 0);
        bottom->SetPos(0, float(at.bottom), 0);
        PumpFrame();
    }
    PrepareFade();
    (void)top->Detach();  // infallible
    (void)bottom->Detach();  // infallible
    SetLayerContent("ov", band.Get(), 0);
    // Swaps the bands for the band overlay in one frame.
    RunFader(ref_ptr<IGFaderPlugin>(new SfCrossFade(4)).Get(), 0);
    return kGOk;
}
