// Any bytes as an archive, read through a transform that changes nothing, so that the
// fuzzer works on the archive format itself.
#include "archive_read_all.h"
#include "fuzz_secure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureFuzzArchiveManager();
    return archive_fuzz::OpenAndReadAll(data, size);
}
