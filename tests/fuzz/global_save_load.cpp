// Loading any bytes as the global save of the application "fuzz": a load either fails or
// gives a node that names the application.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/mem_stream.h"
#include "fuzz_manager.h"
#include "scenario/cdb_read.h"
#include "scenario/global_save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    EnsureFuzzManager();
    std::vector<uint8_t> input(data, data + size);
    GLibMemStream source(input.data(), uint32_t(input.size()));
    ref_ptr<IGCDBNode> node = LoadGlobalSave(&source, "fuzz");
    if (node && FindCDBString(node.Get(), "app/name") != "fuzz") std::abort();
    return 0;
}
