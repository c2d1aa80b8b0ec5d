#pragma once
#include <cstdint>

#include "foundation/ig_secure.h"
#include "foundation/ref_ptr.h"

// The calls archives and saves make on the data transforms, each answering an empty
// reference on failure.

// A new transform manager by its class GUID; empty when "secure.dll" is not loaded.
ref_ptr<IGSecureMng> NewSecureMng();
// The transform for the 16 key bytes at key.
ref_ptr<IGSecure> MakeSecure(IGSecureMng* mng, const uint8_t* key);
// The transformed (encode) or restored (decode) bytes of the input in a new buffer;
// empty when the transform fails or changes the length.
ref_ptr<IGBuffer> EncodeWith(IGSecure* secure, IGBuffer* input);
ref_ptr<IGBuffer> DecodeWith(IGSecure* secure, IGBuffer* input);
