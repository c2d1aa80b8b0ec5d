#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "runtime/glib_draw_state.h"
#include "runtime/ig_draw_target.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/sprites/ig_effector_plugin.h"

class IGMultiRects;

// A sprite that turns itself into a composition layer. While active it owns an off-screen
// target of the screen's size; the root job opens a new draw list at it, so that it and
// every sprite walked after it paint into that target, and the last list's target is what
// the display presents. The effector paints first in its list: its plug-in paints the
// image of the list below (the source) into the target. Inactive, it is an ordinary
// sprite that draws nothing. Registered by class GUID.
//
// Its world state is its own and fixed (the target's full area, opaque, visible), so its
// position, alpha and visibility neither move nor fade its layer or its children.
class GLibSpriteEffector : public GLibSprite {
public:
    // Job flags of an active effector: a sprite that opens a draw list.
    static constexpr uint32_t kActiveFlags = kJobLayerSprite | kJobLayerBit | kJobSprite;

    // Inactive, with the default plug-in (a plain copy of the layer below).
    GLibSpriteEffector();
    ~GLibSpriteEffector() override;

    // Always computed from the state and the plug-in's flags; SetFlags changes nothing.
    uint32_t GetFlags() override;
    void SetFlags(uint32_t) override {}
    // Makes the own target on the first attachment, with the root job's draw size.
    void OnAttach() override;
    // The plug-in's update; when it answers false the effector detaches itself.
    void Process() override;
    void Terminate() override;
    void BeginDraw() override;
    void Draw(IGBg* dst, const GLibDrawState& world, const GRect& rect) override;
    void EndDraw() override { ++drawCount_; }
    // Never a change of its own: its areas come from the plug-in flags.
    bool ComposeWorld(const GLibDrawState*, IGDrawTarget*) override { return false; }
    const GLibDrawState* GetWorld() override { return &own_; }
    const GLibDrawState* GetPrevWorld() override { return &own_; }
    void OnRemove(bool reset) override;

    IGDrawTarget* GetLayerTarget() override { return GetDrawTarget(); }
    void SetSourceDirtyRects(IGMultiRects* below) override { PrepareTarget(below); }
    void OnLayerDrawn() override { FinishTarget(); }

    // The own target; the state's size follows its image.
    void SetDrawTarget(IGDrawTarget* target);
    IGDrawTarget* GetDrawTarget() { return ownTarget_.Get(); }
    void SetActive(bool active);
    bool IsActive() const { return active_; }
    // Frozen, the layers below keep their last pixels instead of being redrawn. Switching
    // it on, and RequestRedraw, let them be redrawn in exactly one more frame.
    void SetFreeze(bool freeze);
    void RequestRedraw() { redrawPending_ = true; }
    bool IsFrozen() const { return freeze_; }
    // The target of the list below; the root job sets it when it opens the effector's list.
    void SetSourceTarget(IGDrawTarget* target) override { sourceTarget_ = ref_ptr<IGDrawTarget>(target); }
    IGDrawTarget* GetSourceTarget() { return sourceTarget_.Get(); }
    // Null leaves the effector without a plug-in: it then neither updates nor paints.
    void SetPlugin(IGEffectorPlugin* plugin) { plugin_ = ref_ptr<IGEffectorPlugin>(plugin); }
    IGEffectorPlugin* GetPlugin() { return plugin_.Get(); }
    bool IsAttached() { return HasParent(); }
    // Marks the own target's areas for this frame from the plug-in's flags and the dirty
    // areas of the list below (null when that list is not redrawn).
    void PrepareTarget(IGMultiRects* below);
    // After the list is drawn: its areas are done unless the plug-in keeps them.
    void FinishTarget();

private:
    IGBg* SourceImage() { return sourceTarget_ ? sourceTarget_->GetBg() : nullptr; }
    // The list below shows again: all of it must be presented anew.
    void UncoverSource();

    ref_ptr<IGDrawTarget> ownTarget_;
    ref_ptr<IGDrawTarget> sourceTarget_;
    int32_t drawCount_ = 0;
    bool active_ = false;
    bool freeze_ = false;
    bool redrawPending_ = false;
    GLibDrawState own_;
    ref_ptr<IGEffectorPlugin> plugin_;
};
