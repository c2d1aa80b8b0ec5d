#pragma once
#include <cstdint>

#include "imaging/geometry.h"
#include "imaging/ig_bg.h"

// Pixel kinds a view can be typed with: the type only selects which pixel operations a
// drawing routine applies.
struct PixelARGB {};  // fourth byte is straight alpha
struct PixelXRGB {};  // fourth byte carries no meaning

class SurfaceBase {
public:
    virtual ~SurfaceBase() = default;
    virtual int32_t GetPitch() const = 0;
    virtual const GRect* GetRect() const = 0;
    virtual const GSize* GetSize() const = 0;
};

// A non-owning view of one image's pixels, built on the stack of a drawing call.
template <class T>
class Surface : public SurfaceBase {
public:
    Surface(uint32_t* bits, int32_t width, int32_t height, int32_t pitch, uint32_t* const* rows)
        : bits_(bits), rect_{0, 0, width, height}, size_{width, height}, pitch_(pitch), rows_(rows) {}

    // The view of an image: its first pixel, size, pitch and row table. The size is taken
    // from the image's rectangle, which equals its allocated size while it holds pixels and
    // is empty otherwise, so a view never reaches past the pixels that exist.
    explicit Surface(IGBg& image)
        : Surface(image.GetBits(), image.GetRect()->right, image.GetRect()->bottom, image.GetPitch(),
                  image.GetLines()) {}

    int32_t GetPitch() const override { return pitch_; }
    const GRect* GetRect() const override { return &rect_; }
    const GSize* GetSize() const override { return &size_; }

    uint32_t* Bits() const { return bits_; }
    uint32_t* Row(int32_t y) const { return rows_[y]; }
    uint32_t* const* Rows() const { return rows_; }
    int32_t Width() const { return size_.width; }
    int32_t Height() const { return size_.height; }

private:
    uint32_t* bits_;
    GRect rect_;
    GSize size_;
    int32_t pitch_;
    uint32_t* const* rows_;
};
