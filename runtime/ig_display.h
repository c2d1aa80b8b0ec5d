#pragma once
#include <cstdint>

#include "foundation/iunknown.h"
#include "imaging/geometry.h"

class GLibRootJob;
class IGBg;
class IGDrawTarget;
class IGSceneFader;
class IGWindow;

// How the display brings its frame to the screen.
enum DisplayPresenterMode : int32_t {
    kPresenterSoftware = 0,
    kPresenterAccelerated = 1,
    // Accelerated, and full screen never changes the desktop's resolution.
    kPresenterAcceleratedNoModeChange = 2,
};

// The display service: owns the root of the job tree and its frame, the screen mode
// (window or full screen) and the presenting of the changed part of each frame. Mode and
// surface requests are recorded and carried out by the next Draw.
class IGDisplay : public IUnknown {
public:
    // window may be null: the display then makes its own. Answers 0 also when the
    // accelerated presenter cannot start (the software path takes over).
    [[nodiscard]] virtual GResult Init(IGWindow* window, int32_t width, int32_t height, int32_t depth, uint32_t fullscreen,
                         int32_t surfaceWidth, int32_t surfaceHeight, int32_t surfaceDepth,
                         int32_t presenterMode) = 0;
    // Leaves full screen and drops the presenters.
    [[nodiscard]] virtual GResult Term() = 0;
    // Only the low byte of fullscreen counts.
    [[nodiscard]] virtual GResult SetScreenMode(int32_t width, int32_t height, int32_t depth, uint32_t fullscreen) = 0;
    [[nodiscard]] virtual GResult SetSurfaceSize(int32_t width, int32_t height, int32_t depth) = 0;
    // Null: the whole requested surface.
    [[nodiscard]] virtual GResult SetViewRect(const GRect* rect) = 0;
    [[nodiscard]] virtual GResult GetViewRect(GRect* rect) = 0;
    // The requested mode; any pointer may be null.
    [[nodiscard]] virtual GResult GetScreenMode(int32_t* width, int32_t* height, int32_t* depth, uint8_t* fullscreen) = 0;
    // The active surface; any pointer may be null.
    [[nodiscard]] virtual GResult GetSurfaceSize(int32_t* width, int32_t* height, int32_t* depth) = 0;
    // Null: everything.
    [[nodiscard]] virtual GResult Invalidate(const GRect* rect) = 0;
    virtual IGWindow* GetWindow() = 0;
    // The active draw target's image into destination; kGFail without one.
    [[nodiscard]] virtual GResult CopyScreen(IGBg* destination) = 0;
    // One frame: the root job's update (when update is set), a pending mode switch, and
    // the present of what changed.
    [[nodiscard]] virtual GResult Draw(bool update) = 0;
    virtual GLibRootJob* GetRootJob() = 0;
    virtual IGDrawTarget* GetActiveDrawTarget() = 0;
    virtual IGSceneFader* GetSceneFader() = 0;
};
