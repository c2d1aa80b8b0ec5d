#pragma once
#include "modules/loader/glib_bg_loader_base.h"

// ".png" through libpng's simplified reading interface, which reports errors by status
// instead of jumping out of the decoder. Pictures with an alpha channel or a transparent
// colour become images with alpha.
class GLibPngLoader : public GLibBgLoaderBase {
public:
    [[nodiscard]] GResult Load(IGStream* stream, IGBg** out, int32_t flags) override;

protected:
    uint32_t SignatureSize() const override { return 8; }
    bool IsSignature(const uint8_t* head) const override;
};
