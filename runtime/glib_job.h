#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/callback.h"
#include "foundation/iunknown.h"
#include "foundation/ref_ptr.h"

class GLibRootJob;

// Bits of the job flag word, which the root job reads to sort the tree each frame.
enum GLibJobFlag : uint32_t {
    kJobSprite = 0x1,
    kJobDrawable = 0x2,
    kJobCoversLayers = 0x4,
    kJobLayerBit = 0x8,
    kJobInterface = 0x1000,
    kJobBarrier = 0x2000,
    kJobMouseOpaque = 0x4000,
    kJobLayerSprite = 0x100000,
};

// The node of the update tree. A parent holds its children by reference, ordered by key
// (equal keys in attach order), and applies attach, detach and move requests during its
// own Update, so that any job may change the tree from inside its hooks. A child that
// only its parent still references is removed at the parent's next Update unless resident.
class GLibJob : public GLibUnknown<IUnknown> {
public:
    enum EventCode : int32_t {
        kEventAttach = 1,        // take a reference, insert, root the subtree, OnAttach
        kEventRemove = 2,        // remove with termination
        kEventAttachMoved = 3,   // insert; the subtree only learns its root
        kEventRemoveMoved = 4,   // remove without termination
        kEventInsertNow = 5,     // insert at once, adopting the reference in transit
        kEventEraseNow = 6,      // erase at once, handing the reference over for the move
    };

    struct ChildEvent {
        int32_t code;
        int32_t key;
        ref_ptr<GLibJob> child;
    };

    // An enumeration of the children; made by Begin, freed by End.
    struct ChildEnum;

    using Visitor = IGCallbackProc_v1<GLibJob*>;

    GLibJob();
    ~GLibJob() override;

    virtual GLibJob* GetRoot() { return root_; }
    virtual GLibJob* GetParent() { return parent_; }
    virtual int32_t GetKey() { return key_; }
    [[nodiscard]] virtual GResult AddChild(GLibJob* child, int32_t key);
    [[nodiscard]] virtual GResult Detach();
    // Adds a piece of decoration that nothing else holds: it stays (as resident) until it is
    // detached or this job goes, instead of going at the next update.
    void AddDecoration(GLibJob* piece, int32_t key);
    virtual bool HasParent() { return parent_ != nullptr; }
    virtual uint32_t GetFlags() { return flags_; }
    virtual void SetFlags(uint32_t flags) { flags_ = flags; }
    virtual void SetResident() { resident_ = true; }
    virtual bool IsResident() { return resident_; }
    virtual ChildEnum* BeginChildren();
    virtual GLibJob* NextChild(ChildEnum* handle);
    virtual void EndChildren(ChildEnum* handle);
    virtual ChildEnum* BeginChildrenReverse();
    virtual GLibJob* NextChildReverse(ChildEnum* handle);
    virtual void EndChildrenReverse(ChildEnum* handle);
    // Called once for each job of a subtree attached under a root.
    virtual void OnAttach() {}
    // The per-frame hook; Update calls it only while the job is under a root.
    virtual void Process() {}
    // Called for each job of a subtree removed with termination under a root.
    virtual void Terminate() {}
    [[nodiscard]] virtual GResult PostChildEvent(int32_t code, GLibJob* child, int32_t key);
    [[nodiscard]] virtual GResult Update();
    [[nodiscard]] virtual GResult SetParent(GLibJob* parent, int32_t key);
    virtual void SetRoot(GLibJob* root) { root_ = root; }
    virtual void ClearRoot() { root_ = nullptr; }
    // The visitor for the job, then the walk of each child in ascending key order.
    virtual void WalkPreOrder(GLibJob* job, Visitor* visitor);
    // The walk of each child in descending key order, then the visitor for the job.
    virtual void WalkPostOrder(GLibJob* job, Visitor* visitor);

    size_t GetChildCount() const { return children_.size(); }

    // Called when a child goes because only its parent held it before it lived through one
    // update under a root: decoration that nobody keeps, which a player sees vanish or never
    // sees at all. By default a line on the debug channel; tests fail on it. Null restores it.
    using DroppedChildHook = void (*)(GLibJob* parent, GLibJob* child);
    static void SetDroppedChildHook(DroppedChildHook hook);

protected:
    // The walk of a frame: visit(job), then the walk of each child in ascending key order.
    // Each child is appended to held with a reference added before any of them is walked,
    // so that hooks may change the tree meanwhile; the caller releases them once the frame
    // is done with them. A child moved to another parent meanwhile is walked there instead.
    template <class Visit>
    static void WalkHolding(GLibJob* job, std::vector<GLibJob*>& held, Visit& visit) {
        visit(job);
        const size_t base = held.size();
        for (auto& [key, child] : job->children_) {
            child->AddRef();
            held.push_back(child);
        }
        const size_t end = held.size();
        for (size_t i = base; i < end; ++i) {
            if (held[i]->parent_ == job) WalkHolding(held[i], held, visit);
        }
    }

private:
    using Children = std::multimap<int32_t, GLibJob*>;

    // What the job's Update decided for one child.
    enum class Removal { kNone, kTerminate, kDetach };

    void RemoveChild(GLibJob* child, Removal removal);
    void ApplyEvents();
    // True when no child is held by this job alone; marks the kept ones as kept under a root.
    bool KeepsEveryChild();
    bool CancelPendingEvents(GLibJob* child);
    void PostEvent(int32_t code, GLibJob* child, int32_t key);
    // Copies job's children onto the shared walk stack, each with a reference held for
    // the walk; returns where they start.
    static size_t PushChildren(GLibJob* job, bool reverse);

    void VisitAttaching(GLibJob* job);
    void VisitRooting(GLibJob* job);
    void VisitTerminating(GLibJob* job);
    void VisitDetaching(GLibJob* job);

    // What every frame reads of every job comes first, beside the reference count, so that
    // a frame's walk over the tree touches as little memory as it can.
    GLibJob* parent_ = nullptr;
    GLibJob* root_ = nullptr;
    int32_t key_ = 0;
    uint32_t flags_ = 0;
    bool resident_ = false;
    // Rooted, and no update of the parent under that root has yet found the child kept.
    bool freshlyRooted_ = false;
    Children children_;
    std::vector<ChildEvent> events_;
    // Where each child's pending events lie in events_, made at the first cancel while events
    // are pending and kept until they are applied: cancelling a whole page of attaches then
    // costs one look-up each instead of a scan each. A cancelled event stays as a blank.
    std::unique_ptr<std::unordered_multimap<GLibJob*, size_t>> eventIndex_;
    std::unordered_map<GLibJob*, ChildEvent> removals_;
};
