/*
 * Wraps the manager and transform interfaces so that callers need to test one thing, a valid
 * reference. EncodeWith and DecodeWith differ only in the member function they hand to Transform,
 * which makes the call and checks its result.
 */
#include "foundation/secure_transform.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"

namespace {

using TransformOp = GResult (IGSecure::*)(IGBuffer*, void**);

ref_ptr<IGBuffer> Transform(IGSecure* secure, IGBuffer* input, TransformOp op) {
    ref_ptr<IGBuffer> out;
    if (!secure || !input) return out;
    // The slot belongs to out's new holder, so whatever the call stores there is released with
    // out, even when the call reports failure.
    const GResult result = (secure->*op)(input, out.PrepareOutPtr());
    // Every caller relies on the length being kept; a transform that does not is broken.
    if (GFailed(result) || !out.IsValid() || out->GetSize() != input->GetSize()) out.Release();
    return out;
}

}  // namespace

ref_ptr<IGSecureMng> NewSecureMng() {
    ref_ptr<IGSecureMng> mng;
    if (GFailed(CreateInstance<IGSecureMng>(kClassSecureMng, mng)) || !mng.IsValid()) mng.Release();
    return mng;
}

ref_ptr<IGSecure> MakeSecure(IGSecureMng* mng, const uint8_t* key) {
    ref_ptr<IGSecure> secure;
    if (!mng || !key) return secure;
    if (GFailed(mng->CreateSecure(key, secure.PrepareOutPtr())) || !secure.IsValid()) secure.Release();
    return secure;
}

ref_ptr<IGBuffer> EncodeWith(IGSecure* secure, IGBuffer* input) { return Transform(secure, input, &IGSecure::Encode); }

ref_ptr<IGBuffer> DecodeWith(IGSecure* secure, IGBuffer* input) { return Transform(secure, input, &IGSecure::Decode); }
