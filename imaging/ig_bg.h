#pragma once
#include <cstdint>

#include "foundation/iunknown.h"
#include "imaging/geometry.h"

class IGBuffer;
class IGCDBNode;

// Status codes of the image besides the general ones.
inline constexpr GResult kGBgBadSize = static_cast<GResult>(0x80010001u);  // width or height below 1
inline constexpr GResult kGBgNoDib = static_cast<GResult>(0x80010301u);    // DIB storage not created

// Transfer types of Blt, BltQuad, BltQuadEx, FillRect and FillPolygon.
enum BgTransferType : int32_t {
    kBgBltNormal = 0,
    kBgBltAdditive = 1,
    kBgBltSmooth = 2,
    kBgBltOverlay = 14,  // Blt only
};

// The engine's 32-bit software image: pixels 0xAARRGGBB, rows top-down, pitch 4 × width.
// Opacity arguments count only their low byte (0 draws nothing). Null rectangles mean the
// whole image; a null size means no scaling.
class IGBg : public IUnknown {
public:
    [[nodiscard]] virtual GResult Create(int32_t width, int32_t height, uint8_t alpha, uint8_t dib) = 0;
    [[nodiscard]] virtual GResult Resize(int32_t width, int32_t height) = 0;
    [[nodiscard]] virtual GResult SetAlpha(uint8_t alpha) = 0;
    virtual void SetUserData(int32_t value) = 0;
    virtual int32_t GetUserData() const = 0;
    [[nodiscard]] virtual GResult Fill(uint32_t colour, const GRect* rect) = 0;
    [[nodiscard]] virtual GResult CopyFrom(IGBg* source) = 0;
    virtual void ReleaseDib() = 0;
    virtual const GSize* GetBufferSize() const = 0;
    [[nodiscard]] virtual GResult GetSize(int32_t* width, int32_t* height) const = 0;
    virtual const GRect* GetRect() const = 0;
    virtual const uint32_t* GetBits() const = 0;
    virtual uint32_t* GetBits() = 0;
    virtual uint8_t HasAlpha() const = 0;
    virtual int32_t GetPitch() const = 0;
    virtual const uint32_t* const* GetLines() const = 0;
    virtual uint32_t* const* GetLines() = 0;
    virtual IGCDBNode* GetInfo() = 0;
    [[nodiscard]] virtual GResult GetAttachment(int32_t index, IGBuffer** name, IGBuffer** data) = 0;
    [[nodiscard]] virtual GResult FindAttachment(const char* name, IGBuffer** data) = 0;
    [[nodiscard]] virtual GResult SetAttachment(const char* name, IGBuffer* buffer) = 0;
    [[nodiscard]] virtual GResult ClearAttachments() = 0;
    [[nodiscard]] virtual GResult GetAttachmentCount(int32_t* count) = 0;

    // Block transfer of the source (or of srcRect in it) to (x, y), scaled to size.
    [[nodiscard]] virtual GResult Blt(IGBg* source, int32_t x, int32_t y, uint32_t opacity, const GRect* srcRect,
                        const GSize* size, const GRect* clip, int32_t type) = 0;
    // Corners in the order top-left, top-right, bottom-left, bottom-right.
    [[nodiscard]] virtual GResult BltQuad(IGBg* source, const GPoint* srcCorners, const GPoint* dstCorners, uint32_t opacity,
                            const GRect* clip, uint8_t spanFlag, int32_t type) = 0;
    // Destination corners top-left, top-right, bottom-left; the fourth completes the parallelogram.
    [[nodiscard]] virtual GResult BltQuadEx(IGBg* source, const GRect* srcRect, const GPoint* dstCorners, uint32_t opacity,
                              const GRect* clip, int32_t type) = 0;
    [[nodiscard]] virtual GResult FillRect(uint32_t colour, uint32_t opacity, const GRect* rect, const GRect* clip,
                             int32_t type) = 0;
    [[nodiscard]] virtual GResult FillPolygon(const GPoint* corners, uint32_t colour, uint32_t opacity, const GRect* clip,
                                int32_t type) = 0;
    // Colour laid through the stencil's alpha, placed like Blt.
    [[nodiscard]] virtual GResult FillAlpha(IGBg* stencil, int32_t x, int32_t y, uint32_t colour, uint32_t opacity,
                              const GRect* stencilRect, const GSize* size, const GRect* clip) = 0;
    // Box blur reaching left, top, right and bottom pixels around each pixel of rect.
    [[nodiscard]] virtual GResult Blur(int32_t left, int32_t top, int32_t right, int32_t bottom, const GRect* rect) = 0;
};
