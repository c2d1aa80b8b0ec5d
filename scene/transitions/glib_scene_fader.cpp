/*
 * Keeps one effector and its plug-in under the root job for the length of a transition. Prepare
 * builds a fresh pair and hangs it in the tree, Start gives that plug-in its transition, and Stop
 * detaches the effector and drops both references.
 */
#include "scene/transitions/glib_scene_fader.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/glib_factory.h"
#include "runtime/glib_root_job.h"
#include "runtime/ig_display.h"
#include "scene/transitions/blur_chain.h"

void GLibSceneFader::SetDisplay(IGDisplay* display) {
    display_ = display;
    GLibRootJob* root = display_ ? display_->GetRootJob() : nullptr;
    if (const GSize* size = root ? root->GetDrawSize() : nullptr) BlurChain::Reserve(*size);
}

void GLibSceneFader::Prepare() {
    GLibRootJob* root = display_ ? display_->GetRootJob() : nullptr;
    // Stop knows just the latest effector, so a second one must not be added while the first is
    // still attached.
    if (!root || IsRunning()) return;
    ref_ptr<GLibSpriteEffector> effector;
    // A failure here leaves the members as they were, since they are set further down.
    if (GFailed(CreateInstance<GLibSpriteEffector>(kClassGLibSpriteEffector, effector)) || !effector) return;
    plugin_ = ref_ptr<EfSceneFaderPlugin>(new EfSceneFaderPlugin);
    effector->SetPlugin(plugin_.Get());
    effector_ = effector;
    (void)root->AddChild(effector_.Get(), kEffectorKey);  // infallible
    prepared_ = true;
}

void GLibSceneFader::Start(IGFaderPlugin* transition, int32_t duration) {
    // Taken over: a new transition that nothing starts is released here.
    const ref_ptr<IGFaderPlugin> held(transition);
    // Cleared even when nothing can be started.
    prepared_ = false;
    if (display_ && display_->GetRootJob() && effector_ && plugin_) plugin_->SetFader(transition, duration);
}

GResult GLibSceneFader::Stop() {
    if (!effector_) return kGOk;
    const GResult result = effector_->Detach();
    effector_.Release();
    plugin_.Release();
    return result;
}

void RegisterSceneFaderFactory(IGInterfaceMng* mng) {
    (void)mng->RegisterFactory(kClassGLibSceneFader, new GLibFactory<GLibSceneFader>);  // infallible
}
