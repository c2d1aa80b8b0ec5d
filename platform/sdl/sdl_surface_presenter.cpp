/*
 * Paints frames into a window's surface on the CPU and shows only the pixels that changed. Present
 * chooses between a full repaint and a partial one by a mark on the surface and the geometry
 * remembered from the last paint. Copy then writes the pixels, and the same area is handed to SDL
 * for showing. Both take that area from ShownArea, so what is written and what is shown agree.
 * ReadBack relies on the same mark to know that the surface holds a picture.
 */
#include "platform/sdl/sdl_surface_presenter.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Set as the user data of a window surface once it has been painted whole. SDL makes a
// new surface, without it, whenever the window's size or mode changes.
char paintedMark;

// Rectangles that do not meet give an inverted one, not zeros: {0, 0, 10, 10} with {20, 0, 30, 10}
// becomes {20, 0, 10, 10}.
Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The first destination pixel whose nearest frame pixel is at or after source: the
// destination of the span [0, count) scaled to [0, length) begins at ceil(source * length / count).
int32_t ScaledEdge(int32_t source, int32_t count, int32_t length) {
    // Adding count - 1 rounds the division up, and the product needs 64 bits. With 4 frame pixels
    // over 10, source 1 gives (10 + 3) / 4 = 3: pixel 3 shows 3 * 4 / 10 = 1, while pixel 2 still
    // shows 0.
    return int32_t((int64_t(source) * length + count - 1) / count);
}

}  // namespace

std::unique_ptr<SdlSurfacePresenter> SdlSurfacePresenter::Create(SDL_Window* window) {
    // Asking for the surface makes SDL create it, so this is the test whether the path works at
    // all. The pointer is not kept, since SDL owns the surface and replaces it.
    if (!window || !SDL_GetWindowSurface(window)) return nullptr;
    return std::unique_ptr<SdlSurfacePresenter>(new SdlSurfacePresenter(window));
}

bool SdlSurfacePresenter::Present(const FrameView& frame, const Rect& changed, const Rect& destination) {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0 || destination.IsEmpty()) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    const Rect whole{0, 0, frame.width, frame.height};
    const Size frameSize{frame.width, frame.height};
    // A moved destination would leave the old picture beside the new one, and another frame size
    // changes which frame pixel each surface pixel shows, so either calls for a full paint just as
    // an unmarked surface does.
    const bool fresh = surface->userdata != &paintedMark || !(destination == destination_) || !(frameSize == frameSize_);
    const Rect part = fresh ? whole : Intersect(changed, whole);
    // Only a partial present can end here: a fresh one takes the whole frame, whose sides were
    // checked to be positive.
    if (part.IsEmpty()) return true;

    // The client around the destination is black.
    if (fresh && SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0)) != 0) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const bool copied = Copy(surface, frame, part, destination);
    // Unlocked before the result is looked at, so that a failed copy does not leave the surface
    // locked.
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!copied) return false;

    // The whole frame changed also after the window was exposed: the bars around it are
    // shown again with it.
    if (part == whole) {
        if (SDL_UpdateWindowSurface(window_) != 0) return false;
    } else {
        const Rect area = Intersect(ShownArea(part, frameSize, destination), {0, 0, surface->w, surface->h});
        const SDL_Rect update{area.left, area.top, area.Width(), area.Height()};
        if (SDL_UpdateWindowSurfaceRects(window_, &update, 1) != 0) return false;
    }
    // Recorded only after the window was updated: if a first paint fails, the surface stays
    // unmarked and the next present paints it whole.
    surface->userdata = &paintedMark;
    destination_ = destination;
    frameSize_ = frameSize;
    return true;
}

// Right and bottom are scaled like left and top, so neighbouring parts meet without gap or
// overlap. With 4 frame columns over 10 pixels, column 1 covers 3 to 5 and column 2 starts at 5.
// When shrinking, a part may cover no pixel.
Rect SdlSurfacePresenter::ShownArea(const Rect& part, const Size& frame, const Rect& destination) {
    const int32_t w = destination.Width(), h = destination.Height();
    return {destination.left + ScaledEdge(part.left, frame.width, w),
            destination.top + ScaledEdge(part.top, frame.height, h),
            destination.left + ScaledEdge(part.right, frame.width, w),
            destination.top + ScaledEdge(part.bottom, frame.height, h)};
}

bool SdlSurfacePresenter::Copy(SDL_Surface* surface, const FrameView& frame, const Rect& part,
                               const Rect& destination) {
    // The destination may reach past the surface; clipping keeps the writes below inside its
    // memory.
    const Rect area =
        Intersect(ShownArea(part, {frame.width, frame.height}, destination), {0, 0, surface->w, surface->h});
    if (area.IsEmpty()) return true;
    const uint32_t format = surface->format->format;
    // The frame's layout, or the same with the top byte unused: rows copy as they are.
    const bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    const int32_t width = area.Width();
    const bool scaled = destination.Width() != frame.width;
    if (scaled) scaledRow_.resize(size_t(width));
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const int32_t bytes = surface->format->BytesPerPixel;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        // The inverse of ScaledEdge, rounding down. For 100 rows shown on 250, the last offset 249
        // gives 24900 / 250 = 99, still inside the frame.
        const int32_t sourceY = int32_t(int64_t(y - destination.top) * frame.height / destination.Height());
        const auto* source = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(frame.pixels) +
                                                                size_t(sourceY) * frame.pitch);
        // Holds for equal widths, where offsets in the destination are frame columns: with
        // destination.left at -20 and area.left at 0, the row starts at column 20. A scaled row
        // replaces it below.
        const uint32_t* line = source + (area.left - destination.left);
        if (scaled) {
            for (int32_t i = 0; i < width; ++i)
                scaledRow_[size_t(i)] =
                    source[int64_t(area.left + i - destination.left) * frame.width / destination.Width()];
            line = scaledRow_.data();
        }
        uint8_t* target = pixels + size_t(y) * surface->pitch + size_t(area.left) * bytes;
        if (direct) std::memcpy(target, line, size_t(width) * 4);
        else if (SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_ARGB8888, line, width * 4, format, target, surface->pitch) != 0)
            return false;
    }
    return true;
}

bool SdlSurfacePresenter::ReadBack(std::vector<uint32_t>& pixels, Size& size) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->userdata != &paintedMark || surface->w <= 0 || surface->h <= 0) return false;
    // From here on a failure leaves pixels already overwritten, while size changes only on
    // success.
    pixels.assign(size_t(surface->w) * surface->h, 0);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const int converted = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                            surface->pitch, SDL_PIXELFORMAT_ARGB8888, pixels.data(), surface->w * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (converted != 0) return false;
    size = {surface->w, surface->h};
    return true;
}

}  // namespace platform
