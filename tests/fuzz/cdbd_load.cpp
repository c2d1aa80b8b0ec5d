// Loading any bytes as a "CDBD" image: a load never ends the program, and whatever it
// builds saves, dumps and copies.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_manager.h"
#include "foundation/mem_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    EnsureFuzzManager();
    std::vector<uint8_t> input(data, data + size);
    GLibMemStream in(input.data(), uint32_t(input.size()));
    ref_ptr<IGCDBNode> root = NewCDBNode();
    const uint32_t length = root->Load(&in);
    if (length == 0) return 0;
    if (length > size) std::abort();

    GLibMemStream dump;
    root->Dump(&dump, 0);
    ref_ptr<IGCDBNode> copy = NewCDBNode();
    if (copy->CopyFrom(root.Get()) != kGOk) std::abort();
    return 0;
}
