#pragma once
#include <cstdint>

#include "foundation/iunknown.h"
#include "imaging/geometry.h"

class IGWindow;

// The mouse service: per-frame button states, the cursor in view coordinates, and the
// cursor's automatic hiding.
class IGMouse : public IUnknown {
public:
    [[nodiscard]] virtual GResult Init(IGWindow* window) = 0;
    virtual bool SetCursorObject(void* handle) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool GetFlag2() = 0;
    virtual bool IsEnabled() = 0;
    [[nodiscard]] virtual GResult SetPos(int32_t x, int32_t y, bool smooth) = 0;
    virtual void DisableButtons() = 0;
    virtual uint32_t GetButton(int32_t button) = 0;
    virtual int32_t GetWheel() = 0;
    // Overwritten by the next call.
    virtual const GPoint* GetPos() = 0;
    virtual bool IsMoved() = 0;
    virtual void ForceMoved() = 0;
    virtual void SetAutoHideTime(int32_t ms) = 0;
    virtual void ResetAutoHide() = 0;
    [[nodiscard]] virtual GResult Update(bool active) = 0;
    virtual void ClearScreenMapping() = 0;
    virtual void SetScreenMapping(const GRect& screen, const GRect& view) = 0;
};
