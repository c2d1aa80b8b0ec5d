#pragma once
#include <cstring>

#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/ig_secure.h"
#include "fuzz_manager.h"

// A data transform that changes nothing, registered in place of the module's: the fuzzer
// then works on the archive format itself instead of on the cipher in front of it.
class IdentitySecure : public GLibUnknown<IGSecure> {
public:
    [[nodiscard]] GResult Encode(IGBuffer* input, void** out) override { return Decode(input, out); }
    [[nodiscard]] GResult Decode(IGBuffer* input, void** out) override {
        ref_ptr<IGBuffer> copy = NewBufferWith(input->GetData(), input->GetSize());
        IGBuffer* raw = copy.Get();
        raw->AddRef();
        *out = static_cast<IUnknown*>(raw);
        return kGOk;
    }
};

class IdentitySecureMng : public GLibUnknown<IGSecureMng> {
public:
    const uint8_t* NewKey() override {
        ++key_[0];
        return key_;
    }
    [[nodiscard]] GResult CreateSecure(const uint8_t*, void** out) override {
        auto* secure = new IdentitySecure;
        secure->AddRef();
        *out = static_cast<IUnknown*>(secure);
        return kGOk;
    }

private:
    uint8_t key_[kSecureKeySize] = {};
};

// The fuzz manager with every foundation class and the identity transform.
inline void EnsureFuzzArchiveManager() {
    static const bool ready = [] {
        EnsureFuzzManager();
        RegisterFoundationClasses(GetInterfaceMng());
        if (GFailed(GetInterfaceMng()->RegisterFactory(kClassSecureMng, new GLibFactory<IdentitySecureMng>)))
            std::abort();
        return true;
    }();
    (void)ready;
}
