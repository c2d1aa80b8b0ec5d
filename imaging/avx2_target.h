#pragma once

// Marks the functions between BROVEL_AVX2_BEGIN and BROVEL_AVX2_END as AVX2 code. Only the
// functions written there get the target: the program as a whole, and the inline functions
// of headers included before the mark, stay at the x86-64 baseline, so an AVX2 form runs
// only where the kernel table installed it for a processor that has AVX2. GCC takes the
// target as a pragma; clang ignores that pragma and takes it as an attribute on each function.
#if defined(__clang__)
#define BROVEL_AVX2_BEGIN _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define BROVEL_AVX2_END _Pragma("clang attribute pop")
#else
#define BROVEL_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define BROVEL_AVX2_END _Pragma("GCC pop_options")
#endif
