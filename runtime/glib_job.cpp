#include "runtime/glib_job.h"

#include <algorithm>
#include <typeinfo>

#include "foundation/error_report.h"
#include "runtime/glib_root_job.h"
#include "runtime/glib_sprite_base.h"

namespace {

// "GLibJob::PostChildEvent 不正なジョブコードです(%d)": the code
constexpr char kIllegalCode[] =
    "GLibJob::PostChildEvent \x95\x73\x90\xB3\x82\xC8\x83\x57\x83\x87\x83\x75\x83\x52\x81\x5B\x83\x68\x82\xC5"
    "\x82\xB7(%d)";
// "%s 列挙ハンドルが異常です": the operation given the handle
constexpr char kBadEnumHandle[] =
    "%s \x97\xF1\x8B\x93\x83\x6E\x83\x93\x83\x68\x83\x8B\x82\xAA\x88\xD9\x8F\xED\x82\xC5\x82\xB7";

// Walks snapshot a job's children here before visiting them, each with a reference held,
// so that hooks may attach, detach or move jobs while the walk runs. Walks nest (a hook
// may start one), each using the part of the stack above where it began.
std::vector<GLibJob*>& WalkStack() {
    static std::vector<GLibJob*> stack = [] {
        std::vector<GLibJob*> s;
        s.reserve(10000);
        return s;
    }();
    return stack;
}

// Children an Update is removing, taken out of the map before their hooks run.
struct PendingRemoval {
    GLibJob* child;
    bool terminate;
};

std::vector<PendingRemoval>& RemovalStack() {
    static std::vector<PendingRemoval> stack;
    return stack;
}

bool IsDrawableSprite(uint32_t flags) { return (flags & (kJobSprite | kJobDrawable)) == (kJobSprite | kJobDrawable); }

void ReportDroppedChild(GLibJob* parent, GLibJob* child) {
    DebugOutput(FormatToString("job tree: a child (%s) that only its parent (%s) held was removed on its first update\n",
                               typeid(*child).name(), typeid(*parent).name()));
}

GLibJob::DroppedChildHook& DroppedHook() {
    static GLibJob::DroppedChildHook hook = &ReportDroppedChild;
    return hook;
}

}  // namespace

struct GLibJob::ChildEnum {
    bool reverse;
    Children* children;
    Children::iterator next;  // the entry to hand out next; end() when done
};

GLibJob::GLibJob() = default;

void GLibJob::SetDroppedChildHook(DroppedChildHook hook) { DroppedHook() = hook ? hook : &ReportDroppedChild; }

GLibJob::~GLibJob() {
    // The children learn that this parent is gone; one already moved elsewhere keeps its link.
    for (auto& [key, child] : children_) {
        if (child->parent_ == this) {
            child->parent_ = nullptr;
            child->key_ = 0;
            child->root_ = nullptr;
        }
        child->Release();
    }
}

GResult GLibJob::SetParent(GLibJob* parent, int32_t key) {
    parent_ = parent;
    key_ = key;
    return kGOk;
}

GResult GLibJob::AddChild(GLibJob* child, int32_t key) {
    if (!child || child == this) return kGOk;
    GLibJob* old = child->GetParent();
    if (!old) {
        (void)PostChildEvent(kEventAttach, child, key);  // infallible
        (void)child->SetParent(this, key);  // infallible
        if (!GetRoot()) (void)Update();  // best-effort
        return kGOk;
    }
    if (child->GetKey() == key) return kGOk;
    if (GetRoot()) {
        (void)old->PostChildEvent(kEventEraseNow, child, key);  // infallible
        (void)PostChildEvent(kEventInsertNow, child, key);  // infallible
        (void)child->SetParent(this, key);  // infallible
        return kGOk;
    }
    (void)old->PostChildEvent(kEventRemoveMoved, child, key);  // infallible
    (void)PostChildEvent(kEventAttachMoved, child, key);  // infallible
    (void)child->SetParent(this, key);  // infallible
    (void)Update();  // best-effort
    return kGOk;
}

void GLibJob::AddDecoration(GLibJob* piece, int32_t key) {
    if (!piece) return;
    piece->SetResident();
    (void)AddChild(piece, key);  // infallible
}

GResult GLibJob::Detach() {
    // Cancelling a pending attach may drop the last reference to this job.
    const bool guard = GetRefCount() > 0;
    if (guard) AddRef();
    if (GLibJob* parent = GetParent()) (void)parent->PostChildEvent(kEventRemove, this, GetKey());  // infallible
    if (!GetRoot()) (void)Update();  // best-effort
    if (guard) Release();
    return kGOk;
}

void GLibJob::PostEvent(int32_t code, GLibJob* child, int32_t key) {
    if (eventIndex_) eventIndex_->emplace(child, events_.size());
    events_.push_back(ChildEvent{code, key, ref_ptr<GLibJob>(child)});
}

bool GLibJob::CancelPendingEvents(GLibJob* child) {
    if (events_.empty()) return false;
    if (!eventIndex_) {
        eventIndex_ = std::make_unique<std::unordered_multimap<GLibJob*, size_t>>();
        eventIndex_->reserve(events_.size());
        for (size_t i = 0; i < events_.size(); ++i)
            if (events_[i].child) eventIndex_->emplace(events_[i].child.Get(), i);
    }
    const auto [first, last] = eventIndex_->equal_range(child);
    if (first == last) return false;
    // The events may hold the child's last reference: it goes once the index is right again.
    const ref_ptr<GLibJob> cancelled(child);
    for (auto it = first; it != last; ++it) events_[it->second] = ChildEvent{};
    eventIndex_->erase(first, last);
    return true;
}

GResult GLibJob::PostChildEvent(int32_t code, GLibJob* child, int32_t key) {
    if (code < kEventAttach || code > kEventEraseNow) {
        ReportError(kIllegalCode, code);
        return kGOk;
    }
    if (!child) return kGOk;
    switch (code) {
        case kEventAttach:
        case kEventAttachMoved:
            PostEvent(code, child, key);
            break;
        case kEventRemove:
        case kEventRemoveMoved:
            if (CancelPendingEvents(child)) {
                // The attach never happened: the child is not ours, so it keeps no link to us.
                if (child->parent_ == this) (void)child->SetParent(nullptr, 0);  // infallible
                break;
            }
            removals_.insert_or_assign(child, ChildEvent{code, key, ref_ptr<GLibJob>(child)});
            break;
        case kEventInsertNow:
            // Adopts the reference that kEventEraseNow handed over.
            children_.emplace(key, child);
            break;
        case kEventEraseNow: {
            // Exactly one reference leaves with the child: the map entry's, or, while its
            // attach is still pending here, a new one in place of the cancelled event's.
            auto range = children_.equal_range(child->key_);
            auto it = std::find_if(range.first, range.second, [child](const auto& e) { return e.second == child; });
            if (it == range.second) {
                it = std::find_if(children_.begin(), children_.end(), [child](const auto& e) { return e.second == child; });
            }
            if (it != children_.end()) {
                children_.erase(it);
            } else {
                child->AddRef();
                CancelPendingEvents(child);
            }
            break;
        }
    }
    return kGOk;
}

GResult GLibJob::Update() {
    if (GetRoot()) Process();
    // Most updates change nothing: no requests, and every child still held elsewhere.
    if (removals_.empty() && events_.empty() && KeepsEveryChild()) return kGOk;
    std::vector<PendingRemoval>& removing = RemovalStack();
    for (;;) {
        std::unordered_map<GLibJob*, ChildEvent> removals;
        if (!removals_.empty()) removals.swap(removals_);

        const size_t base = removing.size();
        for (auto it = children_.begin(); it != children_.end();) {
            GLibJob* child = it->second;
            bool remove = !child->resident_ && child->GetRefCount() == 1;
            bool terminate = true;
            bool unheld = remove;
            if (!removals.empty()) {
                if (auto found = removals.find(child); found != removals.end()) {
                    unheld = false;
                    if (!remove) terminate = found->second.code == kEventRemove;
                    remove = true;
                    removals.erase(found);
                }
            }
            if (!remove) {
                if (GetRoot()) child->freshlyRooted_ = false;
                ++it;
                continue;
            }
            // Removed by nobody's request before it was ever kept: decoration nobody keeps.
            if (unheld && child->freshlyRooted_ && GetRoot()) DroppedHook()(this, child);
            // Out of the map before any hook runs, so hooks cannot disturb this loop.
            it = children_.erase(it);
            removing.push_back(PendingRemoval{child, terminate});
        }
        for (size_t i = base; i < removing.size(); ++i) {
            const PendingRemoval entry = removing[i];
            RemoveChild(entry.child, entry.terminate ? Removal::kTerminate : Removal::kDetach);
        }
        removing.resize(base);

        if (!events_.empty()) ApplyEvents();
        if (events_.empty() && removals_.empty()) break;
    }
    return kGOk;
}

bool GLibJob::KeepsEveryChild() {
    const bool rooted = GetRoot() != nullptr;
    for (auto& [key, child] : children_) {
        // Only the map's reference left: the child goes.
        if (!child->resident_ && child->GetRefCount() == 1) return false;
        if (rooted && child->freshlyRooted_) child->freshlyRooted_ = false;
    }
    return true;
}

void GLibJob::RemoveChild(GLibJob* child, Removal removal) {
    if (GetRoot()) {
        ref_ptr<Visitor> visitor = MakeCallBackProc_mv1(
            removal == Removal::kTerminate ? &GLibJob::VisitTerminating : &GLibJob::VisitDetaching, this);
        WalkPostOrder(child, visitor.Get());
    }
    if (child->parent_ == this) (void)child->SetParent(nullptr, 0);  // infallible
    child->Release();
}

void GLibJob::ApplyEvents() {
    std::vector<ChildEvent> events;
    events.swap(events_);
    eventIndex_.reset();
    for (const ChildEvent& event : events) {
        if (event.code != kEventAttach && event.code != kEventAttachMoved) continue;
        GLibJob* child = event.child.Get();
        child->AddRef();
        (void)child->SetParent(this, event.key);  // infallible
        children_.emplace(event.key, child);
        if (GetRoot()) {
            ref_ptr<Visitor> visitor = MakeCallBackProc_mv1(
                event.code == kEventAttach ? &GLibJob::VisitAttaching : &GLibJob::VisitRooting, this);
            WalkPreOrder(child, visitor.Get());
        }
    }
}

void GLibJob::VisitAttaching(GLibJob* job) {
    job->SetRoot(GetRoot());
    job->freshlyRooted_ = true;
    job->OnAttach();
}

void GLibJob::VisitRooting(GLibJob* job) {
    job->SetRoot(GetRoot());
    job->freshlyRooted_ = true;
}

void GLibJob::VisitTerminating(GLibJob* job) {
    job->Terminate();
    if (IsDrawableSprite(job->GetFlags())) static_cast<GLibSpriteBase*>(job)->OnRemove(true);
    if (GLibJob* root = job->GetRoot(); root && root != job) {
        static_cast<GLibRootJob*>(root)->ForgetJob(job);
    }
    job->ClearRoot();
}

void GLibJob::VisitDetaching(GLibJob* job) {
    if (IsDrawableSprite(job->GetFlags())) static_cast<GLibSpriteBase*>(job)->OnRemove(false);
    job->ClearRoot();
}

size_t GLibJob::PushChildren(GLibJob* job, bool reverse) {
    std::vector<GLibJob*>& stack = WalkStack();
    const size_t base = stack.size();
    auto push = [&stack](GLibJob* child) {
        child->AddRef();
        stack.push_back(child);
    };
    if (reverse) {
        for (auto it = job->children_.rbegin(); it != job->children_.rend(); ++it) push(it->second);
    } else {
        for (auto& [key, child] : job->children_) push(child);
    }
    return base;
}

void GLibJob::WalkPreOrder(GLibJob* job, Visitor* visitor) {
    visitor->Invoke(job);
    std::vector<GLibJob*>& stack = WalkStack();
    const size_t base = PushChildren(job, false);
    const size_t end = stack.size();
    // A child moved to another parent meanwhile is walked there instead.
    for (size_t i = base; i < end; ++i) {
        if (stack[i]->parent_ == job) WalkPreOrder(stack[i], visitor);
    }
    for (size_t i = base; i < end; ++i) stack[i]->Release();
    stack.resize(base);
}

void GLibJob::WalkPostOrder(GLibJob* job, Visitor* visitor) {
    std::vector<GLibJob*>& stack = WalkStack();
    const size_t base = PushChildren(job, true);
    const size_t end = stack.size();
    for (size_t i = base; i < end; ++i) {
        if (stack[i]->parent_ == job) WalkPostOrder(stack[i], visitor);
    }
    for (size_t i = base; i < end; ++i) stack[i]->Release();
    stack.resize(base);
    visitor->Invoke(job);
}

GLibJob::ChildEnum* GLibJob::BeginChildren() { return new ChildEnum{false, &children_, children_.begin()}; }

GLibJob::ChildEnum* GLibJob::BeginChildrenReverse() {
    return new ChildEnum{true, &children_, children_.empty() ? children_.end() : std::prev(children_.end())};
}

GLibJob* GLibJob::NextChild(ChildEnum* handle) {
    if (!handle || handle->reverse) {
        ReportError(kBadEnumHandle, "GLibJob::NextChild");
        return nullptr;
    }
    if (handle->next == handle->children->end()) return nullptr;
    GLibJob* child = handle->next->second;
    ++handle->next;
    return child;
}

GLibJob* GLibJob::NextChildReverse(ChildEnum* handle) {
    if (!handle || !handle->reverse) {
        ReportError(kBadEnumHandle, "GLibJob::NextChildReverse");
        return nullptr;
    }
    Children& children = *handle->children;
    if (handle->next == children.end()) return nullptr;
    GLibJob* child = handle->next->second;
    handle->next = handle->next == children.begin() ? children.end() : std::prev(handle->next);
    return child;
}

void GLibJob::EndChildren(ChildEnum* handle) {
    if (!handle || handle->reverse) {
        ReportError(kBadEnumHandle, "GLibJob::EndChildren");
        return;
    }
    delete handle;
}

void GLibJob::EndChildrenReverse(ChildEnum* handle) {
    if (!handle || !handle->reverse) {
        ReportError(kBadEnumHandle, "GLibJob::EndChildrenReverse");
        return;
    }
    delete handle;
}
