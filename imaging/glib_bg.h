#pragma once
#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/blt_clip_info.h"
#include "imaging/ig_bg.h"

class BgAttachments;

// The software image. Heap images keep their pixels on an 8-byte boundary; "DIB" images
// (the flag is kept for the display, which copies them to the window) are page aligned.
// Drawing operations live in the files named after them: block transfer in bg_blt.cpp,
// additive and smooth transfers, quadrilaterals, fills and blur in their own files.
class GLibBg : public GLibUnknown<IGBg> {
public:
    GLibBg();
    ~GLibBg() override;
    GLibBg(const GLibBg&) = delete;
    GLibBg& operator=(const GLibBg&) = delete;

    [[nodiscard]] GResult Create(int32_t width, int32_t height, uint8_t alpha, uint8_t dib) override;
    [[nodiscard]] GResult Resize(int32_t width, int32_t height) override;
    [[nodiscard]] GResult SetAlpha(uint8_t alpha) override;
    void SetUserData(int32_t value) override { userData_ = value; }
    int32_t GetUserData() const override { return userData_; }
    [[nodiscard]] GResult Fill(uint32_t colour, const GRect* rect) override;
    [[nodiscard]] GResult CopyFrom(IGBg* source) override;
    void ReleaseDib() override;
    const GSize* GetBufferSize() const override { return &allocatedSize_; }
    [[nodiscard]] GResult GetSize(int32_t* width, int32_t* height) const override;
    const GRect* GetRect() const override { return &rect_; }
    const uint32_t* GetBits() const override { return bits_; }
    uint32_t* GetBits() override { return bits_; }
    uint8_t HasAlpha() const override { return alpha_; }
    int32_t GetPitch() const override { return pitch_; }
    const uint32_t* const* GetLines() const override { return rows_.data(); }
    uint32_t* const* GetLines() override { return rows_.data(); }
    IGCDBNode* GetInfo() override;
    [[nodiscard]] GResult GetAttachment(int32_t index, IGBuffer** name, IGBuffer** data) override;
    [[nodiscard]] GResult FindAttachment(const char* name, IGBuffer** data) override;
    [[nodiscard]] GResult SetAttachment(const char* name, IGBuffer* buffer) override;
    [[nodiscard]] GResult ClearAttachments() override;
    [[nodiscard]] GResult GetAttachmentCount(int32_t* count) override;

    [[nodiscard]] GResult Blt(IGBg* source, int32_t x, int32_t y, uint32_t opacity, const GRect* srcRect, const GSize* size,
                const GRect* clip, int32_t type) override;
    [[nodiscard]] GResult BltQuad(IGBg* source, const GPoint* srcCorners, const GPoint* dstCorners, uint32_t opacity,
                    const GRect* clip, uint8_t spanFlag, int32_t type) override;
    [[nodiscard]] GResult BltQuadEx(IGBg* source, const GRect* srcRect, const GPoint* dstCorners, uint32_t opacity,
                      const GRect* clip, int32_t type) override;
    [[nodiscard]] GResult FillRect(uint32_t colour, uint32_t opacity, const GRect* rect, const GRect* clip,
                     int32_t type) override;
    [[nodiscard]] GResult FillPolygon(const GPoint* corners, uint32_t colour, uint32_t opacity, const GRect* clip,
                        int32_t type) override;
    [[nodiscard]] GResult FillAlpha(IGBg* stencil, int32_t x, int32_t y, uint32_t colour, uint32_t opacity,
                      const GRect* stencilRect, const GSize* size, const GRect* clip) override;
    [[nodiscard]] GResult Blur(int32_t left, int32_t top, int32_t right, int32_t bottom, const GRect* rect) override;

    // Tone transfer: colour bytes become min(255, s × B / 256 + d × A / 256) per channel
    // (weighted by source alpha when the source has it). Blt type 1 calls it with
    // A = 0xFFFFFF and B = the opacity in all three colour bytes.
    [[nodiscard]] GResult BltTone(IGBg* source, int32_t x, int32_t y, uint32_t colourA, uint32_t colourB, const GRect* srcRect,
                    const GSize* size, const GRect* clip);
    // Blt type 2 onto a destination without alpha: bilinear when scaling.
    [[nodiscard]] GResult BltSmooth(IGBg* source, int32_t x, int32_t y, uint32_t opacity, const GRect* srcRect,
                      const GSize* size, const GRect* clip);

    // Whether the pixels live in DIB-style storage (page aligned, for the display).
    bool IsDib() const { return dib_ != 0; }

    // The image cache shares the image with every caller that loads it: from then on,
    // drawing into it is a programming error, which debug builds stop at.
    void MarkShared() { shared_ = true; }
    bool IsShared() const { return shared_; }

private:
    [[nodiscard]] GResult Allocate(int32_t width, int32_t height);
    [[nodiscard]] GResult BltNormal(IGBg* source, int32_t x, int32_t y, uint8_t opacity, const GRect* srcRect,
                      const GSize* size, const GRect* clip);
    [[nodiscard]] GResult BltOverlay(IGBg* source, int32_t x, int32_t y, uint8_t opacity, const GRect* srcRect,
                       const GSize* size, const GRect* clip);
    BgAttachments& Attachments();
    void AssertWritable() const { assert(!shared_ && "drawing into an image shared through the image cache"); }

    uint8_t dib_ = 0;
    uint8_t alpha_ = 0;
    uint32_t* bits_ = nullptr;
    void* allocation_ = nullptr;
    GRect rect_;
    GSize allocatedSize_;
    int32_t pitch_ = 0;
    std::vector<uint32_t*> rows_;
    int32_t userData_ = -1;
    // Scratch record of the tone transfer and the alpha fill of this image.
    BltClipInfo clipInfo_;
    std::unique_ptr<BgAttachments> attachments_;
    bool shared_ = false;
};
