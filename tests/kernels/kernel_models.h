#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Models of every unscaled row kernel of the blend types, written from their per-pixel
// formulas, and of the vector forms from their MMX rules (pairing included). They are found
// by the kernel's entry name, as in "UnscaledSpanBlendMultiplyOpacityKeepAlpha" or
// "UnscaledSpanAlphaBlendMmx"; "BltCopyWhole" is the whole-pixel copy of blend type 0.
namespace kernel_models {

// `expected` holds the destination before the call and becomes what the kernel must leave;
// op is the opacity (ignored by the kernels without one); dst is where the kernel writes.
using RowModel =
    std::function<void(uint32_t* expected, const uint32_t* src, int32_t n, uint32_t op, const uint32_t* dst)>;

// The model of an entry; fails the test (and returns null) for an unknown name.
const RowModel& Model(const std::string& entry);
bool HasModel(const std::string& entry);

// The mode names of blend types 16-31, in order.
const char* WeightedModeName(int32_t blendType);

}  // namespace kernel_models
