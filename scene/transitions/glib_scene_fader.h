#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "runtime/ig_scene_fader.h"
#include "scene/sprites/glib_sprite_effector.h"
#include "scene/transitions/ef_scene_fader_plugin.h"

class IGDisplay;
class IGInterfaceMng;

// The display's scene fader: every screen transition runs through it in three moves.
// Prepare captures the screen (an effector on top of the whole tree holds the picture),
// the caller builds the new scene underneath, and Start runs a transition plug-in that
// mixes the two pictures. The display makes it by its class GUID.
class GLibSceneFader : public GLibUnknown<IGSceneFader> {
public:
    // The effector's key under the root job: above every other child.
    static constexpr int32_t kEffectorKey = 10000;

    // The display owns the fader; the fader keeps a plain pointer back. The blur buffers
    // for the screen's size are made here, before the first page, rather than in the
    // frame of the first blurred transition.
    void SetDisplay(IGDisplay* display) override;
    // A fader replaced by the display takes its effector off the tree, or a capture it
    // held would stay on the screen for good.
    ~GLibSceneFader() override { (void)Stop(); }  // teardown

    // Does nothing without a root job or while a transition is prepared or running.
    void Prepare() override;
    // Takes the transition over; starts nothing unless a prepared effector is still attached.
    void Start(IGFaderPlugin* transition, int32_t duration) override;
    // Detaches the effector, which ends the transition at once, and lets go of it: its
    // captured picture and transition go as soon as the root job has let it go too.
    [[nodiscard]] GResult Stop() override;
    bool IsPrepared() override { return prepared_; }
    bool IsRunning() override { return effector_ && effector_->IsAttached(); }

    GLibSpriteEffector* GetEffector() { return effector_.Get(); }
    EfSceneFaderPlugin* GetEffectorPlugin() { return plugin_.Get(); }

private:
    bool prepared_ = false;
    IGDisplay* display_ = nullptr;
    ref_ptr<GLibSpriteEffector> effector_;
    ref_ptr<EfSceneFaderPlugin> plugin_;
};

// Registers the fader's factory under kClassGLibSceneFader.
void RegisterSceneFaderFactory(IGInterfaceMng* mng);
