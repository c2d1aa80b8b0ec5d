#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/presenter.h"

namespace platform {

// Keeps what it was asked to show: the frame as the window would hold it after each
// present (only the changed part is taken over), and the rectangles of the last call.
// Without keepPixels only the rectangles and the count are kept: copying every frame is
// most of a long headless run, wasted where no one reads the pixels.
class CapturePresenter final : public Presenter {
public:
    bool Present(const FrameView& frame, const Rect& changed, const Rect& destination) override {
        if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return false;
        if (keepPixels) KeepChangedPart(frame, changed);
        lastChanged = changed;
        lastDestination = destination;
        ++presents;
        return !failNext;
    }

    uint32_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * width + x]; }

    std::vector<uint32_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
    Rect lastChanged;
    Rect lastDestination;
    int presents = 0;
    bool keepPixels = true;
    bool failNext = false;
    bool accelerated = false;  // made as the GPU presenter

private:
    void KeepChangedPart(const FrameView& frame, const Rect& changed) {
        if (frame.width != width || frame.height != height) {
            width = frame.width;
            height = frame.height;
            pixels.assign(size_t(width) * height, 0);
        }
        const int32_t left = std::max(changed.left, 0);
        const int32_t right = std::min(changed.right, width);
        for (int32_t y = std::max(changed.top, 0); left < right && y < std::min(changed.bottom, height); ++y) {
            const auto* row = reinterpret_cast<const uint8_t*>(frame.pixels) + size_t(y) * frame.pitch;
            std::memcpy(&pixels[size_t(y) * width + left], row + size_t(left) * 4, size_t(right - left) * 4);
        }
    }
};

}  // namespace platform
