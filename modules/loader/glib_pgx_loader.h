#pragma once
#include "modules/loader/glib_bg_loader_base.h"

// ".pgx": the engine's own pictures (pgx_format.h), with their information node.
class GLibPgxLoader : public GLibBgLoaderBase {
public:
    [[nodiscard]] GResult Load(IGStream* stream, IGBg** out, int32_t flags) override;

protected:
    uint32_t SignatureSize() const override { return 4; }
    bool IsSignature(const uint8_t* head) const override;
};
