/*
 * Draws random keys into a buffer of its own and builds transforms from keys the caller passes in.
 */
#include "modules/secure/glib_secure_mng.h"

#include <sodium.h>

#include "modules/secure/glib_secure.h"

// The pointer leads into this object, and the next call overwrites the key there.
const uint8_t* GLibSecureMng::NewKey() {
    randombytes_buf(key_.data(), key_.size());
    return key_.data();
}

GResult GLibSecureMng::CreateSecure(const uint8_t* key, void** out) {
    if (!out) return kGFail;
    *out = nullptr;
    if (!key) return kGFail;
    // The constructor reads kSecureKeySize bytes from key.
    auto* secure = new GLibSecure(key);
    secure->AddRef();
    *out = static_cast<IUnknown*>(secure);
    return kGOk;
}
