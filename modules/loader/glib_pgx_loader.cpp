#include "modules/loader/glib_pgx_loader.h"

#include "imaging/bg_loaders.h"
#include "modules/loader/pgx_format.h"

bool GLibPgxLoader::IsSignature(const uint8_t* head) const { return IsPgxMagic(head, SignatureSize()); }

GResult GLibPgxLoader::Load(IGStream* stream, IGBg** out, int32_t) {
    if (!stream || !out) return kGFail;
    PgxHeader header;
    GResult result = ReadPgxHeader(stream, header);
    if (GFailed(result)) return result;
    ref_ptr<IGBg> image;
    result = NewPicture(header.width, header.height, header.alpha == 1, image);
    if (GFailed(result)) return result;
    ref_ptr<IGBuffer> info;
    result = ReadPgxBody(stream, header, image->GetBits(), info);
    if (GFailed(result)) return result;
    if (info) image->SetAttachment("info", info.Get());
    return HandOutBg(image, out);
}
