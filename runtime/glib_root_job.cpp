/*
 * Runs a job tree frame by frame and guards its keyboard focus. UpdateFrame drops the last frame's
 * lists, then walks the tree through VisitFrame, which records sprites and interface jobs, opens
 * draw layers and updates the jobs; composing, input and drawing follow, depending on the target.
 * The lists hold plain pointers kept valid by the references in held_, while layers hold counted
 * target references that ReleaseLayers gives back. Focus, scope and lock are uncounted pointers,
 * so ForgetJob has to run when a job leaves the tree.
 */
#include "runtime/glib_root_job.h"

#include "foundation/class_guids.h"
#include "foundation/glib_interface_mng.h"
#include "imaging/ig_bg.h"
#include "runtime/glib_sprite_base.h"

namespace {

constexpr int32_t kNone = -1;

bool IsLayerSprite(uint32_t flags) { return (flags & kJobLayerSprite) && (flags & kJobLayerBit); }

}  // namespace

GLibRootJob::GLibRootJob()
    : presented_(new GLibMultiRects), drawn_(new GLibMultiRects), previousDrawn_(new GLibMultiRects) {
    // Room reserved once, so that a frame never reallocates.
    sprites_.reserve(100000);
    interfaces_.reserve(10000);
    held_.reserve(10000);
    layers_.reserve(100);
    previousLayers_.reserve(100);
    retiredLayers_.reserve(100);
}

GLibRootJob::~GLibRootJob() {
    (void)DetachAllChildren();  // teardown
    ClearFrameLists();
    ReleaseLayers(layers_);
    ReleaseLayers(previousLayers_);
    ReleaseLayers(retiredLayers_);
}

// Refusing every parent keeps the root at the top of its tree.
GResult GLibRootJob::SetParent(GLibJob*, int32_t) { return kGFail; }

GResult GLibRootJob::InitDrawTarget(const GSize& size) {
    IGInterfaceMng* mng = GetInterfaceMng();
    if (!mng) return kGFail;
    ref_ptr<IGDrawTarget> target;
    if (GFailed(mng->CreateInstance(kClassGLibDrawTarget2D, target.PrepareOutPtr())) || !target) return kGFail;
    if (GFailed(target->Init(size)) || !target->GetBg()) return kGFail;
    target->GetDirtyRects()->Add(nullptr);
    const GRect bounds = *target->GetBg()->GetRect();
    for (GLibMultiRects* rects : {presented_.Get(), drawn_.Get(), previousDrawn_.Get()}) {
        if (GFailed(rects->SetBounds(bounds, kCellSize))) return kGFail;
    }
    // Stored only after every step has succeeded, so a failure keeps the former target.
    drawTarget_ = target;
    return kGOk;
}

const GSize* GLibRootJob::GetDrawSize() { return drawTarget_ ? drawTarget_->GetSize() : nullptr; }

// The clear flag is taken over even when the target stays the same; only a different target is
// marked wholly dirty. A null target is accepted, and UpdateFrame then skips composing, input and
// drawing.
GResult GLibRootJob::SetDrawTarget(IGDrawTarget* target, bool clear) {
    clear_ = clear;
    if (target != drawTarget_.Get()) {
        if (target) {
            target->GetDirtyRects()->Add(nullptr);
            // The frame's sets follow the target, or nothing it draws would be presented.
            if (const IGBg* image = target->GetBg()) {
                for (GLibMultiRects* rects : {presented_.Get(), drawn_.Get(), previousDrawn_.Get()}) {
                    (void)rects->SetBounds(*image->GetRect(), kCellSize);  // best-effort
                }
            }
        }
        drawTarget_ = ref_ptr<IGDrawTarget>(target);
    }
    return kGOk;
}

GResult GLibRootJob::SetInputDevices(IGMouse* mouse, IGInput* input) {
    mouse_ = ref_ptr<IGMouse>(mouse);
    input_ = ref_ptr<IGInput>(input);
    return kGOk;
}

// A slot whose device is not set stays untouched and the result is still kGOk, so callers should
// null their pointers first.
GResult GLibRootJob::GetInputDevices(IGMouse** mouse, IGInput** input) {
    if (mouse && mouse_) {
        *mouse = mouse_.Get();
        (*mouse)->AddRef();
    }
    if (input && input_) {
        *input = input_.Get();
        (*input)->AddRef();
    }
    return kGOk;
}

// With drawing off, both updates only walk the tree, without input or repainting. The second one
// drops the references that the first walk took on the jobs now detached.
GResult GLibRootJob::DetachAllChildren() {
    const bool enabled = drawEnabled_;
    drawEnabled_ = false;
    (void)UpdateFrame();  // best-effort
    ChildEnum* children = BeginChildren();
    while (GLibJob* child = NextChild(children)) (void)child->Detach();  // infallible
    EndChildren(children);
    (void)UpdateFrame();  // best-effort
    drawEnabled_ = enabled;
    return kGOk;
}

GResult GLibRootJob::SetScreenMapping(const GRect& screen, const GRect& view) {
    screen_ = screen;
    view_ = view;
    if (mouse_) mouse_->SetScreenMapping(screen, view);
    return kGOk;
}

GResult GLibRootJob::GetScreenMapping(GRect* screen, GRect* view) {
    if (screen) *screen = screen_;
    if (view) *view = view_;
    return kGOk;
}

bool GLibRootJob::IsInScope(GLibJob* job) {
    if (!scope_) return true;
    for (GLibJob* j = job; j; j = j->GetParent()) {
        if (j == scope_) return true;
    }
    return false;
}

// While a lock is held this returns kGOk without moving the focus, so success alone does not prove
// that the job has it. Null clears the focus. The old sprite is told while focus_ still names it,
// the new one after focus_ has changed.
GResult GLibRootJob::SetFocus(GLibJob* job) {
    if (lock_) return kGOk;
    if (job) {
        GLibSpriteBase* sprite = AsSprite(job);
        const GLibDrawState* world = sprite ? sprite->GetWorld() : nullptr;
        if (!world || job->GetRoot() != this || world->interfaceState != 0 || !world->visible || !IsInScope(job)) {
            return kGFail;
        }
    }
    if (GLibSpriteBase* old = AsSprite(focus_)) old->OnKillFocus();
    focus_ = job;
    if (GLibSpriteBase* now = AsSprite(focus_)) now->OnSetFocus();
    return kGOk;
}

GResult GLibRootJob::SetFocusScope(GLibJob* job) {
    // Set before the test, because IsInScope reads scope_.
    scope_ = job;
    if (scope_ && focus_ && !IsInScope(focus_)) (void)SetFocus(nullptr);  // best-effort
    return kGOk;
}

// The lock is not counted: one call with null releases it, however often it was taken. Another job
// cannot take it over while it is held.
GResult GLibRootJob::LockFocus(GLibJob* job) {
    if (!job) {
        lock_ = nullptr;
        return kGOk;
    }
    if (lock_) return lock_ == job ? kGOk : kGFail;
    // The focus is compared as well, since a callback run by SetFocus may already have moved it
    // elsewhere.
    if (GFailed(SetFocus(job)) || focus_ != job) return kGFail;
    lock_ = job;
    return kGOk;
}

void GLibRootJob::ForgetJob(GLibJob* job) {
    // The lock goes first, because SetFocus does nothing while one is held and focus_ would go on
    // naming the departing job.
    if (lock_ == job) (void)LockFocus(nullptr);  // infallible
    if (focus_ == job) (void)SetFocus(nullptr);  // best-effort
    if (scope_ == job) (void)SetFocusScope(nullptr);  // infallible
}

// During the walk this is the target of the layer opened last, so a job's Update sees the layer it
// belongs to. The pointer comes without an added reference.
IGDrawTarget* GLibRootJob::GetActiveDrawTarget() {
    return layers_.empty() ? drawTarget_.Get() : layers_.back().target;
}

void GLibRootJob::ClearFrameLists() {
    // The entries go before the references, since releasing a job may destroy it.
    sprites_.clear();
    interfaces_.clear();
    for (GLibJob* job : held_) job->Release();
    held_.clear();
}

void GLibRootJob::ReleaseLayers(std::vector<DrawLayer>& layers) {
    for (const DrawLayer& layer : layers) {
        if (layer.target) layer.target->Release();
    }
    layers.clear();
}

GResult GLibRootJob::UpdateFrame() {
    ClearFrameLists();
    // The previous frame's layers live one more frame, so the targets they name outlive
    // anything this frame still hands out about them.
    retiredLayers_.swap(previousLayers_);
    previousLayers_.swap(layers_);
    // On entry layers_ holds frame N-1, previousLayers_ N-2 and retiredLayers_ nothing. The swaps
    // move each set one place on and leave layers_ with the emptied vector, keeping its reserved
    // storage; N-2 is released at the end of this frame.
    ReleaseLayers(layers_);

    auto visit = [this](GLibJob* job) { VisitFrame(job); };
    WalkHolding(this, held_, visit);

    if (drawEnabled_ && drawTarget_) {
        const int32_t type = drawTarget_->GetType();
        // Composing comes before input because SetFocus judges a sprite by its world state. Type 2
        // collects areas but is not drawn here; other types only get input.
        if (type == 1 || type == 2) CollectDirtyAreas();
        DispatchInput();
        if (type == 1) Draw();
    }
    ReleaseLayers(retiredLayers_);
    return kGOk;
}

// Layers are never closed during the walk: a layer sprite takes itself and every later sprite. For
// plain A and B, layer sprite L, then plain C, the root layer spans entries 0 to 1 and L's layer 2
// to 3.
void GLibRootJob::VisitFrame(GLibJob* job) {
    const uint32_t flags = job->GetFlags();
    if (flags & kJobSprite) {
        const int32_t entry = static_cast<int32_t>(sprites_.size());
        sprites_.push_back({job, flags});
        bool rootOpenedNow = false;
        if (layers_.empty()) {
            IGDrawTarget* target = drawTarget_.Get();
            if (target) target->AddRef();
            layers_.push_back({nullptr, entry, entry, false, target});
            rootOpenedNow = true;
        }
        if (IsLayerSprite(flags)) {
            GLibSpriteBase* owner = static_cast<GLibSpriteBase*>(job);
            // A layer sprite that comes first belongs to its own layer alone, so the root layer is
            // marked as holding nothing.
            if (rootOpenedNow) layers_.front().first = layers_.front().last = kNone;
            owner->SetSourceTarget(layers_.back().target);
            if (flags & kJobCoversLayers) {
                // Runs before the new layer is pushed, so only the layers beneath it are covered.
                for (DrawLayer& layer : layers_) layer.covered = true;
            }
            IGDrawTarget* target = owner->GetLayerTarget();
            if (target) target->AddRef();
            layers_.push_back({owner, entry, kNone, false, target});
        }
        layers_.back().last = entry;
    }
    if (flags & kJobInterface) interfaces_.push_back({job, flags});
    (void)job->Update();  // best-effort
}

void GLibRootJob::CollectDirtyAreas() {
    // Last frame's areas move to previousDrawn_ before drawn_ is emptied; Draw presents both.
    std::swap(drawn_, previousDrawn_);
    drawn_->Clear();
    for (size_t i = 0; i < layers_.size(); ++i) {
        const DrawLayer& layer = layers_[i];
        if (layer.covered) continue;
        if (i > 0) {
            const DrawLayer& beneath = layers_[i - 1];
            layer.owner->SetSourceDirtyRects(beneath.covered || !beneath.target ? nullptr
                                                                                : beneath.target->GetDirtyRects());
        }
        if (layer.first == kNone) continue;
        for (int32_t e = layer.first; e <= layer.last; ++e) {
            const GLibJobEntry& entry = sprites_[e];
            GLibSpriteBase* sprite = static_cast<GLibSpriteBase*>(entry.job);
            GLibSpriteBase* parent = AsSprite(sprite->GetParent());
            // Composed even when not drawable, because children build their world state on the
            // parent's.
            const bool changed = sprite->ComposeWorld(parent ? parent->GetWorld() : nullptr, layer.target);
            if (!changed || !(entry.flags & kJobDrawable)) continue;
            // Both states count: a moved sprite must be repainted where it is now and erased where
            // it was. Each area goes to that state's own target, as the two may differ.
            for (const GLibDrawState* world : {sprite->GetWorld(), sprite->GetPrevWorld()}) {
                if (world && world->target) world->target->GetDirtyRects()->AddDrawState(world);
            }
        }
    }
}
