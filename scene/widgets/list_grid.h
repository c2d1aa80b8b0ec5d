#pragma once
#include <cstdint>

// The four directions a list's selection moves in.
enum class ListDirection { kUp, kDown, kLeft, kRight };

// The index next to index in a grid of count items laid out left to right, top to bottom
// in rows of columns. Without wrap an edge keeps the index; with wrap the move comes round
// to the far side of the same row or column (a short last row counts). An empty grid, or
// an index outside it, keeps the index.
int64_t ListGridNeighbour(int64_t index, ListDirection direction, bool wrap, int64_t columns, int64_t count);
