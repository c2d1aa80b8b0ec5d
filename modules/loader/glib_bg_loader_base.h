#pragma once
#include <cstdint>
#include <vector>

#include "foundation/ref_ptr.h"
#include "imaging/ig_bg_loader.h"

// What the four loaders share: the format check on the first bytes of the stream, the
// checked creation of the image through the image class, and handing it out.
class GLibBgLoaderBase : public GLibUnknown<IGBgLoader> {
public:
    [[nodiscard]] GResult CanLoad(IGStream* stream) override;
    [[nodiscard]] GResult Reserved() override { return kGOk; }

protected:
    // How many leading bytes the format check needs, and the check itself.
    virtual uint32_t SignatureSize() const = 0;
    virtual bool IsSignature(const uint8_t* head) const = 0;

    // The bytes from the stream's position to its end; kGPicTruncated when the stream
    // delivers fewer than it claims to hold.
    [[nodiscard]] static GResult ReadAll(IGStream* stream, std::vector<uint8_t>& bytes);
    // A new image of that size, after checking the size against the picture bounds
    // (kGPicTooLarge, or kGPicDamaged for a side below 1); kGPicNoImage when the image
    // class cannot make it.
    [[nodiscard]] static GResult NewPicture(int64_t width, int64_t height, bool alpha, ref_ptr<IGBg>& image);
};
