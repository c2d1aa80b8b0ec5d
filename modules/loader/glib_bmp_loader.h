#pragma once
#include "modules/loader/glib_bg_loader_base.h"

// ".bmp", read by our own code: uncompressed pictures of 1, 4, 8, 24 and 32 bits a pixel
// with the core or any later info header, bottom-up or top-down. 32-bit pictures carry
// alpha only when their header declares an alpha mask (0xFF000000); their colour masks
// must be the standard ones. Compressed and 16-bit pictures are refused as unsupported.
class GLibBmpLoader : public GLibBgLoaderBase {
public:
    [[nodiscard]] GResult Load(IGStream* stream, IGBg** out, int32_t flags) override;

protected:
    uint32_t SignatureSize() const override { return 2; }
    bool IsSignature(const uint8_t* head) const override { return head[0] == 'B' && head[1] == 'M'; }
};
