#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/presenter.h"

namespace platform {

// The GPU presenter: an accelerated SDL renderer with one streaming texture the size of
// the frame, drawn as one filtered quad.
class SdlPresenter final : public Presenter {
public:
    // Null when no accelerated renderer can be made for the window.
    static std::unique_ptr<SdlPresenter> Create(SDL_Window* window);
    ~SdlPresenter() override;

    bool Present(const FrameView& frame, const Rect& changed, const Rect& destination) override;
    // What the client area shows after the last present, client-sized rows of 0xAARRGGBB:
    // the last picture drawn again into the back buffer and read from there, since a
    // buffer already presented holds nothing certain. False before the first present.
    bool ReadBack(std::vector<uint32_t>& pixels, Size& size);
    // Whether the renderer draws with the GPU.
    bool IsAccelerated() const;

private:
    // Clears the back buffer to black and draws the texture into the destination.
    bool Render(const Rect& destination);

    explicit SdlPresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    bool EnsureTexture(int32_t width, int32_t height);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    Rect destination_;
    Size outputSize_;  // of the last present
};

}  // namespace platform
