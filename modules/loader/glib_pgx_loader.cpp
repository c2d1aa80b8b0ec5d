/*
 * Reads a picture in stages whose order matters, because the header and the blocks are taken from
 * the stream one after the other. The checked header gives the size and alpha flag of the picture,
 * and the packed pixels are then decompressed straight into it.
 */
#include "modules/loader/glib_pgx_loader.h"

#include "imaging/bg_loaders.h"
#include "modules/loader/pgx_format.h"

bool GLibPgxLoader::IsSignature(const uint8_t* head) const { return IsPgxMagic(head, SignatureSize()); }

GResult GLibPgxLoader::Load(IGStream* stream, IGBg** out, int32_t) {
    if (!stream || !out) return kGFail;
    PgxHeader header;
    GResult result = ReadPgxHeader(stream, header);
    if (GFailed(result)) return result;
    // The file must hold what its header claims before a picture of that size is made.
    PgxBody body;
    result = ReadPgxBody(stream, header, body);
    if (GFailed(result)) return result;
    ref_ptr<IGBg> image;
    result = NewPicture(header.width, header.height, header.alpha == 1, image);
    if (GFailed(result)) return result;
    // The pixels arrive as one unbroken run of width × height values, so the picture's rows must
    // lie one after another without padding.
    result = DecodePgxPixels(header, body, image->GetBits());
    if (GFailed(result)) return result;
    if (body.info) (void)image->SetAttachment("info", body.info.Get());  // infallible
    return HandOutBg(image, out);
}
