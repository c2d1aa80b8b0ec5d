#pragma once
#include <SDL.h>

#include <memory>

#include "platform/presenter.h"

namespace platform {

// An SDL renderer with one streaming texture the size of the frame.
class SdlPresenter final : public Presenter {
public:
    // Null when the renderer cannot be made for the window.
    static std::unique_ptr<SdlPresenter> Create(SDL_Window* window, bool accelerated);
    ~SdlPresenter() override;

    bool Present(const FrameView& frame, const Rect& changed, const Rect& destination) override;

private:
    explicit SdlPresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    bool EnsureTexture(int32_t width, int32_t height);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

}  // namespace platform
