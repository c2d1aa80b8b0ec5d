#include "platform/sdl/sdl_presenter.h"

#include <algorithm>
#include <memory>

namespace platform {

std::unique_ptr<SdlPresenter> SdlPresenter::Create(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) return nullptr;
    return std::unique_ptr<SdlPresenter>(new SdlPresenter(renderer));
}

SdlPresenter::~SdlPresenter() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

bool SdlPresenter::EnsureTexture(int32_t width, int32_t height) {
    if (texture_ && width == width_ && height == height_) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    width_ = width;
    height_ = height;
    if (!texture_) return false;
    // The frame's alpha byte is not opacity: an opaque image may leave it zero.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return true;
}

bool SdlPresenter::Present(const FrameView& frame, const Rect& changed, const Rect& destination) {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return false;
    const bool fresh = !texture_ || frame.width != width_ || frame.height != height_;
    if (!EnsureTexture(frame.width, frame.height)) return false;
    // A new texture holds nothing yet: it takes the whole frame.
    Rect part = fresh ? Rect{0, 0, frame.width, frame.height} : changed;
    part = {std::max(part.left, 0), std::max(part.top, 0), std::min(part.right, frame.width),
            std::min(part.bottom, frame.height)};
    if (part.Width() > 0 && part.Height() > 0) {
        const SDL_Rect area{part.left, part.top, part.Width(), part.Height()};
        const auto* first = reinterpret_cast<const uint8_t*>(frame.pixels) + size_t(part.top) * frame.pitch +
                            size_t(part.left) * 4;
        if (SDL_UpdateTexture(texture_, &area, first, frame.pitch) != 0) return false;
    }
    if (!Render(destination)) return false;
    SDL_RenderPresent(renderer_);
    // A GL drawable may take the window's new size only at the swap after it changed, so
    // the first picture in the new size would show cut or misplaced until the next present,
    // which a still screen never asks for: the picture is swapped once more.
    Size output;
    if (SDL_GetRendererOutputSize(renderer_, &output.width, &output.height) == 0 && !(output == outputSize_)) {
        outputSize_ = output;
        if (!Render(destination)) return false;
        SDL_RenderPresent(renderer_);
    }
    return true;
}

bool SdlPresenter::Render(const Rect& destination) {
    destination_ = destination;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect to{destination.left, destination.top, destination.Width(), destination.Height()};
    return SDL_RenderCopy(renderer_, texture_, nullptr, &to) == 0;
}

bool SdlPresenter::ReadBack(std::vector<uint32_t>& pixels, Size& size) {
    int w = 0, h = 0;
    if (!texture_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (!Render(destination_)) return false;
    pixels.assign(size_t(w) * h, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return false;
    size = {w, h};
    return true;
}

bool SdlPresenter::IsAccelerated() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

}  // namespace platform
