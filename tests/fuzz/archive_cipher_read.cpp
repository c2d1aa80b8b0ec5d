// Any bytes as an archive, read through the real data transform: the header, the index
// and every block are deciphered as the player deciphers them.
#include <sodium.h>

#include "archive_read_all.h"
#include "foundation/foundation_classes.h"
#include "fuzz_manager.h"
#include "modules/secure/glib_secure_mng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        EnsureFuzzManager();
        RegisterFoundationClasses(GetInterfaceMng());
        return sodium_init() >= 0 &&
               GSucceeded(GetInterfaceMng()->RegisterFactory(kClassSecureMng, new GLibFactory<GLibSecureMng>));
    }();
    if (!ready) std::abort();
    return archive_fuzz::OpenAndReadAll(data, size);
}
