#pragma once
#include <cstdint>

// Seeds for the engine's random choices (the scenario's random numbers, the stands'
// blinking): drawn from the system's random source, or, once a fixed base has been set,
// a fixed sequence from that base, so that a scripted run shows the same frames each time.
uint32_t NewRandomSeed();
void SetFixedRandomSeeds(uint32_t base);
