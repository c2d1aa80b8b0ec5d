#pragma once
#include "modules/loader/glib_bg_loader_base.h"

// ".jpg" through the TurboJPEG interface of libjpeg-turbo, which reports errors by status.
// Pictures are opaque. A file the decoder warns about (cut short, damaged) fails.
class GLibJpgLoader : public GLibBgLoaderBase {
public:
    [[nodiscard]] GResult Load(IGStream* stream, IGBg** out, int32_t flags) override;

protected:
    uint32_t SignatureSize() const override { return 3; }
    bool IsSignature(const uint8_t* head) const override;
};
