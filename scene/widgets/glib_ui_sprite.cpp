/*
 * Connects a sprite to the root job's focus and keeps its interface state, focus links and tip.
 * The focus is not stored here: each query finds the root job and compares its focus with this
 * sprite, so outside such a tree the sprite counts as unfocused and requests have no effect.
 * Widgets pair LockFocusToSelf with ReleaseFocusLock around a press or grab.
 */
#include "scene/widgets/glib_ui_sprite.h"

#include "runtime/glib_mouse.h"
#include "runtime/glib_root_job.h"

GLibUISprite::GLibUISprite() { SetFlags(kJobSprite | kJobInterface); }

void GLibUISprite::OnRemove(bool reset) {
    if (reset && HasFocus()) (void)KillFocus();  // infallible
    GLibSprite::OnRemove(reset);
}

// Null also when the topmost job is of another type, so callers test the result.
GLibRootJob* GLibUISprite::GetRootJob() { return dynamic_cast<GLibRootJob*>(GetRoot()); }

GResult GLibUISprite::SetFocus() {
    if (GLibRootJob* root = GetRootJob()) (void)root->SetFocus(this);  // best-effort
    return kGOk;
}

GResult GLibUISprite::KillFocus() {
    GLibRootJob* root = GetRootJob();
    // The owner is checked first so that a sprite giving up its focus cannot clear another's.
    if (root && root->GetFocus() == this) (void)root->SetFocus(nullptr);  // best-effort
    return kGOk;
}

bool GLibUISprite::HasFocus() {
    GLibRootJob* root = GetRootJob();
    return root && root->GetFocus() == this;
}

bool GLibUISprite::LockFocusToSelf() {
    GLibRootJob* root = GetRootJob();
    return root && GSucceeded(root->LockFocus(this));
}

void GLibUISprite::ReleaseFocusLock() {
    GLibRootJob* root = GetRootJob();
    if (root && root->GetFocusLock() == this) (void)root->LockFocus(nullptr);  // infallible
}

bool GLibUISprite::ReleasedBeforeFrame(uint32_t buttonFlags) {
    return (buttonFlags & GLibMouse::kReleased) && !(buttonFlags & GLibMouse::kHeld);
}

GPoint GLibUISprite::MouseToLocal(IGMouse* mouse) {
    // The mouse must not be null here.
    const GPoint pos = *mouse->GetPos();
    const GVector3 local = ScreenToLocal({float(pos.x), float(pos.y), 0.0f});
    return {TruncateCoordinate(local.x), TruncateCoordinate(local.y)};
}

bool GLibUISprite::ContainsLocal(const GPoint& point) const {
    const GSize size = GetSize();
    // The far edges are outside: a width of 10 accepts x from 0 to 9, and an empty sprite contains
    // no point.
    return point.x >= 0 && point.x < size.width && point.y >= 0 && point.y < size.height;
}

GResult GLibUISprite::Enable(bool enable) {
    const int32_t word = GetInterfaceWord();
    // Only the one bit changes: enabling a word of 0x3 leaves 0x1, so the sprite stays
    // input-locked.
    SetInterfaceWord(enable ? word & ~kUIDisabled : word | kUIDisabled);
    return kGOk;
}

bool GLibUISprite::IsEnabled() { return !(GetInterfaceWord() & kUIDisabled); }

GResult GLibUISprite::LockInput(bool lock) {
    const int32_t word = GetInterfaceWord();
    SetInterfaceWord(lock ? word | kUIInputLocked : word & ~kUIInputLocked);
    return kGOk;
}

bool GLibUISprite::IsInputLocked() { return (GetInterfaceWord() & kUIInputLocked) != 0; }

GResult GLibUISprite::SetFocusLinks(const FocusLinks* links) {
    hasLinks_ = links != nullptr;
    if (links) links_ = *links;
    return kGOk;
}

// The pointer refers to tip_ itself, so it must not be kept across a SetTip.
const char* GLibUISprite::GetTip(int32_t level) { return hasTip_ && tipLevel_ >= level ? tip_.c_str() : nullptr; }

GResult GLibUISprite::SetTip(const char* text) {
    hasTip_ = text != nullptr;
    tip_ = text ? text : "";
    return kGOk;
}

IUnknown* GLibUISprite::GetTipSprite(int32_t level) { return tipLevel_ >= level ? tipObject_.Get() : nullptr; }

GResult GLibUISprite::SetTipSprite(IUnknown* object) {
    tipObject_ = ref_ptr<IUnknown>(object);
    return kGOk;
}

GResult GLibUISprite::SetTipLevel(int32_t level) {
    tipLevel_ = level;
    return kGOk;
}

int32_t GLibUISprite::GetTipLevel() { return tipLevel_; }
