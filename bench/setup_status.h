#pragma once
// The first failure while a benchmark builds its scene: the benchmark is skipped with it
// rather than timing a scene that is not the one it names.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "foundation/status.h"

class SetupStatus {
public:
    // Keeps the result when it is the first failure.
    void Check(GResult result) {
        if (GSucceeded(first_)) first_ = result;
    }
    // True when the setup failed; the benchmark is then marked skipped with the code.
    bool Failed(benchmark::State& state) const {
        if (GSucceeded(first_)) return false;
        char message[40];
        std::snprintf(message, sizeof message, "setup failed: 0x%08X", unsigned(first_));
        state.SkipWithError(message);
        return true;
    }

private:
    GResult first_ = kGOk;
};
