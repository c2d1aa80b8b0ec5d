/*
 * Runs a plug-in that draws from a source image, and manages the effector's own draw target and
 * its dirty rectangles. Attaching creates the target if none was set; after that Process updates
 * the plug-in, BeginDraw and Draw hand it the images, and PrepareTarget and FinishTarget fill and
 * empty the target's dirty list. Whenever the effector stops or is removed, the source target is
 * dirtied as a whole.
 */
#include "scene/sprites/glib_sprite_effector.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "imaging/ig_bg.h"
#include "runtime/glib_root_job.h"
#include "runtime/ig_multi_rects.h"

namespace {

// The plug-in an effector starts with: the layer below, copied as it is.
class innerSpriteEffectorDefaultPlugin : public GLibUnknown<IGEffectorPlugin> {
public:
    int32_t GetFlags() override { return kEffectorFirstFrame | kEffectorAddBelow | kEffectorDrawn; }
    void OnAttach(GLibSpriteEffector*) override {}
    void OnDetach() override {}
    bool Update(IGBg*) override { return true; }
    void BeginDraw(IGBg*, IGBg*) override {}
    void Draw(IGBg* dst, const GRect* rect, IGBg* source) override {
        if (dst && source) (void)dst->Blt(source, 0, 0, 255, nullptr, nullptr, rect, kBgBltNormal);  // best-effort
    }
};

}  // namespace

GLibSpriteEffector::GLibSpriteEffector() : plugin_(new innerSpriteEffectorDefaultPlugin) {
    own_.composed = true;
}

GLibSpriteEffector::~GLibSpriteEffector() = default;

uint32_t GLibSpriteEffector::GetFlags() {
    if (!active_) return kJobSprite;
    uint32_t flags = kActiveFlags;
    if (plugin_ && (plugin_->GetFlags() & kEffectorDrawn)) flags |= kJobDrawable;
    // A frozen effector covers the layers only once its pending redraw is used up, so they still
    // count in the frame that refreshes the picture.
    if (freeze_ && !redrawPending_) flags |= kJobCoversLayers;
    return flags;
}

void GLibSpriteEffector::OnAttach() {
    // A target set beforehand through SetDrawTarget is kept. If creation or Init fails, the
    // effector goes on without one, and the methods below check for that.
    if (!ownTarget_) {
        ref_ptr<IGDrawTarget> target;
        const GSize* size = GetRoot() ? static_cast<GLibRootJob*>(GetRoot())->GetDrawSize() : nullptr;
        if (size && GSucceeded(CreateInstance(kClassGLibDrawTarget2D, target)) && target &&
            GSucceeded(target->Init(*size))) {
            SetDrawTarget(target.Get());
        }
    }
    if (plugin_) plugin_->OnAttach(this);
    drawCount_ = 0;
}

void GLibSpriteEffector::Process() {
    // The root job has read this frame's flags just before: a requested redraw is used up.
    redrawPending_ = false;
    // A plug-in ends its effector by returning false from Update.
    if (active_ && plugin_ && !plugin_->Update(SourceImage())) (void)Detach();  // infallible
}

void GLibSpriteEffector::Terminate() {
    if (plugin_) plugin_->OnDetach();
    UncoverSource();
}

void GLibSpriteEffector::OnRemove(bool) { UncoverSource(); }

void GLibSpriteEffector::BeginDraw() {
    if (plugin_) plugin_->BeginDraw(ownTarget_ ? ownTarget_->GetBg() : nullptr, SourceImage());
}

void GLibSpriteEffector::Draw(IGBg* dst, const GLibDrawState&, const GRect& rect) {
    if (plugin_) plugin_->Draw(dst, &rect, SourceImage());
}

void GLibSpriteEffector::SetDrawTarget(IGDrawTarget* target) {
    ownTarget_ = ref_ptr<IGDrawTarget>(target);
    own_.target = target;
    own_.x = own_.y = 0;
    const IGBg* image = target ? target->GetBg() : nullptr;
    // Without a target or image the size becomes 0 by 0, so own_ never keeps the measurements of
    // an earlier target.
    const GSize size = image ? *image->GetBufferSize() : GSize{};
    own_.width = size.width;
    own_.height = size.height;
}

void GLibSpriteEffector::SetActive(bool active) {
    // Only the step from active to inactive dirties the source; switching off twice adds nothing.
    if (active_ && !active) UncoverSource();
    active_ = active;
}

void GLibSpriteEffector::SetFreeze(bool freeze) {
    freeze_ = freeze;
    // Freezing again while already frozen also requests one more redraw.
    if (freeze) redrawPending_ = true;
}

void GLibSpriteEffector::PrepareTarget(IGMultiRects* below) {
    if (!plugin_ || !ownTarget_) return;
    const int32_t flags = plugin_->GetFlags();
    IGMultiRects* own = ownTarget_->GetDirtyRects();
    // Count 0 dirties the whole target and count 1 drops what is still listed. This has to run
    // first, or the clearing would also drop the rectangles added below.
    if (flags & kEffectorFirstFrame) {
        if (drawCount_ == 0) own->Add(nullptr);
        else if (drawCount_ == 1) own->Clear();
    }
    if (flags & kEffectorAllDirty) own->Add(nullptr);
    if ((flags & kEffectorAddBelow) && below) own->AddAll(below);
}

void GLibSpriteEffector::FinishTarget() {
    if (!plugin_ || !ownTarget_) return;
    // Unless the plug-in asks to keep them, the rectangles go here so that they are not painted
    // again next frame.
    if (!(plugin_->GetFlags() & kEffectorKeepRects)) ownTarget_->GetDirtyRects()->Clear();
}

void GLibSpriteEffector::UncoverSource() {
    if (sourceTarget_) sourceTarget_->GetDirtyRects()->Add(nullptr);
}
