#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/presenter.h"

namespace platform {

// The software presenter: the frame goes straight into the window's own surface, with
// SDL's framebuffer acceleration off, so that no OpenGL context exists on this path. Each
// present copies only the changed part (scaled by nearest pixel when the destination's
// size differs) and updates only that part of the window; a present with nothing changed
// touches nothing.
class SdlSurfacePresenter final : public Presenter {
public:
    // Null when the window has no surface.
    static std::unique_ptr<SdlSurfacePresenter> Create(SDL_Window* window);

    bool Present(const FrameView& frame, const Rect& changed, const Rect& destination) override;
    // What the client area shows, client-sized rows of 0xAARRGGBB. False until a present
    // painted the window's current surface.
    bool ReadBack(std::vector<uint32_t>& pixels, Size& size);

private:
    explicit SdlSurfacePresenter(SDL_Window* window) : window_(window) {}
    // The destination pixels whose nearest frame pixel lies in part.
    static Rect ShownArea(const Rect& part, const Size& frame, const Rect& destination);
    // Draws those pixels of the surface from the frame.
    bool Copy(SDL_Surface* surface, const FrameView& frame, const Rect& part, const Rect& destination);

    SDL_Window* window_;
    // What the surface was last painted with.
    Rect destination_;
    Size frameSize_;
    std::vector<uint32_t> scaledRow_;
};

}  // namespace platform
