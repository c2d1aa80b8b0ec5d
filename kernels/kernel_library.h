#pragma once

// Adds every kernel family of this library to the imaging kernel table's set-up. Programs
// call it once at start, before drawing; until then the slots these families fill are empty
// and transfers that need them report failure.
void RegisterAdditionalKernels();
