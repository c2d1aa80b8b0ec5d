#pragma once
#include <cstdint>

// The two 256 × 256 tables through which the plain pixel operations multiply and divide by
// 255: ScaleTable[i][c] = c × i / 255 and InverseScaleTable[i][c] = c × (255 − i) / 255.
extern uint8_t ScaleTable[256][256];
extern uint8_t InverseScaleTable[256][256];

// Builds both tables; runs once, later calls do nothing.
void InitBlendTables();
