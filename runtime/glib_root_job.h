#pragma once
#include <cstdint>
#include <vector>

#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "runtime/glib_job.h"
#include "runtime/glib_multi_rects.h"
#include "runtime/ig_draw_target.h"
#include "runtime/ig_input.h"
#include "runtime/ig_mouse.h"

class GLibSpriteBase;

// A job as one frame found it, with the flags it had then.
struct GLibJobEntry {
    GLibJob* job;
    uint32_t flags;
};

// The root of a job tree. Once per frame UpdateFrame updates every job, sorts the sprites
// into draw layers, composes their world states and collects the areas that changed,
// hands mouse and keyboard focus to interface sprites from the top down, and redraws only
// the dirty areas. It owns the keyboard focus with its scope and lock.
class GLibRootJob : public GLibJob {
public:
    struct DrawLayer {
        GLibSpriteBase* owner;  // null for the root layer
        int32_t first;          // sprite-list entries of the layer; -1 while it holds none
        int32_t last;
        bool covered;           // neither composed nor drawn
        IGDrawTarget* target;   // referenced while the layer record lives
    };

    static constexpr GSize kCellSize{16, 32};

    GLibRootJob();
    ~GLibRootJob() override;

    GLibJob* GetRoot() override { return this; }
    [[nodiscard]] GResult SetParent(GLibJob* parent, int32_t key) override;

    virtual void SetDrawEnabled(bool enabled) { drawEnabled_ = enabled; }
    virtual bool IsDrawEnabled() { return drawEnabled_; }
    [[nodiscard]] virtual GResult UpdateFrame();
    // A new 2D target of that size, wholly dirty. kGFail when it cannot be made.
    [[nodiscard]] virtual GResult InitDrawTarget(const GSize& size);
    virtual const GSize* GetDrawSize();
    [[nodiscard]] virtual GResult SetDrawTarget(IGDrawTarget* target, bool clear);
    virtual IGDrawTarget* GetDrawTarget() { return drawTarget_.Get(); }
    [[nodiscard]] virtual GResult SetInputDevices(IGMouse* mouse, IGInput* input);
    // Each out-slot that is given receives the device held, with a reference added.
    [[nodiscard]] virtual GResult GetInputDevices(IGMouse** mouse, IGInput** input);
    [[nodiscard]] virtual GResult DetachAllChildren();
    [[nodiscard]] virtual GResult SetScreenMapping(const GRect& screen, const GRect& view);
    [[nodiscard]] virtual GResult GetScreenMapping(GRect* screen, GRect* view);
    virtual GLibJob* GetFocus() { return focus_; }
    [[nodiscard]] virtual GResult SetFocus(GLibJob* job);
    [[nodiscard]] virtual GResult SetFocusScope(GLibJob* job);
    virtual GLibJob* GetFocusScope() { return scope_; }
    [[nodiscard]] virtual GResult LockFocus(GLibJob* job);
    virtual GLibJob* GetFocusLock() { return lock_; }
    virtual IGDrawTarget* GetActiveDrawTarget();
    // The areas drawn in this frame and the previous one: what the display presents.
    virtual IGMultiRects* GetDirtyRects() { return presented_.Get(); }

    // The job leaves the tree: focus, scope and lock no longer name it.
    void ForgetJob(GLibJob* job);
    // The job is the focus scope or lies inside it (always, without a scope).
    bool IsInScope(GLibJob* job);
    const std::vector<GLibJobEntry>& GetInterfaceList() const { return interfaces_; }
    const std::vector<DrawLayer>& GetLayers() const { return layers_; }
    const GRect& GetViewRect() const { return view_; }

private:
    void VisitFrame(GLibJob* job);
    void ClearFrameLists();
    static void ReleaseLayers(std::vector<DrawLayer>& layers);
    void CollectDirtyAreas();
    void DispatchInput();
    // The keyboard step of DispatchInput; hit is the sprite under the mouse, if any.
    void MoveKeyboardFocus(GLibSpriteBase* hit);
    // The interface sprite of this frame with that link id; null when none has it.
    GLibSpriteBase* FindInterfaceSprite(uint64_t linkId) const;
    void Draw();
    void DrawLayerSprites(const DrawLayer& layer, IGMultiRects* dirty, bool draw);

    std::vector<GLibJobEntry> sprites_;
    std::vector<GLibJobEntry> interfaces_;
    std::vector<GLibJob*> held_;  // each job the frame met, referenced until the next frame
    std::vector<DrawLayer> layers_;
    std::vector<DrawLayer> previousLayers_;
    std::vector<DrawLayer> retiredLayers_;
    ref_ptr<GLibMultiRects> presented_;
    ref_ptr<GLibMultiRects> drawn_;
    ref_ptr<GLibMultiRects> previousDrawn_;
    bool drawEnabled_ = true;
    ref_ptr<IGDrawTarget> drawTarget_;
    ref_ptr<IGInput> input_;
    ref_ptr<IGMouse> mouse_;
    GLibJob* focus_ = nullptr;
    GLibJob* scope_ = nullptr;
    GLibJob* lock_ = nullptr;
    bool clear_ = true;
    GRect screen_;
    GRect view_;
};
