#pragma once
#include <cstdint>

// Blend-mode curve tables, [i][k] with i the source and k the destination channel.
extern uint8_t OverlayTable[256][256];
extern uint8_t SoftCurveTable[256][256];  // the soft-light curve
extern uint8_t DodgeTable[256][256];
extern uint8_t BurnTable[256][256];

void InitBlendCurveTables();
